<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AdvancedSettingsDialog</name>
    <message>
        <source>Advanced Settings</source>
        <translation>Erweiterte Einstellungen</translation>
    </message>
    <message>
        <source>Release channel:</source>
        <translation>Release-Kanal:</translation>
    </message>
    <message>
        <source>Logging level:</source>
        <translation>Protokollierungsstufe:</translation>
    </message>
    <message>
        <source>error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>debug</source>
        <translation>Debug</translation>
    </message>
    <message>
        <source>Clear log on startup</source>
        <translation>Protokoll beim Start leeren</translation>
    </message>
    <message>
        <source>Enable analytics</source>
        <translation>Nutzungsstatistik aktivieren</translation>
    </message>
    <message>
        <source>Show FPS</source>
        <translation>FPS anzeigen</translation>
    </message>
    <message>
        <source>Open Inapps Folder</source>
        <translation>Inapps-Ordner öffnen</translation>
    </message>
    <message>
        <source>Open App Folder</source>
        <translation>Programmordner öffnen</translation>
    </message>
    <message>
        <source>Send Diagnostic Data</source>
        <translation>Diagnosedaten senden</translation>
    </message>
</context>
<context>
    <name>AstrolindSettings</name>
    <message>
        <source>Astrolind</source>
        <translation>Astrolind</translation>
    </message>
    <message>
        <source>Graphics quality:</source>
        <translation>Grafikqualität:</translation>
    </message>
    <message>
        <source>High-resolution textures</source>
        <translation>Hochauflösende Texturen</translation>
    </message>
    <message>
        <source>Star brightness:</source>
        <translation>Sternhelligkeit:</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation>Zoom:</translation>
    </message>
    <message>
        <source>Rotation speed:</source>
        <translation>Drehgeschwindigkeit:</translation>
    </message>
    <message>
        <source>Font scale:</source>
        <translation>Schriftgröße:</translation>
    </message>
    <message>
        <source>View options:</source>
        <translation>Anzeigeoptionen:</translation>
    </message>
    <message>
        <source>Map symbols</source>
        <translation>Kartensymbole</translation>
    </message>
    <message>
        <source>Star names</source>
        <translation>Sternnamen</translation>
    </message>
    <message>
        <source>Celestial grid</source>
        <translation>Himmelsgitter</translation>
    </message>
    <message>
        <source>Planets</source>
        <translation>Planeten</translation>
    </message>
    <message>
        <source>Names</source>
        <translation>Namen</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>Constellations</source>
        <translation>Sternbilder</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Boundaries</source>
        <translation>Grenzen</translation>
    </message>
    <message>
        <source>Figures</source>
        <translation>Figuren</translation>
    </message>
    <message>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message>
        <source>Traditional</source>
        <translation>Traditionell</translation>
    </message>
    <message>
        <source>Lens flares</source>
        <translation>Linsenreflexe</translation>
    </message>
    <message>
        <source>Lens flares brightness:</source>
        <translation>Helligkeit der Linsenreflexe:</translation>
    </message>
    <message>
        <source>Sounds in wallpaper mode:</source>
        <translation>Klänge im Hintergrundmodus:</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Musik</translation>
    </message>
    <message>
        <source>Sounds in screen saver mode:</source>
        <translation>Klänge im Bildschirmschonermodus:</translation>
    </message>
</context>
<context>
    <name>DefaultSettings</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Sounds in wallpaper mode:</source>
        <translation>Klänge im Hintergrundmodus:</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Musik</translation>
    </message>
    <message>
        <source>Ambient</source>
        <translation>Umgebungsklänge</translation>
    </message>
    <message>
        <source>Sounds in screen saver mode:</source>
        <translation>Klänge im Bildschirmschonermodus:</translation>
    </message>
    <message>
        <source>You can adjust the music and sounds volume in the app&apos;s Preferences.</source>
        <translation>Die Lautstärke von Musik und Klängen können Sie in den Einstellungen des Programms anpassen.</translation>
    </message>
</context>
<context>
    <name>LMApplication</name>
    <message>
        <source>A new version of Lumerant is available. Click here to install it.</source>
        <translation>Eine neue Version von Lumerant ist verfügbar. Klicken Sie hier, um sie zu installieren.</translation>
    </message>
</context>
<context>
    <name>LotavaneLiteSettings</name>
    <message>
        <source>Lotavane Lite</source>
        <translation>Lotavane Lite</translation>
    </message>
    <message>
        <source>View options:</source>
        <translation>Ansichtsoptionen:</translation>
    </message>
    <message>
        <source>Caustic</source>
        <translation>Lichtspiel am Grund</translation>
    </message>
    <message>
        <source>Sounds in wallpaper mode:</source>
        <translation>Klänge im Hintergrundmodus:</translation>
    </message>
    <message>
        <source>Ambient</source>
        <translation>Umgebung</translation>
    </message>
    <message>
        <source>Splashes</source>
        <translation>Platschen</translation>
    </message>
    <message>
        <source>Water Drops</source>
        <translation>Wassertropfen</translation>
    </message>
    <message>
        <source>Sounds in screen saver mode:</source>
        <translation>Klänge im Bildschirmschonermodus:</translation>
    </message>
    <message>
        <source>You can adjust the music and sounds volume in the app&apos;s Preferences.</source>
        <translation>Die Lautstärke von Musik und Klängen können Sie in den Einstellungen des Programms anpassen.</translation>
    </message>
</context>
<context>
    <name>LotavaneSettings</name>
    <message>
        <source>Lotavane</source>
        <translation>Lotavane</translation>
    </message>
    <message>
        <source>View options:</source>
        <translation>Ansichtsoptionen:</translation>
    </message>
    <message>
        <source>Dragonflies</source>
        <translation>Libellen</translation>
    </message>
    <message>
        <source>Sounds in wallpaper mode:</source>
        <translation>Klänge im Hintergrundmodus:</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Musik</translation>
    </message>
    <message>
        <source>Ambient</source>
        <translation>Umgebung</translation>
    </message>
    <message>
        <source>Splashes</source>
        <translation>Platschen</translation>
    </message>
    <message>
        <source>Water Drops</source>
        <translation>Wassertropfen</translation>
    </message>
    <message>
        <source>Sounds in screen saver mode:</source>
        <translation>Klänge im Bildschirmschonermodus:</translation>
    </message>
    <message>
        <source>You can adjust the music and sounds volume in the app&apos;s Preferences.</source>
        <translation>Die Lautstärke von Musik und Klängen können Sie in den Einstellungen des Programms anpassen.</translation>
    </message>
</context>
<context>
    <name>Lumerant</name>
    <message>
        <source>%1 hour</source>
        <translation>%1 Stunde</translation>
    </message>
    <message>
        <source>%1 hours</source>
        <translation>%1 Stunden</translation>
    </message>
    <message>
        <source>%1 minute</source>
        <translation>%1 Minute</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 Minuten</translation>
    </message>
    <message>
        <source>%1 second</source>
        <translation>%1 Sekunde</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 Sekunden</translation>
    </message>
    <message>
        <source>Calculating...</source>
        <translation>Wird berechnet...</translation>
    </message>
    <message>
        <source>less than a minute</source>
        <translation>weniger als eine Minute</translation>
    </message>
    <message>
        <source>%1 MB of %2 MB - %3</source>
        <translation>%1 MB von %2 MB - %3</translation>
    </message>
    <message>
        <source>You can manage Lumerant by clicking its icon in the notification area.</source>
        <translation>Sie können Lumerant über sein Symbol im Infobereich steuern.</translation>
    </message>
    <message>
        <source>The scene has not yet been installed.</source>
        <translation>Die Szene ist noch nicht installiert.</translation>
    </message>
    <message>
        <source>Install now?</source>
        <translation>Jetzt installieren?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Wird geladen...</translation>
    </message>
    <message>
        <source>Start screen saver</source>
        <translation>Bildschirmschoner starten</translation>
    </message>
    <message>
        <source>Start selected scene</source>
        <translation>Ausgewählte Szene starten</translation>
    </message>
    <message>
        <source>The &quot;Screen saver only&quot; mode has been selected.</source>
        <translation>Der Modus „Nur Bildschirmschoner“ ist ausgewählt.</translation>
    </message>
    <message>
        <source>Set up the &quot;Live wallpaper and screen saver&quot; mode?</source>
        <translation>Den Modus „Live-Hintergrund und Bildschirmschoner“ einrichten?</translation>
    </message>
    <message>
        <source>Filter scene list</source>
        <translation>Szenenliste filtern</translation>
    </message>
    <message>
        <source>Popularity</source>
        <translation>Beliebtheit</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Release Date</source>
        <translation>Erscheinungsdatum</translation>
    </message>
    <message>
        <source>Downloads are off: no download server is set.</source>
        <translation>Downloads sind ausgeschaltet: Es ist kein Downloadserver eingestellt.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Stopped: %1</source>
        <translation>Angehalten: %1</translation>
    </message>
    <message>
        <source>Lumerant keeps running without its window.</source>
        <translation>Lumerant läuft ohne Fenster weiter.</translation>
    </message>
    <message>
        <source>This desktop has no notification area: start Lumerant again to open the window.</source>
        <translation>Diese Arbeitsfläche hat keinen Infobereich: Starten Sie Lumerant erneut, um das Fenster zu öffnen.</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>LumerantClass</name>
    <message>
        <source>Lumerant</source>
        <translation>Lumerant</translation>
    </message>
    <message>
        <source>Show list of all scenes</source>
        <translation>Liste aller Szenen anzeigen</translation>
    </message>
    <message>
        <source>All Scenes</source>
        <translation>Alle Szenen</translation>
    </message>
    <message>
        <source>Select scene</source>
        <translation>Szene auswählen</translation>
    </message>
    <message>
        <source>Sort by:</source>
        <translation>Sortieren nach:</translation>
    </message>
    <message>
        <source>Scene order in the list</source>
        <translation>Reihenfolge der Szenen in der Liste</translation>
    </message>
    <message>
        <source>Scene Info</source>
        <translation>Szeneninfo</translation>
    </message>
    <message>
        <source>Detailed information about the selected scene</source>
        <translation>Ausführliche Informationen zur ausgewählten Szene</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>2.0.0</source>
        <translation>2.0.0</translation>
    </message>
    <message>
        <source>Size on disk:</source>
        <translation>Größe auf dem Datenträger:</translation>
    </message>
    <message>
        <source>0 MB</source>
        <translation>0 MB</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Download and install scene</source>
        <translation>Szene herunterladen und installieren</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installieren</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Wird installiert...</translation>
    </message>
    <message>
        <source>Scene settings</source>
        <translation>Szeneneinstellungen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>The scene will be removed, but you can always reinstall it</source>
        <translation>Die Szene wird entfernt, Sie können sie aber jederzeit wieder installieren</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Playlists</source>
        <translation>Playlists</translation>
    </message>
    <message>
        <source>Select and edit playlists</source>
        <translation>Playlists auswählen und bearbeiten</translation>
    </message>
    <message>
        <source>Add selected scene to playlist</source>
        <translation>Ausgewählte Szene zur Playlist hinzufügen</translation>
    </message>
    <message>
        <source>Add Selected</source>
        <translation>Auswahl</translation>
    </message>
    <message>
        <source>Add all scenes from list to playlist</source>
        <translation>Alle Szenen der Liste zur Playlist hinzufügen</translation>
    </message>
    <message>
        <source>Add All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Create playlist</source>
        <translation>Playlist erstellen</translation>
    </message>
    <message>
        <source>Delete playlist</source>
        <translation>Playlist löschen</translation>
    </message>
    <message>
        <source>Move playlist up by one position</source>
        <translation>Playlist um eine Position nach oben verschieben</translation>
    </message>
    <message>
        <source>Move playlist down by one position</source>
        <translation>Playlist um eine Position nach unten verschieben</translation>
    </message>
    <message>
        <source>Scenes in playlist</source>
        <translation>Szenen in der Playlist</translation>
    </message>
    <message>
        <source>Remove scene from playlist</source>
        <translation>Szene aus der Playlist entfernen</translation>
    </message>
    <message>
        <source>Move scene up by one position</source>
        <translation>Szene um eine Position nach oben verschieben</translation>
    </message>
    <message>
        <source>Move scene down by one position</source>
        <translation>Szene um eine Position nach unten verschieben</translation>
    </message>
    <message>
        <source>Screen Saver</source>
        <translation>Bildschirmschoner</translation>
    </message>
    <message>
        <source>Screen saver mode settings</source>
        <translation>Einstellungen für den Bildschirmschonermodus</translation>
    </message>
    <message>
        <source>Start Screen Saver</source>
        <translation>Bildschirmschoner starten</translation>
    </message>
    <message>
        <source>When &quot;wallpaper only&quot; mode is selected, the screen saver does not start automatically</source>
        <translation>Im Modus „Nur Live-Hintergrund“ startet der Bildschirmschoner nicht automatisch</translation>
    </message>
    <message>
        <source>System screen saver will not start
while Lumerant is running.</source>
        <translation>Der Bildschirmschoner des Systems startet nicht,
solange Lumerant läuft.</translation>
    </message>
    <message>
        <source>Keyboard shortcut:</source>
        <translation>Tastenkombination:</translation>
    </message>
    <message>
        <source>Start screen saver when inactive:</source>
        <translation>Bildschirmschoner bei Inaktivität starten:</translation>
    </message>
    <message>
        <source>Ask for password on exit</source>
        <translation>Beim Beenden nach dem Passwort fragen</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>General settings and mode selection</source>
        <translation>Allgemeine Einstellungen und Moduswahl</translation>
    </message>
    <message>
        <source>Monitor selection:</source>
        <translation>Monitorauswahl:</translation>
    </message>
    <message>
        <source>Operation mode:</source>
        <translation>Betriebsmodus:</translation>
    </message>
    <message>
        <source>Live wallpaper and screen saver</source>
        <translation>Live-Hintergrund und Bildschirmschoner</translation>
    </message>
    <message>
        <source>Live wallpaper only</source>
        <translation>Nur Live-Hintergrund</translation>
    </message>
    <message>
        <source>Screen saver only</source>
        <translation>Nur Bildschirmschoner</translation>
    </message>
    <message>
        <source>Graphics quality:</source>
        <translation>Grafikqualität:</translation>
    </message>
    <message>
        <source>Antialiasing</source>
        <translation>Kantenglättung</translation>
    </message>
    <message>
        <source>Change of camera view:</source>
        <translation>Wechsel der Kameraansicht:</translation>
    </message>
    <message>
        <source>System load while on AC power:</source>
        <translation>Systemlast im Netzbetrieb:</translation>
    </message>
    <message>
        <source>System load while on battery power:</source>
        <translation>Systemlast im Akkubetrieb:</translation>
    </message>
    <message>
        <source>Change scenes:</source>
        <translation>Szenen wechseln:</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Sprache:</translation>
    </message>
    <message>
        <source>Show this window at startup</source>
        <translation>Dieses Fenster beim Start anzeigen</translation>
    </message>
    <message>
        <source>Automatically start at login</source>
        <translation>Bei der Anmeldung automatisch starten</translation>
    </message>
    <message>
        <source>Version 1.0.0</source>
        <translation>Version 1.0.0</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>Install updates automatically</source>
        <translation>Updates automatisch installieren</translation>
    </message>
    <message>
        <source>Revert to Defaults</source>
        <translation>Standardwerte wiederherstellen</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>Klänge</translation>
    </message>
    <message>
        <source>General sound settings</source>
        <translation>Allgemeine Klangeinstellungen</translation>
    </message>
    <message>
        <source>Volume in wallpaper mode:</source>
        <translation>Lautstärke im Hintergrundmodus:</translation>
    </message>
    <message>
        <source>Volume in screen saver mode:</source>
        <translation>Lautstärke im Bildschirmschonermodus:</translation>
    </message>
    <message>
        <source>You can enable or disable specific sounds or music
in the individual settings of each scene.</source>
        <translation>Einzelne Klänge oder Musik können Sie in den
Einstellungen der jeweiligen Szene ein- oder ausschalten.</translation>
    </message>
    <message>
        <source>Select the running scene</source>
        <translation>Laufende Szene auswählen</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Wird geladen...</translation>
    </message>
    <message>
        <source>Current scene name</source>
        <translation>Name der aktuellen Szene</translation>
    </message>
    <message>
        <source>Random scene switching</source>
        <translation>Zufälliger Szenenwechsel</translation>
    </message>
    <message>
        <source>Scene switching at a set interval within the list or playlist from which the scene was launched</source>
        <translation>Szenenwechsel in festem Abstand innerhalb der Liste oder Playlist, aus der die Szene gestartet wurde</translation>
    </message>
    <message>
        <source>Pause current scene</source>
        <translation>Aktuelle Szene anhalten</translation>
    </message>
    <message>
        <source>Start selected scene</source>
        <translation>Ausgewählte Szene starten</translation>
    </message>
    <message>
        <source>Start next scene in a list</source>
        <translation>Nächste Szene der Liste starten</translation>
    </message>
    <message>
        <source>Preview selected scene</source>
        <translation>Vorschau der ausgewählten Szene</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Quit Lumerant (Ctrl+Q)</source>
        <translation>Lumerant beenden (Strg+Q)</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>MarivelleSettings</name>
    <message>
        <source>Camera in wallpaper mode:</source>
        <translation>Kamera im Hintergrundmodus:</translation>
    </message>
    <message>
        <source>Camera in screen saver mode:</source>
        <translation>Kamera im Bildschirmschonermodus:</translation>
    </message>
    <message>
        <source>Ocean floor detail:</source>
        <translation>Detail des Meeresbodens:</translation>
    </message>
    <message>
        <source>Number of marivelle:</source>
        <translation>Anzahl der Delfine:</translation>
    </message>
    <message>
        <source>Sounds in wallpaper mode:</source>
        <translation>Klänge im Hintergrundmodus:</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Musik</translation>
    </message>
    <message>
        <source>Bubbles</source>
        <translation>Blasen</translation>
    </message>
    <message>
        <source>Marivelle</source>
        <translation>Marivelle</translation>
    </message>
    <message>
        <source>Sounds in screen saver mode:</source>
        <translation>Klänge im Bildschirmschonermodus:</translation>
    </message>
    <message>
        <source>You can adjust the music and sounds volume in the app&apos;s Preferences.</source>
        <translation>Die Lautstärke von Musik und Klängen können Sie in den Einstellungen des Programms anpassen.</translation>
    </message>
</context>
<context>
    <name>MarivelleSettingsDialog</name>
    <message>
        <source>Static</source>
        <translation>Fest</translation>
    </message>
    <message>
        <source>Dynamic</source>
        <translation>Beweglich</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
</context>
<context>
    <name>NotificationActivator</name>
    <message>
        <source>Install</source>
        <translation>Installieren</translation>
    </message>
</context>
<context>
    <name>OverlayDialog</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
</context>
<context>
    <name>PellucineSettings</name>
    <message>
        <source>Time format:</source>
        <translation>Zeitformat:</translation>
    </message>
    <message>
        <source>24-hour time</source>
        <translation>24-Stunden-Anzeige</translation>
    </message>
    <message>
        <source>Graphics quality:</source>
        <translation>Grafikqualität:</translation>
    </message>
    <message>
        <source>Advanced visual effects</source>
        <translation>Erweiterte visuelle Effekte</translation>
    </message>
    <message>
        <source>Clock selection:</source>
        <translation>Uhrenauswahl:</translation>
    </message>
    <message>
        <source>Flip</source>
        <translation>Fallblatt</translation>
    </message>
    <message>
        <source>Nixie</source>
        <translation>Nixie</translation>
    </message>
    <message>
        <source>Scope</source>
        <translation>Oszilloskop</translation>
    </message>
    <message>
        <source>OLED</source>
        <translation>OLED</translation>
    </message>
    <message>
        <source>LED</source>
        <translation>LED</translation>
    </message>
    <message>
        <source>LCD</source>
        <translation>LCD</translation>
    </message>
    <message>
        <source>Switch to next clock after:</source>
        <translation>Nächste Uhr nach:</translation>
    </message>
    <message>
        <source>Shuffle separate clock units</source>
        <translation>Uhreinheiten einzeln mischen</translation>
    </message>
    <message>
        <source>Sounds in wallpaper mode:</source>
        <translation>Klänge im Hintergrundmodus:</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>Klänge</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Musik</translation>
    </message>
    <message>
        <source>Sounds in screen saver mode:</source>
        <translation>Klänge im Bildschirmschonermodus:</translation>
    </message>
    <message>
        <source>You can adjust the music and sounds volume in the app&apos;s Preferences.</source>
        <translation>Die Lautstärke von Musik und Klängen können Sie in den Einstellungen des Programms anpassen.</translation>
    </message>
</context>
<context>
    <name>PellucineSettingsDialog</name>
    <message>
        <source>15 sec</source>
        <translation>15 s</translation>
    </message>
    <message>
        <source>30 sec</source>
        <translation>30 s</translation>
    </message>
    <message>
        <source>45 sec</source>
        <translation>45 s</translation>
    </message>
    <message>
        <source>1 min</source>
        <translation>1 min</translation>
    </message>
    <message>
        <source>2 min</source>
        <translation>2 min</translation>
    </message>
    <message>
        <source>5 min</source>
        <translation>5 min</translation>
    </message>
    <message>
        <source>10 min</source>
        <translation>10 min</translation>
    </message>
    <message>
        <source>15 min</source>
        <translation>15 min</translation>
    </message>
    <message>
        <source>30 min</source>
        <translation>30 min</translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>1 Stunde</translation>
    </message>
</context>
<context>
    <name>PlaylistController</name>
    <message>
        <source>Golden Autumn</source>
        <translation>Goldener Herbst</translation>
    </message>
    <message>
        <source>Trick or Treat</source>
        <translation>Süßes oder Saures</translation>
    </message>
    <message>
        <source>Winter&apos;s Tale</source>
        <translation>Wintermärchen</translation>
    </message>
    <message>
        <source>White Christmas</source>
        <translation>Weiße Weihnacht</translation>
    </message>
    <message>
        <source>Springtime</source>
        <translation>Frühlingszeit</translation>
    </message>
    <message>
        <source>Happy Easter</source>
        <translation>Frohe Ostern</translation>
    </message>
    <message>
        <source>Sunny Days</source>
        <translation>Sonnige Tage</translation>
    </message>
    <message>
        <source>Welcome Set</source>
        <translation>Willkommenspaket</translation>
    </message>
    <message>
        <source>New Playlist</source>
        <translation>Neue Playlist</translation>
    </message>
</context>
<context>
    <name>PlaylistEditor</name>
    <message>
        <source>This playlist is currently empty</source>
        <translation>Diese Playlist ist derzeit leer</translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source>All monitors (span mode)</source>
        <translation>Alle Monitore (übergreifend)</translation>
    </message>
    <message>
        <source>All monitors (clone mode)</source>
        <translation>Alle Monitore (dupliziert)</translation>
    </message>
    <message>
        <source>Maximum (no FPS limit)</source>
        <translation>Maximal (keine FPS-Begrenzung)</translation>
    </message>
    <message>
        <source>High (60 FPS limit)</source>
        <translation>Hoch (max. 60 FPS)</translation>
    </message>
    <message>
        <source>Medium (30 FPS limit)</source>
        <translation>Mittel (max. 30 FPS)</translation>
    </message>
    <message>
        <source>Low (20 FPS limit)</source>
        <translation>Niedrig (max. 20 FPS)</translation>
    </message>
    <message>
        <source>Minimum (paused)</source>
        <translation>Minimal (angehalten)</translation>
    </message>
    <message>
        <source>On launch</source>
        <translation>Beim Start</translation>
    </message>
    <message>
        <source>Every 5 minutes</source>
        <translation>Alle 5 Minuten</translation>
    </message>
    <message>
        <source>Every 15 minutes</source>
        <translation>Alle 15 Minuten</translation>
    </message>
    <message>
        <source>Every 30 minutes</source>
        <translation>Alle 30 Minuten</translation>
    </message>
    <message>
        <source>Every hour</source>
        <translation>Jede Stunde</translation>
    </message>
    <message>
        <source>Every 3 hours</source>
        <translation>Alle 3 Stunden</translation>
    </message>
    <message>
        <source>Every 6 hours</source>
        <translation>Alle 6 Stunden</translation>
    </message>
    <message>
        <source>Every 24 hours</source>
        <translation>Alle 24 Stunden</translation>
    </message>
    <message>
        <source>Every week</source>
        <translation>Jede Woche</translation>
    </message>
    <message>
        <source>Fade to black</source>
        <translation>Schwarzblende</translation>
    </message>
    <message>
        <source>Instant</source>
        <translation>Sofort</translation>
    </message>
    <message>
        <source>Mixed</source>
        <translation>Gemischt</translation>
    </message>
    <message>
        <source>Version %1.%2.%3</source>
        <translation>Version %1.%2.%3</translation>
    </message>
    <message>
        <source>Version %1.%2.%3.%4 %5</source>
        <translation>Version %1.%2.%3.%4 %5</translation>
    </message>
    <message>
        <source>For %1 minutes</source>
        <translation>Nach %1 Minuten</translation>
    </message>
    <message>
        <source>Lumerant is up to date.</source>
        <translation>Lumerant ist auf dem neuesten Stand.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Can&apos;t download updates.</source>
        <translation>Updates können nicht heruntergeladen werden.</translation>
    </message>
    <message>
        <source>Please try again later.</source>
        <translation>Bitte versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>For 1 minute</source>
        <translation>Nach 1 Minute</translation>
    </message>
    <message>
        <source>For 2 minutes</source>
        <translation>Nach 2 Minuten</translation>
    </message>
    <message>
        <source>For 3 minutes</source>
        <translation>Nach 3 Minuten</translation>
    </message>
    <message>
        <source>For 5 minutes</source>
        <translation>Nach 5 Minuten</translation>
    </message>
    <message>
        <source>For 10 minutes</source>
        <translation>Nach 10 Minuten</translation>
    </message>
    <message>
        <source>For 20 minutes</source>
        <translation>Nach 20 Minuten</translation>
    </message>
    <message>
        <source>For 30 minutes</source>
        <translation>Nach 30 Minuten</translation>
    </message>
    <message>
        <source>For 1 hour</source>
        <translation>Nach 1 Stunde</translation>
    </message>
    <message>
        <source>For 1 hour, 30 minutes</source>
        <translation>Nach 1 Stunde 30 Minuten</translation>
    </message>
    <message>
        <source>For 2 hours</source>
        <translation>Nach 2 Stunden</translation>
    </message>
    <message>
        <source>For 2 hours, 30 minutes</source>
        <translation>Nach 2 Stunden 30 Minuten</translation>
    </message>
    <message>
        <source>For 3 hours</source>
        <translation>Nach 3 Stunden</translation>
    </message>
    <message>
        <source>Updates are off.</source>
        <translation>Updates sind ausgeschaltet.</translation>
    </message>
    <message>
        <source>No update server is set.</source>
        <translation>Es ist kein Updateserver eingestellt.</translation>
    </message>
</context>
<context>
    <name>PreviewWindow</name>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
</context>
<context>
    <name>SceneInfo</name>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>Download size:</source>
        <translation>Downloadgröße:</translation>
    </message>
    <message>
        <source>Size on disk:</source>
        <translation>Größe auf dem Datenträger:</translation>
    </message>
    <message>
        <source>Built-in</source>
        <translation>Integriert</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>Could not start</source>
        <translation>Startfehler</translation>
    </message>
    <message>
        <source>The scene could not start. The log says why.</source>
        <translation>Die Szene konnte nicht starten. Der Grund steht im Protokoll.</translation>
    </message>
</context>
<context>
    <name>ScreensaverSettingsDialog</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>TheChronellePhotoSelectionDialog</name>
    <message>
        <source>Photo selection</source>
        <translation>Fotoauswahl</translation>
    </message>
    <message>
        <source>Apply a photo filter</source>
        <translation>Fotofilter anwenden</translation>
    </message>
    <message>
        <source>Load Photo...</source>
        <translation>Foto laden...</translation>
    </message>
    <message>
        <source>Default Picture</source>
        <translation>Standardbild</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Open image</source>
        <translation>Bild öffnen</translation>
    </message>
    <message>
        <source>Images (*.png *.jpg *.jpeg *.gif *.bmp)</source>
        <translation>Bilder (*.png *.jpg *.jpeg *.gif *.bmp)</translation>
    </message>
</context>
<context>
    <name>TheChronelleSettings</name>
    <message>
        <source>View options:</source>
        <translation>Ansicht:</translation>
    </message>
    <message>
        <source>Sprig</source>
        <translation>Zweig</translation>
    </message>
    <message>
        <source>Leaves</source>
        <translation>Blätter</translation>
    </message>
    <message>
        <source>Pendant</source>
        <translation>Anhänger</translation>
    </message>
    <message>
        <source>Your photo on the pendant:</source>
        <translation>Ihr Foto im Anhänger:</translation>
    </message>
    <message>
        <source>Select Photo...</source>
        <translation>Foto auswählen...</translation>
    </message>
    <message>
        <source>Color scheme:</source>
        <translation>Farbschema:</translation>
    </message>
    <message>
        <source>Sounds in wallpaper mode:</source>
        <translation>Klänge im Hintergrundmodus:</translation>
    </message>
    <message>
        <source>Ambient</source>
        <translation>Umgebung</translation>
    </message>
    <message>
        <source>Water</source>
        <translation>Wasser</translation>
    </message>
    <message>
        <source>Ticking</source>
        <translation>Ticken</translation>
    </message>
    <message>
        <source>Drops</source>
        <translation>Tropfen</translation>
    </message>
    <message>
        <source>Sounds in screen saver mode:</source>
        <translation>Klänge im Bildschirmschonermodus:</translation>
    </message>
    <message>
        <source>You can adjust the music and sounds volume in the app&apos;s Preferences.</source>
        <translation>Die Lautstärke von Musik und Klängen können Sie in den Einstellungen des Programms anpassen.</translation>
    </message>
</context>
<context>
    <name>TheChronelleSettingsDialog</name>
    <message>
        <source>Gold</source>
        <translation>Gold</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Silber</translation>
    </message>
</context>
<context>
    <name>TickerandSettings</name>
    <message>
        <source>Color scheme:</source>
        <translation>Farbschema:</translation>
    </message>
    <message>
        <source>Sounds in wallpaper mode:</source>
        <translation>Klänge im Hintergrundmodus:</translation>
    </message>
    <message>
        <source>Ticking</source>
        <translation>Ticken</translation>
    </message>
    <message>
        <source>Chimes</source>
        <translation>Glockenschlag</translation>
    </message>
    <message>
        <source>Sounds in screen saver mode:</source>
        <translation>Klänge im Bildschirmschonermodus:</translation>
    </message>
    <message>
        <source>You can adjust the music and sounds volume in the app&apos;s Preferences.</source>
        <translation>Die Lautstärke von Musik und Klängen können Sie in den Einstellungen des Programms anpassen.</translation>
    </message>
</context>
<context>
    <name>TickerandSettingsDialog</name>
    <message>
        <source>Gold</source>
        <translation>Gold</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Silber</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>Play wallpaper</source>
        <translation>Hintergrund abspielen</translation>
    </message>
    <message>
        <source>Pause wallpaper</source>
        <translation>Hintergrund anhalten</translation>
    </message>
    <message>
        <source>Resume wallpaper</source>
        <translation>Hintergrund fortsetzen</translation>
    </message>
    <message>
        <source>Start screen saver</source>
        <translation>Bildschirmschoner starten</translation>
    </message>
    <message>
        <source>Open Lumerant</source>
        <translation>Lumerant öffnen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <source>Lumerant</source>
        <translation>Lumerant</translation>
    </message>
    <message>
        <source>Downloading update...</source>
        <translation>Update wird heruntergeladen...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>Updater</name>
    <message>
        <source>Verifying update...</source>
        <translation>Update wird geprüft...</translation>
    </message>
</context>
<context>
    <name>WallpaperListItemWidget</name>
    <message>
        <source>Select scene</source>
        <translation>Szene auswählen</translation>
    </message>
    <message>
        <source>The scene will be removed, but you can always reinstall it</source>
        <translation>Die Szene wird entfernt, Sie können sie aber jederzeit wieder installieren</translation>
    </message>
    <message>
        <source>Download and install scene</source>
        <translation>Szene herunterladen und installieren</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installieren</translation>
    </message>
    <message>
        <source>Scene settings</source>
        <translation>Szeneneinstellungen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
</context>
</TS>
