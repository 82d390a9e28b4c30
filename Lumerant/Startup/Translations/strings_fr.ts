<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AdvancedSettingsDialog</name>
    <message>
        <source>Advanced Settings</source>
        <translation>Paramètres avancés</translation>
    </message>
    <message>
        <source>Release channel:</source>
        <translation>Canal de publication&#xa0;:</translation>
    </message>
    <message>
        <source>Logging level:</source>
        <translation>Niveau de journalisation&#xa0;:</translation>
    </message>
    <message>
        <source>error</source>
        <translation>erreur</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>avertissement</translation>
    </message>
    <message>
        <source>info</source>
        <translation>info</translation>
    </message>
    <message>
        <source>debug</source>
        <translation>débogage</translation>
    </message>
    <message>
        <source>Clear log on startup</source>
        <translation>Effacer le journal au démarrage</translation>
    </message>
    <message>
        <source>Enable analytics</source>
        <translation>Activer les statistiques d&apos;utilisation</translation>
    </message>
    <message>
        <source>Show FPS</source>
        <translation>Afficher les FPS</translation>
    </message>
    <message>
        <source>Open Inapps Folder</source>
        <translation>Ouvrir le dossier Inapps</translation>
    </message>
    <message>
        <source>Open App Folder</source>
        <translation>Ouvrir le dossier de l&apos;application</translation>
    </message>
    <message>
        <source>Send Diagnostic Data</source>
        <translation>Envoyer les données de diagnostic</translation>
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
        <translation>Qualité graphique :</translation>
    </message>
    <message>
        <source>High-resolution textures</source>
        <translation>Textures haute résolution</translation>
    </message>
    <message>
        <source>Star brightness:</source>
        <translation>Luminosité des étoiles :</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation>Zoom :</translation>
    </message>
    <message>
        <source>Rotation speed:</source>
        <translation>Vitesse de rotation :</translation>
    </message>
    <message>
        <source>Font scale:</source>
        <translation>Taille du texte :</translation>
    </message>
    <message>
        <source>View options:</source>
        <translation>Options d&apos;affichage :</translation>
    </message>
    <message>
        <source>Map symbols</source>
        <translation>Symboles de la carte</translation>
    </message>
    <message>
        <source>Star names</source>
        <translation>Noms des étoiles</translation>
    </message>
    <message>
        <source>Celestial grid</source>
        <translation>Grille céleste</translation>
    </message>
    <message>
        <source>Planets</source>
        <translation>Planètes</translation>
    </message>
    <message>
        <source>Names</source>
        <translation>Noms</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Taille :</translation>
    </message>
    <message>
        <source>Constellations</source>
        <translation>Constellations</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>Boundaries</source>
        <translation>Limites</translation>
    </message>
    <message>
        <source>Figures</source>
        <translation>Figures</translation>
    </message>
    <message>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message>
        <source>Traditional</source>
        <translation>Traditionnelles</translation>
    </message>
    <message>
        <source>Lens flares</source>
        <translation>Reflets d&apos;objectif</translation>
    </message>
    <message>
        <source>Lens flares brightness:</source>
        <translation>Luminosité des reflets :</translation>
    </message>
    <message>
        <source>Sounds in wallpaper mode:</source>
        <translation>Sons en mode fond d&apos;écran :</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Musique</translation>
    </message>
    <message>
        <source>Sounds in screen saver mode:</source>
        <translation>Sons en mode économiseur d&apos;écran :</translation>
    </message>
</context>
<context>
    <name>DefaultSettings</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>Sounds in wallpaper mode:</source>
        <translation>Sons en mode fond d&apos;écran&#xa0;:</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Musique</translation>
    </message>
    <message>
        <source>Ambient</source>
        <translation>Ambiance</translation>
    </message>
    <message>
        <source>Sounds in screen saver mode:</source>
        <translation>Sons en mode économiseur d&apos;écran&#xa0;:</translation>
    </message>
    <message>
        <source>You can adjust the music and sounds volume in the app&apos;s Preferences.</source>
        <translation>Vous pouvez régler le volume de la musique et des sons dans les Préférences de l&apos;application.</translation>
    </message>
</context>
<context>
    <name>LMApplication</name>
    <message>
        <source>A new version of Lumerant is available. Click here to install it.</source>
        <translation>Une nouvelle version de Lumerant est disponible. Cliquez ici pour l&apos;installer.</translation>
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
        <translation>Options d&apos;affichage&#xa0;:</translation>
    </message>
    <message>
        <source>Caustic</source>
        <translation>Reflets de lumière</translation>
    </message>
    <message>
        <source>Sounds in wallpaper mode:</source>
        <translation>Sons en mode fond d&apos;écran&#xa0;:</translation>
    </message>
    <message>
        <source>Ambient</source>
        <translation>Ambiance</translation>
    </message>
    <message>
        <source>Splashes</source>
        <translation>Éclaboussures</translation>
    </message>
    <message>
        <source>Water Drops</source>
        <translation>Gouttes d&apos;eau</translation>
    </message>
    <message>
        <source>Sounds in screen saver mode:</source>
        <translation>Sons en mode économiseur d&apos;écran&#xa0;:</translation>
    </message>
    <message>
        <source>You can adjust the music and sounds volume in the app&apos;s Preferences.</source>
        <translation>Vous pouvez régler le volume de la musique et des sons dans les Préférences de l&apos;application.</translation>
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
        <translation>Options d&apos;affichage&#xa0;:</translation>
    </message>
    <message>
        <source>Dragonflies</source>
        <translation>Libellules</translation>
    </message>
    <message>
        <source>Sounds in wallpaper mode:</source>
        <translation>Sons en mode fond d&apos;écran&#xa0;:</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Musique</translation>
    </message>
    <message>
        <source>Ambient</source>
        <translation>Ambiance</translation>
    </message>
    <message>
        <source>Splashes</source>
        <translation>Éclaboussures</translation>
    </message>
    <message>
        <source>Water Drops</source>
        <translation>Gouttes d&apos;eau</translation>
    </message>
    <message>
        <source>Sounds in screen saver mode:</source>
        <translation>Sons en mode économiseur d&apos;écran&#xa0;:</translation>
    </message>
    <message>
        <source>You can adjust the music and sounds volume in the app&apos;s Preferences.</source>
        <translation>Vous pouvez régler le volume de la musique et des sons dans les Préférences de l&apos;application.</translation>
    </message>
</context>
<context>
    <name>Lumerant</name>
    <message>
        <source>%1 hour</source>
        <translation>%1 heure</translation>
    </message>
    <message>
        <source>%1 hours</source>
        <translation>%1 heures</translation>
    </message>
    <message>
        <source>%1 minute</source>
        <translation>%1 minute</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 minutes</translation>
    </message>
    <message>
        <source>%1 second</source>
        <translation>%1 seconde</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 secondes</translation>
    </message>
    <message>
        <source>Calculating...</source>
        <translation>Calcul en cours...</translation>
    </message>
    <message>
        <source>less than a minute</source>
        <translation>moins d&apos;une minute</translation>
    </message>
    <message>
        <source>%1 MB of %2 MB - %3</source>
        <translation>%1 Mo sur %2 Mo - %3</translation>
    </message>
    <message>
        <source>You can manage Lumerant by clicking its icon in the notification area.</source>
        <translation>Vous pouvez gérer Lumerant en cliquant sur son icône dans la zone de notification.</translation>
    </message>
    <message>
        <source>The scene has not yet been installed.</source>
        <translation>La scène n&apos;est pas encore installée.</translation>
    </message>
    <message>
        <source>Install now?</source>
        <translation>L&apos;installer maintenant&#xa0;?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Chargement...</translation>
    </message>
    <message>
        <source>Start screen saver</source>
        <translation>Démarrer l&apos;économiseur d&apos;écran</translation>
    </message>
    <message>
        <source>Start selected scene</source>
        <translation>Démarrer la scène sélectionnée</translation>
    </message>
    <message>
        <source>The &quot;Screen saver only&quot; mode has been selected.</source>
        <translation>Le mode «&#xa0;Économiseur d&apos;écran uniquement&#xa0;» est sélectionné.</translation>
    </message>
    <message>
        <source>Set up the &quot;Live wallpaper and screen saver&quot; mode?</source>
        <translation>Passer au mode «&#xa0;Fond d&apos;écran animé et économiseur d&apos;écran&#xa0;»&#xa0;?</translation>
    </message>
    <message>
        <source>Filter scene list</source>
        <translation>Filtrer la liste des scènes</translation>
    </message>
    <message>
        <source>Popularity</source>
        <translation>Popularité</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Release Date</source>
        <translation>Date de sortie</translation>
    </message>
    <message>
        <source>Downloads are off: no download server is set.</source>
        <translation>Les téléchargements sont désactivés&#xa0;: aucun serveur de téléchargement n&apos;est défini.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Stopped: %1</source>
        <translation>À l&apos;arrêt&#xa0;: %1</translation>
    </message>
    <message>
        <source>Lumerant keeps running without its window.</source>
        <translation>Lumerant continue de fonctionner sans sa fenêtre.</translation>
    </message>
    <message>
        <source>This desktop has no notification area: start Lumerant again to open the window.</source>
        <translation>Ce bureau n&apos;a pas de zone de notification&#xa0;: lancez Lumerant à nouveau pour ouvrir la fenêtre.</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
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
        <translation>Afficher la liste de toutes les scènes</translation>
    </message>
    <message>
        <source>All Scenes</source>
        <translation>Toutes les scènes</translation>
    </message>
    <message>
        <source>Select scene</source>
        <translation>Sélectionner la scène</translation>
    </message>
    <message>
        <source>Sort by:</source>
        <translation>Trier par&#xa0;:</translation>
    </message>
    <message>
        <source>Scene order in the list</source>
        <translation>Ordre des scènes dans la liste</translation>
    </message>
    <message>
        <source>Scene Info</source>
        <translation>Infos sur la scène</translation>
    </message>
    <message>
        <source>Detailed information about the selected scene</source>
        <translation>Informations détaillées sur la scène sélectionnée</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version&#xa0;:</translation>
    </message>
    <message>
        <source>2.0.0</source>
        <translation>2.0.0</translation>
    </message>
    <message>
        <source>Size on disk:</source>
        <translation>Taille sur le disque&#xa0;:</translation>
    </message>
    <message>
        <source>0 MB</source>
        <translation>0 Mo</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Download and install scene</source>
        <translation>Télécharger et installer la scène</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installer</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Installation...</translation>
    </message>
    <message>
        <source>Scene settings</source>
        <translation>Paramètres de la scène</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>The scene will be removed, but you can always reinstall it</source>
        <translation>La scène sera supprimée, mais vous pourrez toujours la réinstaller</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>Désinstaller</translation>
    </message>
    <message>
        <source>Playlists</source>
        <translation>Listes de lecture</translation>
    </message>
    <message>
        <source>Select and edit playlists</source>
        <translation>Sélectionner et modifier les listes de lecture</translation>
    </message>
    <message>
        <source>Add selected scene to playlist</source>
        <translation>Ajouter la scène sélectionnée à la liste de lecture</translation>
    </message>
    <message>
        <source>Add Selected</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Add all scenes from list to playlist</source>
        <translation>Ajouter toutes les scènes de la liste à la liste de lecture</translation>
    </message>
    <message>
        <source>Add All</source>
        <translation>Tout ajouter</translation>
    </message>
    <message>
        <source>Create playlist</source>
        <translation>Créer une liste de lecture</translation>
    </message>
    <message>
        <source>Delete playlist</source>
        <translation>Supprimer la liste de lecture</translation>
    </message>
    <message>
        <source>Move playlist up by one position</source>
        <translation>Monter la liste de lecture d&apos;une position</translation>
    </message>
    <message>
        <source>Move playlist down by one position</source>
        <translation>Descendre la liste de lecture d&apos;une position</translation>
    </message>
    <message>
        <source>Scenes in playlist</source>
        <translation>Scènes de la liste de lecture</translation>
    </message>
    <message>
        <source>Remove scene from playlist</source>
        <translation>Retirer la scène de la liste de lecture</translation>
    </message>
    <message>
        <source>Move scene up by one position</source>
        <translation>Monter la scène d&apos;une position</translation>
    </message>
    <message>
        <source>Move scene down by one position</source>
        <translation>Descendre la scène d&apos;une position</translation>
    </message>
    <message>
        <source>Screen Saver</source>
        <translation>Économiseur d&apos;écran</translation>
    </message>
    <message>
        <source>Screen saver mode settings</source>
        <translation>Paramètres du mode économiseur d&apos;écran</translation>
    </message>
    <message>
        <source>Start Screen Saver</source>
        <translation>Démarrer l&apos;économiseur d&apos;écran</translation>
    </message>
    <message>
        <source>When &quot;wallpaper only&quot; mode is selected, the screen saver does not start automatically</source>
        <translation>Lorsque le mode «&#xa0;Fond d&apos;écran animé uniquement&#xa0;» est sélectionné, l&apos;économiseur d&apos;écran ne démarre pas automatiquement</translation>
    </message>
    <message>
        <source>System screen saver will not start
while Lumerant is running.</source>
        <translation>L&apos;économiseur d&apos;écran du système ne démarre pas
tant que Lumerant est en cours d&apos;exécution.</translation>
    </message>
    <message>
        <source>Keyboard shortcut:</source>
        <translation>Raccourci clavier&#xa0;:</translation>
    </message>
    <message>
        <source>Start screen saver when inactive:</source>
        <translation>Démarrer l&apos;économiseur d&apos;écran en cas d&apos;inactivité&#xa0;:</translation>
    </message>
    <message>
        <source>Ask for password on exit</source>
        <translation>Demander le mot de passe à la sortie</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>General settings and mode selection</source>
        <translation>Paramètres généraux et choix du mode</translation>
    </message>
    <message>
        <source>Monitor selection:</source>
        <translation>Choix du moniteur&#xa0;:</translation>
    </message>
    <message>
        <source>Operation mode:</source>
        <translation>Mode de fonctionnement&#xa0;:</translation>
    </message>
    <message>
        <source>Live wallpaper and screen saver</source>
        <translation>Fond d&apos;écran animé et économiseur d&apos;écran</translation>
    </message>
    <message>
        <source>Live wallpaper only</source>
        <translation>Fond d&apos;écran animé uniquement</translation>
    </message>
    <message>
        <source>Screen saver only</source>
        <translation>Économiseur d&apos;écran uniquement</translation>
    </message>
    <message>
        <source>Graphics quality:</source>
        <translation>Qualité graphique&#xa0;:</translation>
    </message>
    <message>
        <source>Antialiasing</source>
        <translation>Anticrénelage</translation>
    </message>
    <message>
        <source>Change of camera view:</source>
        <translation>Changement de vue de la caméra&#xa0;:</translation>
    </message>
    <message>
        <source>System load while on AC power:</source>
        <translation>Charge système sur secteur&#xa0;:</translation>
    </message>
    <message>
        <source>System load while on battery power:</source>
        <translation>Charge système sur batterie&#xa0;:</translation>
    </message>
    <message>
        <source>Change scenes:</source>
        <translation>Changer de scène&#xa0;:</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Langue&#xa0;:</translation>
    </message>
    <message>
        <source>Show this window at startup</source>
        <translation>Afficher cette fenêtre au démarrage</translation>
    </message>
    <message>
        <source>Automatically start at login</source>
        <translation>Démarrer automatiquement à l&apos;ouverture de session</translation>
    </message>
    <message>
        <source>Version 1.0.0</source>
        <translation>Version 1.0.0</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Rechercher des mises à jour</translation>
    </message>
    <message>
        <source>Install updates automatically</source>
        <translation>Installer les mises à jour automatiquement</translation>
    </message>
    <message>
        <source>Revert to Defaults</source>
        <translation>Rétablir les valeurs par défaut</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>Sons</translation>
    </message>
    <message>
        <source>General sound settings</source>
        <translation>Paramètres généraux du son</translation>
    </message>
    <message>
        <source>Volume in wallpaper mode:</source>
        <translation>Volume en mode fond d&apos;écran&#xa0;:</translation>
    </message>
    <message>
        <source>Volume in screen saver mode:</source>
        <translation>Volume en mode économiseur d&apos;écran&#xa0;:</translation>
    </message>
    <message>
        <source>You can enable or disable specific sounds or music
in the individual settings of each scene.</source>
        <translation>Vous pouvez activer ou désactiver certains sons ou la musique
dans les paramètres de chaque scène.</translation>
    </message>
    <message>
        <source>Select the running scene</source>
        <translation>Sélectionner la scène en cours</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Chargement...</translation>
    </message>
    <message>
        <source>Current scene name</source>
        <translation>Nom de la scène en cours</translation>
    </message>
    <message>
        <source>Random scene switching</source>
        <translation>Changement de scène aléatoire</translation>
    </message>
    <message>
        <source>Scene switching at a set interval within the list or playlist from which the scene was launched</source>
        <translation>Changement de scène à intervalle fixe dans la liste ou la liste de lecture à partir de laquelle la scène a été lancée</translation>
    </message>
    <message>
        <source>Pause current scene</source>
        <translation>Mettre en pause la scène en cours</translation>
    </message>
    <message>
        <source>Start selected scene</source>
        <translation>Démarrer la scène sélectionnée</translation>
    </message>
    <message>
        <source>Start next scene in a list</source>
        <translation>Démarrer la scène suivante de la liste</translation>
    </message>
    <message>
        <source>Preview selected scene</source>
        <translation>Aperçu de la scène sélectionnée</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>Quit Lumerant (Ctrl+Q)</source>
        <translation>Quitter Lumerant (Ctrl+Q)</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
</context>
<context>
    <name>MarivelleSettings</name>
    <message>
        <source>Camera in wallpaper mode:</source>
        <translation>Caméra en mode fond d&apos;écran :</translation>
    </message>
    <message>
        <source>Camera in screen saver mode:</source>
        <translation>Caméra en mode économiseur d&apos;écran :</translation>
    </message>
    <message>
        <source>Ocean floor detail:</source>
        <translation>Détail du fond marin :</translation>
    </message>
    <message>
        <source>Number of marivelle:</source>
        <translation>Nombre de dauphins :</translation>
    </message>
    <message>
        <source>Sounds in wallpaper mode:</source>
        <translation>Sons en mode fond d&apos;écran :</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Musique</translation>
    </message>
    <message>
        <source>Bubbles</source>
        <translation>Bulles</translation>
    </message>
    <message>
        <source>Marivelle</source>
        <translation>Marivelle</translation>
    </message>
    <message>
        <source>Sounds in screen saver mode:</source>
        <translation>Sons en mode économiseur d&apos;écran :</translation>
    </message>
    <message>
        <source>You can adjust the music and sounds volume in the app&apos;s Preferences.</source>
        <translation>Vous pouvez régler le volume de la musique et des sons dans les préférences de l&apos;application.</translation>
    </message>
</context>
<context>
    <name>MarivelleSettingsDialog</name>
    <message>
        <source>Static</source>
        <translation>Fixe</translation>
    </message>
    <message>
        <source>Dynamic</source>
        <translation>Mobile</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Élevé</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Moyen</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Faible</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Désactivé</translation>
    </message>
</context>
<context>
    <name>NotificationActivator</name>
    <message>
        <source>Install</source>
        <translation>Installer</translation>
    </message>
</context>
<context>
    <name>OverlayDialog</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
</context>
<context>
    <name>PellucineSettings</name>
    <message>
        <source>Time format:</source>
        <translation>Format de l&apos;heure :</translation>
    </message>
    <message>
        <source>24-hour time</source>
        <translation>Format 24 heures</translation>
    </message>
    <message>
        <source>Graphics quality:</source>
        <translation>Qualité graphique :</translation>
    </message>
    <message>
        <source>Advanced visual effects</source>
        <translation>Effets visuels avancés</translation>
    </message>
    <message>
        <source>Clock selection:</source>
        <translation>Choix des horloges :</translation>
    </message>
    <message>
        <source>Flip</source>
        <translation>Palettes</translation>
    </message>
    <message>
        <source>Nixie</source>
        <translation>Nixie</translation>
    </message>
    <message>
        <source>Scope</source>
        <translation>Oscilloscope</translation>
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
        <translation>Passer à l&apos;horloge suivante après :</translation>
    </message>
    <message>
        <source>Shuffle separate clock units</source>
        <translation>Mélanger les unités séparément</translation>
    </message>
    <message>
        <source>Sounds in wallpaper mode:</source>
        <translation>Sons en mode fond d&apos;écran :</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>Sons</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Musique</translation>
    </message>
    <message>
        <source>Sounds in screen saver mode:</source>
        <translation>Sons en mode économiseur d&apos;écran :</translation>
    </message>
    <message>
        <source>You can adjust the music and sounds volume in the app&apos;s Preferences.</source>
        <translation>Vous pouvez régler le volume de la musique et des sons dans les Préférences de l&apos;application.</translation>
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
        <translation>1 heure</translation>
    </message>
</context>
<context>
    <name>PlaylistController</name>
    <message>
        <source>Golden Autumn</source>
        <translation>Automne doré</translation>
    </message>
    <message>
        <source>Trick or Treat</source>
        <translation>Des bonbons ou un sort</translation>
    </message>
    <message>
        <source>Winter&apos;s Tale</source>
        <translation>Conte d&apos;hiver</translation>
    </message>
    <message>
        <source>White Christmas</source>
        <translation>Noël blanc</translation>
    </message>
    <message>
        <source>Springtime</source>
        <translation>Printemps</translation>
    </message>
    <message>
        <source>Happy Easter</source>
        <translation>Joyeuses Pâques</translation>
    </message>
    <message>
        <source>Sunny Days</source>
        <translation>Jours ensoleillés</translation>
    </message>
    <message>
        <source>Welcome Set</source>
        <translation>Sélection de bienvenue</translation>
    </message>
    <message>
        <source>New Playlist</source>
        <translation>Nouvelle liste de lecture</translation>
    </message>
</context>
<context>
    <name>PlaylistEditor</name>
    <message>
        <source>This playlist is currently empty</source>
        <translation>Cette liste de lecture est vide pour le moment</translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source>All monitors (span mode)</source>
        <translation>Tous les moniteurs (mode étendu)</translation>
    </message>
    <message>
        <source>All monitors (clone mode)</source>
        <translation>Tous les moniteurs (mode clone)</translation>
    </message>
    <message>
        <source>Maximum (no FPS limit)</source>
        <translation>Maximale (sans limite de FPS)</translation>
    </message>
    <message>
        <source>High (60 FPS limit)</source>
        <translation>Élevée (60 FPS max.)</translation>
    </message>
    <message>
        <source>Medium (30 FPS limit)</source>
        <translation>Moyenne (30 FPS max.)</translation>
    </message>
    <message>
        <source>Low (20 FPS limit)</source>
        <translation>Faible (20 FPS max.)</translation>
    </message>
    <message>
        <source>Minimum (paused)</source>
        <translation>Minimale (en pause)</translation>
    </message>
    <message>
        <source>On launch</source>
        <translation>Au lancement</translation>
    </message>
    <message>
        <source>Every 5 minutes</source>
        <translation>Toutes les 5 minutes</translation>
    </message>
    <message>
        <source>Every 15 minutes</source>
        <translation>Toutes les 15 minutes</translation>
    </message>
    <message>
        <source>Every 30 minutes</source>
        <translation>Toutes les 30 minutes</translation>
    </message>
    <message>
        <source>Every hour</source>
        <translation>Toutes les heures</translation>
    </message>
    <message>
        <source>Every 3 hours</source>
        <translation>Toutes les 3 heures</translation>
    </message>
    <message>
        <source>Every 6 hours</source>
        <translation>Toutes les 6 heures</translation>
    </message>
    <message>
        <source>Every 24 hours</source>
        <translation>Toutes les 24 heures</translation>
    </message>
    <message>
        <source>Every week</source>
        <translation>Toutes les semaines</translation>
    </message>
    <message>
        <source>Fade to black</source>
        <translation>Fondu au noir</translation>
    </message>
    <message>
        <source>Instant</source>
        <translation>Instantané</translation>
    </message>
    <message>
        <source>Mixed</source>
        <translation>Mixte</translation>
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
        <translation>Après %1 minutes</translation>
    </message>
    <message>
        <source>Lumerant is up to date.</source>
        <translation>Lumerant est à jour.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Can&apos;t download updates.</source>
        <translation>Impossible de télécharger les mises à jour.</translation>
    </message>
    <message>
        <source>Please try again later.</source>
        <translation>Veuillez réessayer plus tard.</translation>
    </message>
    <message>
        <source>For 1 minute</source>
        <translation>Après 1 minute</translation>
    </message>
    <message>
        <source>For 2 minutes</source>
        <translation>Après 2 minutes</translation>
    </message>
    <message>
        <source>For 3 minutes</source>
        <translation>Après 3 minutes</translation>
    </message>
    <message>
        <source>For 5 minutes</source>
        <translation>Après 5 minutes</translation>
    </message>
    <message>
        <source>For 10 minutes</source>
        <translation>Après 10 minutes</translation>
    </message>
    <message>
        <source>For 20 minutes</source>
        <translation>Après 20 minutes</translation>
    </message>
    <message>
        <source>For 30 minutes</source>
        <translation>Après 30 minutes</translation>
    </message>
    <message>
        <source>For 1 hour</source>
        <translation>Après 1 heure</translation>
    </message>
    <message>
        <source>For 1 hour, 30 minutes</source>
        <translation>Après 1 heure 30</translation>
    </message>
    <message>
        <source>For 2 hours</source>
        <translation>Après 2 heures</translation>
    </message>
    <message>
        <source>For 2 hours, 30 minutes</source>
        <translation>Après 2 heures 30</translation>
    </message>
    <message>
        <source>For 3 hours</source>
        <translation>Après 3 heures</translation>
    </message>
    <message>
        <source>Updates are off.</source>
        <translation>Les mises à jour sont désactivées.</translation>
    </message>
    <message>
        <source>No update server is set.</source>
        <translation>Aucun serveur de mise à jour n&apos;est défini.</translation>
    </message>
</context>
<context>
    <name>PreviewWindow</name>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
</context>
<context>
    <name>SceneInfo</name>
    <message>
        <source>%1 MB</source>
        <translation>%1 Mo</translation>
    </message>
    <message>
        <source>Download size:</source>
        <translation>Taille du téléchargement&#xa0;:</translation>
    </message>
    <message>
        <source>Size on disk:</source>
        <translation>Taille sur le disque&#xa0;:</translation>
    </message>
    <message>
        <source>Built-in</source>
        <translation>Intégrée</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 Ko</translation>
    </message>
    <message>
        <source>Could not start</source>
        <translation>Non démarrée</translation>
    </message>
    <message>
        <source>The scene could not start. The log says why.</source>
        <translation>La scène n&apos;a pas pu démarrer. Le journal en indique la raison.</translation>
    </message>
</context>
<context>
    <name>ScreensaverSettingsDialog</name>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>Désinstaller</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>TheChronellePhotoSelectionDialog</name>
    <message>
        <source>Photo selection</source>
        <translation>Choix de la photo</translation>
    </message>
    <message>
        <source>Apply a photo filter</source>
        <translation>Appliquer un filtre photo</translation>
    </message>
    <message>
        <source>Load Photo...</source>
        <translation>Charger une photo...</translation>
    </message>
    <message>
        <source>Default Picture</source>
        <translation>Image par défaut</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Open image</source>
        <translation>Ouvrir une image</translation>
    </message>
    <message>
        <source>Images (*.png *.jpg *.jpeg *.gif *.bmp)</source>
        <translation>Images (*.png *.jpg *.jpeg *.gif *.bmp)</translation>
    </message>
</context>
<context>
    <name>TheChronelleSettings</name>
    <message>
        <source>View options:</source>
        <translation>Affichage :</translation>
    </message>
    <message>
        <source>Sprig</source>
        <translation>Brindille</translation>
    </message>
    <message>
        <source>Leaves</source>
        <translation>Feuilles</translation>
    </message>
    <message>
        <source>Pendant</source>
        <translation>Pendentif</translation>
    </message>
    <message>
        <source>Your photo on the pendant:</source>
        <translation>Votre photo dans le pendentif :</translation>
    </message>
    <message>
        <source>Select Photo...</source>
        <translation>Choisir une photo...</translation>
    </message>
    <message>
        <source>Color scheme:</source>
        <translation>Couleurs :</translation>
    </message>
    <message>
        <source>Sounds in wallpaper mode:</source>
        <translation>Sons en mode fond d&apos;écran :</translation>
    </message>
    <message>
        <source>Ambient</source>
        <translation>Ambiance</translation>
    </message>
    <message>
        <source>Water</source>
        <translation>Eau</translation>
    </message>
    <message>
        <source>Ticking</source>
        <translation>Tic-tac</translation>
    </message>
    <message>
        <source>Drops</source>
        <translation>Gouttes</translation>
    </message>
    <message>
        <source>Sounds in screen saver mode:</source>
        <translation>Sons en mode économiseur d&apos;écran :</translation>
    </message>
    <message>
        <source>You can adjust the music and sounds volume in the app&apos;s Preferences.</source>
        <translation>Vous pouvez régler le volume de la musique et des sons dans les préférences de l&apos;application.</translation>
    </message>
</context>
<context>
    <name>TheChronelleSettingsDialog</name>
    <message>
        <source>Gold</source>
        <translation>Or</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Argent</translation>
    </message>
</context>
<context>
    <name>TickerandSettings</name>
    <message>
        <source>Color scheme:</source>
        <translation>Jeu de couleurs&#xa0;:</translation>
    </message>
    <message>
        <source>Sounds in wallpaper mode:</source>
        <translation>Sons en mode fond d&apos;écran&#xa0;:</translation>
    </message>
    <message>
        <source>Ticking</source>
        <translation>Tic-tac</translation>
    </message>
    <message>
        <source>Chimes</source>
        <translation>Carillon</translation>
    </message>
    <message>
        <source>Sounds in screen saver mode:</source>
        <translation>Sons en mode économiseur d&apos;écran&#xa0;:</translation>
    </message>
    <message>
        <source>You can adjust the music and sounds volume in the app&apos;s Preferences.</source>
        <translation>Vous pouvez régler le volume de la musique et des sons dans les Préférences de l&apos;application.</translation>
    </message>
</context>
<context>
    <name>TickerandSettingsDialog</name>
    <message>
        <source>Gold</source>
        <translation>Or</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Argent</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>Play wallpaper</source>
        <translation>Lire le fond d&apos;écran</translation>
    </message>
    <message>
        <source>Pause wallpaper</source>
        <translation>Mettre le fond d&apos;écran en pause</translation>
    </message>
    <message>
        <source>Resume wallpaper</source>
        <translation>Reprendre le fond d&apos;écran</translation>
    </message>
    <message>
        <source>Start screen saver</source>
        <translation>Démarrer l&apos;économiseur d&apos;écran</translation>
    </message>
    <message>
        <source>Open Lumerant</source>
        <translation>Ouvrir Lumerant</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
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
        <translation>Téléchargement de la mise à jour...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>Updater</name>
    <message>
        <source>Verifying update...</source>
        <translation>Vérification de la mise à jour...</translation>
    </message>
</context>
<context>
    <name>WallpaperListItemWidget</name>
    <message>
        <source>Select scene</source>
        <translation>Sélectionner la scène</translation>
    </message>
    <message>
        <source>The scene will be removed, but you can always reinstall it</source>
        <translation>La scène sera supprimée, mais vous pourrez toujours la réinstaller</translation>
    </message>
    <message>
        <source>Download and install scene</source>
        <translation>Télécharger et installer la scène</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installer</translation>
    </message>
    <message>
        <source>Scene settings</source>
        <translation>Paramètres de la scène</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
</context>
</TS>
