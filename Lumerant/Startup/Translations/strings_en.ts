<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>AdvancedSettingsDialog</name>
    <message>
        <source>Advanced Settings</source>
        <translation>Advanced Settings</translation>
    </message>
    <message>
        <source>Release channel:</source>
        <translation>Release channel:</translation>
    </message>
    <message>
        <source>Logging level:</source>
        <translation>Logging level:</translation>
    </message>
    <message>
        <source>error</source>
        <translation>error</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>warning</translation>
    </message>
    <message>
        <source>info</source>
        <translation>info</translation>
    </message>
    <message>
        <source>debug</source>
        <translation>debug</translation>
    </message>
    <message>
        <source>Clear log on startup</source>
        <translation>Clear log on startup</translation>
    </message>
    <message>
        <source>Enable analytics</source>
        <translation>Enable analytics</translation>
    </message>
    <message>
        <source>Show FPS</source>
        <translation>Show FPS</translation>
    </message>
    <message>
        <source>Open Inapps Folder</source>
        <translation>Open Inapps Folder</translation>
    </message>
    <message>
        <source>Open App Folder</source>
        <translation>Open App Folder</translation>
    </message>
    <message>
        <source>Send Diagnostic Data</source>
        <translation>Send Diagnostic Data</translation>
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
        <translation>Graphics quality:</translation>
    </message>
    <message>
        <source>High-resolution textures</source>
        <translation>High-resolution textures</translation>
    </message>
    <message>
        <source>Star brightness:</source>
        <translation>Star brightness:</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation>Zoom:</translation>
    </message>
    <message>
        <source>Rotation speed:</source>
        <translation>Rotation speed:</translation>
    </message>
    <message>
        <source>Font scale:</source>
        <translation>Font scale:</translation>
    </message>
    <message>
        <source>View options:</source>
        <translation>View options:</translation>
    </message>
    <message>
        <source>Map symbols</source>
        <translation>Map symbols</translation>
    </message>
    <message>
        <source>Star names</source>
        <translation>Star names</translation>
    </message>
    <message>
        <source>Celestial grid</source>
        <translation>Celestial grid</translation>
    </message>
    <message>
        <source>Planets</source>
        <translation>Planets</translation>
    </message>
    <message>
        <source>Names</source>
        <translation>Names</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Size:</translation>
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
        <translation>Boundaries</translation>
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
        <translation>Traditional</translation>
    </message>
    <message>
        <source>Lens flares</source>
        <translation>Lens flares</translation>
    </message>
    <message>
        <source>Lens flares brightness:</source>
        <translation>Lens flares brightness:</translation>
    </message>
    <message>
        <source>Sounds in wallpaper mode:</source>
        <translation>Sounds in wallpaper mode:</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Music</translation>
    </message>
    <message>
        <source>Sounds in screen saver mode:</source>
        <translation>Sounds in screen saver mode:</translation>
    </message>
</context>
<context>
    <name>DefaultSettings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Sounds in wallpaper mode:</source>
        <translation>Sounds in wallpaper mode:</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Music</translation>
    </message>
    <message>
        <source>Ambient</source>
        <translation>Ambient</translation>
    </message>
    <message>
        <source>Sounds in screen saver mode:</source>
        <translation>Sounds in screen saver mode:</translation>
    </message>
    <message>
        <source>You can adjust the music and sounds volume in the app&apos;s Preferences.</source>
        <translation>You can adjust the music and sounds volume in the app&apos;s Preferences.</translation>
    </message>
</context>
<context>
    <name>LMApplication</name>
    <message>
        <source>A new version of Lumerant is available. Click here to install it.</source>
        <translation>A new version of Lumerant is available. Click here to install it.</translation>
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
        <translation>View options:</translation>
    </message>
    <message>
        <source>Caustic</source>
        <translation>Caustic</translation>
    </message>
    <message>
        <source>Sounds in wallpaper mode:</source>
        <translation>Sounds in wallpaper mode:</translation>
    </message>
    <message>
        <source>Ambient</source>
        <translation>Ambient</translation>
    </message>
    <message>
        <source>Splashes</source>
        <translation>Splashes</translation>
    </message>
    <message>
        <source>Water Drops</source>
        <translation>Water Drops</translation>
    </message>
    <message>
        <source>Sounds in screen saver mode:</source>
        <translation>Sounds in screen saver mode:</translation>
    </message>
    <message>
        <source>You can adjust the music and sounds volume in the app&apos;s Preferences.</source>
        <translation>You can adjust the music and sounds volume in the app&apos;s Preferences.</translation>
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
        <translation>View options:</translation>
    </message>
    <message>
        <source>Dragonflies</source>
        <translation>Dragonflies</translation>
    </message>
    <message>
        <source>Sounds in wallpaper mode:</source>
        <translation>Sounds in wallpaper mode:</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Music</translation>
    </message>
    <message>
        <source>Ambient</source>
        <translation>Ambient</translation>
    </message>
    <message>
        <source>Splashes</source>
        <translation>Splashes</translation>
    </message>
    <message>
        <source>Water Drops</source>
        <translation>Water Drops</translation>
    </message>
    <message>
        <source>Sounds in screen saver mode:</source>
        <translation>Sounds in screen saver mode:</translation>
    </message>
    <message>
        <source>You can adjust the music and sounds volume in the app&apos;s Preferences.</source>
        <translation>You can adjust the music and sounds volume in the app&apos;s Preferences.</translation>
    </message>
</context>
<context>
    <name>Lumerant</name>
    <message>
        <source>%1 hour</source>
        <translation>%1 hour</translation>
    </message>
    <message>
        <source>%1 hours</source>
        <translation>%1 hours</translation>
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
        <translation>%1 second</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 seconds</translation>
    </message>
    <message>
        <source>Calculating...</source>
        <translation>Calculating...</translation>
    </message>
    <message>
        <source>less than a minute</source>
        <translation>less than a minute</translation>
    </message>
    <message>
        <source>%1 MB of %2 MB - %3</source>
        <translation>%1 MB of %2 MB - %3</translation>
    </message>
    <message>
        <source>You can manage Lumerant by clicking its icon in the notification area.</source>
        <translation>You can manage Lumerant by clicking its icon in the notification area.</translation>
    </message>
    <message>
        <source>The scene has not yet been installed.</source>
        <translation>The scene has not yet been installed.</translation>
    </message>
    <message>
        <source>Install now?</source>
        <translation>Install now?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Loading...</translation>
    </message>
    <message>
        <source>Start screen saver</source>
        <translation>Start screen saver</translation>
    </message>
    <message>
        <source>Start selected scene</source>
        <translation>Start selected scene</translation>
    </message>
    <message>
        <source>The &quot;Screen saver only&quot; mode has been selected.</source>
        <translation>The &quot;Screen saver only&quot; mode has been selected.</translation>
    </message>
    <message>
        <source>Set up the &quot;Live wallpaper and screen saver&quot; mode?</source>
        <translation>Set up the &quot;Live wallpaper and screen saver&quot; mode?</translation>
    </message>
    <message>
        <source>Filter scene list</source>
        <translation>Filter scene list</translation>
    </message>
    <message>
        <source>Popularity</source>
        <translation>Popularity</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Release Date</source>
        <translation>Release Date</translation>
    </message>
    <message>
        <source>Downloads are off: no download server is set.</source>
        <translation>Downloads are off: no download server is set.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Stopped: %1</source>
        <translation>Stopped: %1</translation>
    </message>
    <message>
        <source>Lumerant keeps running without its window.</source>
        <translation>Lumerant keeps running without its window.</translation>
    </message>
    <message>
        <source>This desktop has no notification area: start Lumerant again to open the window.</source>
        <translation>This desktop has no notification area: start Lumerant again to open the window.</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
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
        <translation>Show list of all scenes</translation>
    </message>
    <message>
        <source>All Scenes</source>
        <translation>All Scenes</translation>
    </message>
    <message>
        <source>Select scene</source>
        <translation>Select scene</translation>
    </message>
    <message>
        <source>Sort by:</source>
        <translation>Sort by:</translation>
    </message>
    <message>
        <source>Scene order in the list</source>
        <translation>Scene order in the list</translation>
    </message>
    <message>
        <source>Scene Info</source>
        <translation>Scene Info</translation>
    </message>
    <message>
        <source>Detailed information about the selected scene</source>
        <translation>Detailed information about the selected scene</translation>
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
        <translation>Size on disk:</translation>
    </message>
    <message>
        <source>0 MB</source>
        <translation>0 MB</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Download and install scene</source>
        <translation>Download and install scene</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Install</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Installing...</translation>
    </message>
    <message>
        <source>Scene settings</source>
        <translation>Scene settings</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>The scene will be removed, but you can always reinstall it</source>
        <translation>The scene will be removed, but you can always reinstall it</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>Uninstall</translation>
    </message>
    <message>
        <source>Playlists</source>
        <translation>Playlists</translation>
    </message>
    <message>
        <source>Select and edit playlists</source>
        <translation>Select and edit playlists</translation>
    </message>
    <message>
        <source>Add selected scene to playlist</source>
        <translation>Add selected scene to playlist</translation>
    </message>
    <message>
        <source>Add Selected</source>
        <translation>Add Selected</translation>
    </message>
    <message>
        <source>Add all scenes from list to playlist</source>
        <translation>Add all scenes from list to playlist</translation>
    </message>
    <message>
        <source>Add All</source>
        <translation>Add All</translation>
    </message>
    <message>
        <source>Create playlist</source>
        <translation>Create playlist</translation>
    </message>
    <message>
        <source>Delete playlist</source>
        <translation>Delete playlist</translation>
    </message>
    <message>
        <source>Move playlist up by one position</source>
        <translation>Move playlist up by one position</translation>
    </message>
    <message>
        <source>Move playlist down by one position</source>
        <translation>Move playlist down by one position</translation>
    </message>
    <message>
        <source>Scenes in playlist</source>
        <translation>Scenes in playlist</translation>
    </message>
    <message>
        <source>Remove scene from playlist</source>
        <translation>Remove scene from playlist</translation>
    </message>
    <message>
        <source>Move scene up by one position</source>
        <translation>Move scene up by one position</translation>
    </message>
    <message>
        <source>Move scene down by one position</source>
        <translation>Move scene down by one position</translation>
    </message>
    <message>
        <source>Screen Saver</source>
        <translation>Screen Saver</translation>
    </message>
    <message>
        <source>Screen saver mode settings</source>
        <translation>Screen saver mode settings</translation>
    </message>
    <message>
        <source>Start Screen Saver</source>
        <translation>Start Screen Saver</translation>
    </message>
    <message>
        <source>When &quot;wallpaper only&quot; mode is selected, the screen saver does not start automatically</source>
        <translation>When &quot;wallpaper only&quot; mode is selected, the screen saver does not start automatically</translation>
    </message>
    <message>
        <source>System screen saver will not start
while Lumerant is running.</source>
        <translation>System screen saver will not start
while Lumerant is running.</translation>
    </message>
    <message>
        <source>Keyboard shortcut:</source>
        <translation>Keyboard shortcut:</translation>
    </message>
    <message>
        <source>Start screen saver when inactive:</source>
        <translation>Start screen saver when inactive:</translation>
    </message>
    <message>
        <source>Ask for password on exit</source>
        <translation>Ask for password on exit</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>General settings and mode selection</source>
        <translation>General settings and mode selection</translation>
    </message>
    <message>
        <source>Monitor selection:</source>
        <translation>Monitor selection:</translation>
    </message>
    <message>
        <source>Operation mode:</source>
        <translation>Operation mode:</translation>
    </message>
    <message>
        <source>Live wallpaper and screen saver</source>
        <translation>Live wallpaper and screen saver</translation>
    </message>
    <message>
        <source>Live wallpaper only</source>
        <translation>Live wallpaper only</translation>
    </message>
    <message>
        <source>Screen saver only</source>
        <translation>Screen saver only</translation>
    </message>
    <message>
        <source>Graphics quality:</source>
        <translation>Graphics quality:</translation>
    </message>
    <message>
        <source>Antialiasing</source>
        <translation>Antialiasing</translation>
    </message>
    <message>
        <source>Change of camera view:</source>
        <translation>Change of camera view:</translation>
    </message>
    <message>
        <source>System load while on AC power:</source>
        <translation>System load while on AC power:</translation>
    </message>
    <message>
        <source>System load while on battery power:</source>
        <translation>System load while on battery power:</translation>
    </message>
    <message>
        <source>Change scenes:</source>
        <translation>Change scenes:</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>Show this window at startup</source>
        <translation>Show this window at startup</translation>
    </message>
    <message>
        <source>Automatically start at login</source>
        <translation>Automatically start at login</translation>
    </message>
    <message>
        <source>Version 1.0.0</source>
        <translation>Version 1.0.0</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Check for Updates</translation>
    </message>
    <message>
        <source>Install updates automatically</source>
        <translation>Install updates automatically</translation>
    </message>
    <message>
        <source>Revert to Defaults</source>
        <translation>Revert to Defaults</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>Sounds</translation>
    </message>
    <message>
        <source>General sound settings</source>
        <translation>General sound settings</translation>
    </message>
    <message>
        <source>Volume in wallpaper mode:</source>
        <translation>Volume in wallpaper mode:</translation>
    </message>
    <message>
        <source>Volume in screen saver mode:</source>
        <translation>Volume in screen saver mode:</translation>
    </message>
    <message>
        <source>You can enable or disable specific sounds or music
in the individual settings of each scene.</source>
        <translation>You can enable or disable specific sounds or music
in the individual settings of each scene.</translation>
    </message>
    <message>
        <source>Select the running scene</source>
        <translation>Select the running scene</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Loading...</translation>
    </message>
    <message>
        <source>Current scene name</source>
        <translation>Current scene name</translation>
    </message>
    <message>
        <source>Random scene switching</source>
        <translation>Random scene switching</translation>
    </message>
    <message>
        <source>Scene switching at a set interval within the list or playlist from which the scene was launched</source>
        <translation>Scene switching at a set interval within the list or playlist from which the scene was launched</translation>
    </message>
    <message>
        <source>Pause current scene</source>
        <translation>Pause current scene</translation>
    </message>
    <message>
        <source>Start selected scene</source>
        <translation>Start selected scene</translation>
    </message>
    <message>
        <source>Start next scene in a list</source>
        <translation>Start next scene in a list</translation>
    </message>
    <message>
        <source>Preview selected scene</source>
        <translation>Preview selected scene</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Quit Lumerant (Ctrl+Q)</source>
        <translation>Quit Lumerant (Ctrl+Q)</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
</context>
<context>
    <name>MarivelleSettings</name>
    <message>
        <source>Camera in wallpaper mode:</source>
        <translation>Camera in wallpaper mode:</translation>
    </message>
    <message>
        <source>Camera in screen saver mode:</source>
        <translation>Camera in screen saver mode:</translation>
    </message>
    <message>
        <source>Ocean floor detail:</source>
        <translation>Ocean floor detail:</translation>
    </message>
    <message>
        <source>Number of marivelle:</source>
        <translation>Number of marivelle:</translation>
    </message>
    <message>
        <source>Sounds in wallpaper mode:</source>
        <translation>Sounds in wallpaper mode:</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Music</translation>
    </message>
    <message>
        <source>Bubbles</source>
        <translation>Bubbles</translation>
    </message>
    <message>
        <source>Marivelle</source>
        <translation>Marivelle</translation>
    </message>
    <message>
        <source>Sounds in screen saver mode:</source>
        <translation>Sounds in screen saver mode:</translation>
    </message>
    <message>
        <source>You can adjust the music and sounds volume in the app&apos;s Preferences.</source>
        <translation>You can adjust the music and sounds volume in the app&apos;s Preferences.</translation>
    </message>
</context>
<context>
    <name>MarivelleSettingsDialog</name>
    <message>
        <source>Static</source>
        <translation>Static</translation>
    </message>
    <message>
        <source>Dynamic</source>
        <translation>Dynamic</translation>
    </message>
    <message>
        <source>High</source>
        <translation>High</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
</context>
<context>
    <name>NotificationActivator</name>
    <message>
        <source>Install</source>
        <translation>Install</translation>
    </message>
</context>
<context>
    <name>OverlayDialog</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>PellucineSettings</name>
    <message>
        <source>Time format:</source>
        <translation>Time format:</translation>
    </message>
    <message>
        <source>24-hour time</source>
        <translation>24-hour time</translation>
    </message>
    <message>
        <source>Graphics quality:</source>
        <translation>Graphics quality:</translation>
    </message>
    <message>
        <source>Advanced visual effects</source>
        <translation>Advanced visual effects</translation>
    </message>
    <message>
        <source>Clock selection:</source>
        <translation>Clock selection:</translation>
    </message>
    <message>
        <source>Flip</source>
        <translation>Flip</translation>
    </message>
    <message>
        <source>Nixie</source>
        <translation>Nixie</translation>
    </message>
    <message>
        <source>Scope</source>
        <translation>Scope</translation>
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
        <translation>Switch to next clock after:</translation>
    </message>
    <message>
        <source>Shuffle separate clock units</source>
        <translation>Shuffle separate clock units</translation>
    </message>
    <message>
        <source>Sounds in wallpaper mode:</source>
        <translation>Sounds in wallpaper mode:</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>Sounds</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Music</translation>
    </message>
    <message>
        <source>Sounds in screen saver mode:</source>
        <translation>Sounds in screen saver mode:</translation>
    </message>
    <message>
        <source>You can adjust the music and sounds volume in the app&apos;s Preferences.</source>
        <translation>You can adjust the music and sounds volume in the app&apos;s Preferences.</translation>
    </message>
</context>
<context>
    <name>PellucineSettingsDialog</name>
    <message>
        <source>15 sec</source>
        <translation>15 sec</translation>
    </message>
    <message>
        <source>30 sec</source>
        <translation>30 sec</translation>
    </message>
    <message>
        <source>45 sec</source>
        <translation>45 sec</translation>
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
        <translation>1 hour</translation>
    </message>
</context>
<context>
    <name>PlaylistController</name>
    <message>
        <source>Golden Autumn</source>
        <translation>Golden Autumn</translation>
    </message>
    <message>
        <source>Trick or Treat</source>
        <translation>Trick or Treat</translation>
    </message>
    <message>
        <source>Winter&apos;s Tale</source>
        <translation>Winter&apos;s Tale</translation>
    </message>
    <message>
        <source>White Christmas</source>
        <translation>White Christmas</translation>
    </message>
    <message>
        <source>Springtime</source>
        <translation>Springtime</translation>
    </message>
    <message>
        <source>Happy Easter</source>
        <translation>Happy Easter</translation>
    </message>
    <message>
        <source>Sunny Days</source>
        <translation>Sunny Days</translation>
    </message>
    <message>
        <source>Welcome Set</source>
        <translation>Welcome Set</translation>
    </message>
    <message>
        <source>New Playlist</source>
        <translation>New Playlist</translation>
    </message>
</context>
<context>
    <name>PlaylistEditor</name>
    <message>
        <source>This playlist is currently empty</source>
        <translation>This playlist is currently empty</translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source>All monitors (span mode)</source>
        <translation>All monitors (span mode)</translation>
    </message>
    <message>
        <source>All monitors (clone mode)</source>
        <translation>All monitors (clone mode)</translation>
    </message>
    <message>
        <source>Maximum (no FPS limit)</source>
        <translation>Maximum (no FPS limit)</translation>
    </message>
    <message>
        <source>High (60 FPS limit)</source>
        <translation>High (60 FPS limit)</translation>
    </message>
    <message>
        <source>Medium (30 FPS limit)</source>
        <translation>Medium (30 FPS limit)</translation>
    </message>
    <message>
        <source>Low (20 FPS limit)</source>
        <translation>Low (20 FPS limit)</translation>
    </message>
    <message>
        <source>Minimum (paused)</source>
        <translation>Minimum (paused)</translation>
    </message>
    <message>
        <source>On launch</source>
        <translation>On launch</translation>
    </message>
    <message>
        <source>Every 5 minutes</source>
        <translation>Every 5 minutes</translation>
    </message>
    <message>
        <source>Every 15 minutes</source>
        <translation>Every 15 minutes</translation>
    </message>
    <message>
        <source>Every 30 minutes</source>
        <translation>Every 30 minutes</translation>
    </message>
    <message>
        <source>Every hour</source>
        <translation>Every hour</translation>
    </message>
    <message>
        <source>Every 3 hours</source>
        <translation>Every 3 hours</translation>
    </message>
    <message>
        <source>Every 6 hours</source>
        <translation>Every 6 hours</translation>
    </message>
    <message>
        <source>Every 24 hours</source>
        <translation>Every 24 hours</translation>
    </message>
    <message>
        <source>Every week</source>
        <translation>Every week</translation>
    </message>
    <message>
        <source>Fade to black</source>
        <translation>Fade to black</translation>
    </message>
    <message>
        <source>Instant</source>
        <translation>Instant</translation>
    </message>
    <message>
        <source>Mixed</source>
        <translation>Mixed</translation>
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
        <translation>For %1 minutes</translation>
    </message>
    <message>
        <source>Lumerant is up to date.</source>
        <translation>Lumerant is up to date.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Can&apos;t download updates.</source>
        <translation>Can&apos;t download updates.</translation>
    </message>
    <message>
        <source>Please try again later.</source>
        <translation>Please try again later.</translation>
    </message>
    <message>
        <source>For 1 minute</source>
        <translation>For 1 minute</translation>
    </message>
    <message>
        <source>For 2 minutes</source>
        <translation>For 2 minutes</translation>
    </message>
    <message>
        <source>For 3 minutes</source>
        <translation>For 3 minutes</translation>
    </message>
    <message>
        <source>For 5 minutes</source>
        <translation>For 5 minutes</translation>
    </message>
    <message>
        <source>For 10 minutes</source>
        <translation>For 10 minutes</translation>
    </message>
    <message>
        <source>For 20 minutes</source>
        <translation>For 20 minutes</translation>
    </message>
    <message>
        <source>For 30 minutes</source>
        <translation>For 30 minutes</translation>
    </message>
    <message>
        <source>For 1 hour</source>
        <translation>For 1 hour</translation>
    </message>
    <message>
        <source>For 1 hour, 30 minutes</source>
        <translation>For 1 hour, 30 minutes</translation>
    </message>
    <message>
        <source>For 2 hours</source>
        <translation>For 2 hours</translation>
    </message>
    <message>
        <source>For 2 hours, 30 minutes</source>
        <translation>For 2 hours, 30 minutes</translation>
    </message>
    <message>
        <source>For 3 hours</source>
        <translation>For 3 hours</translation>
    </message>
    <message>
        <source>Updates are off.</source>
        <translation>Updates are off.</translation>
    </message>
    <message>
        <source>No update server is set.</source>
        <translation>No update server is set.</translation>
    </message>
</context>
<context>
    <name>PreviewWindow</name>
    <message>
        <source>Preview</source>
        <translation>Preview</translation>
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
        <translation>Download size:</translation>
    </message>
    <message>
        <source>Size on disk:</source>
        <translation>Size on disk:</translation>
    </message>
    <message>
        <source>Built-in</source>
        <translation>Built-in</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>Could not start</source>
        <translation>Could not start</translation>
    </message>
    <message>
        <source>The scene could not start. The log says why.</source>
        <translation>The scene could not start. The log says why.</translation>
    </message>
</context>
<context>
    <name>ScreensaverSettingsDialog</name>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>Uninstall</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TheChronellePhotoSelectionDialog</name>
    <message>
        <source>Photo selection</source>
        <translation>Photo selection</translation>
    </message>
    <message>
        <source>Apply a photo filter</source>
        <translation>Apply a photo filter</translation>
    </message>
    <message>
        <source>Load Photo...</source>
        <translation>Load Photo...</translation>
    </message>
    <message>
        <source>Default Picture</source>
        <translation>Default Picture</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Open image</source>
        <translation>Open image</translation>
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
        <translation>View options:</translation>
    </message>
    <message>
        <source>Sprig</source>
        <translation>Sprig</translation>
    </message>
    <message>
        <source>Leaves</source>
        <translation>Leaves</translation>
    </message>
    <message>
        <source>Pendant</source>
        <translation>Pendant</translation>
    </message>
    <message>
        <source>Your photo on the pendant:</source>
        <translation>Your photo on the pendant:</translation>
    </message>
    <message>
        <source>Select Photo...</source>
        <translation>Select Photo...</translation>
    </message>
    <message>
        <source>Color scheme:</source>
        <translation>Color scheme:</translation>
    </message>
    <message>
        <source>Sounds in wallpaper mode:</source>
        <translation>Sounds in wallpaper mode:</translation>
    </message>
    <message>
        <source>Ambient</source>
        <translation>Ambient</translation>
    </message>
    <message>
        <source>Water</source>
        <translation>Water</translation>
    </message>
    <message>
        <source>Ticking</source>
        <translation>Ticking</translation>
    </message>
    <message>
        <source>Drops</source>
        <translation>Drops</translation>
    </message>
    <message>
        <source>Sounds in screen saver mode:</source>
        <translation>Sounds in screen saver mode:</translation>
    </message>
    <message>
        <source>You can adjust the music and sounds volume in the app&apos;s Preferences.</source>
        <translation>You can adjust the music and sounds volume in the app&apos;s Preferences.</translation>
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
        <translation>Silver</translation>
    </message>
</context>
<context>
    <name>TickerandSettings</name>
    <message>
        <source>Color scheme:</source>
        <translation>Color scheme:</translation>
    </message>
    <message>
        <source>Sounds in wallpaper mode:</source>
        <translation>Sounds in wallpaper mode:</translation>
    </message>
    <message>
        <source>Ticking</source>
        <translation>Ticking</translation>
    </message>
    <message>
        <source>Chimes</source>
        <translation>Chimes</translation>
    </message>
    <message>
        <source>Sounds in screen saver mode:</source>
        <translation>Sounds in screen saver mode:</translation>
    </message>
    <message>
        <source>You can adjust the music and sounds volume in the app&apos;s Preferences.</source>
        <translation>You can adjust the music and sounds volume in the app&apos;s Preferences.</translation>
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
        <translation>Silver</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>Play wallpaper</source>
        <translation>Play wallpaper</translation>
    </message>
    <message>
        <source>Pause wallpaper</source>
        <translation>Pause wallpaper</translation>
    </message>
    <message>
        <source>Resume wallpaper</source>
        <translation>Resume wallpaper</translation>
    </message>
    <message>
        <source>Start screen saver</source>
        <translation>Start screen saver</translation>
    </message>
    <message>
        <source>Open Lumerant</source>
        <translation>Open Lumerant</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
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
        <translation>Downloading update...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Updater</name>
    <message>
        <source>Verifying update...</source>
        <translation>Verifying update...</translation>
    </message>
</context>
<context>
    <name>WallpaperListItemWidget</name>
    <message>
        <source>Select scene</source>
        <translation>Select scene</translation>
    </message>
    <message>
        <source>The scene will be removed, but you can always reinstall it</source>
        <translation>The scene will be removed, but you can always reinstall it</translation>
    </message>
    <message>
        <source>Download and install scene</source>
        <translation>Download and install scene</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Install</translation>
    </message>
    <message>
        <source>Scene settings</source>
        <translation>Scene settings</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
</context>
</TS>
