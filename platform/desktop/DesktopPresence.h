#pragma once

// Whether the session has a desktop that wallpapers can be placed on: by
// default, whether an X display opens and has a wallpaper parent
// (WallpaperParent). Start-up asks it to choose between the full program and
// a screen saver alone; the wallpaper containers never ask it. Tests replace
// the source to start the program as on a desktop without one. Thread-safe.
class DesktopPresence
{
public:
    using Source = bool (*)();

    // The current source's answer.
    static bool WallpaperParentExists();
    // Replaces the source; null brings back the system's.
    static void Replace(Source source);

private:
    static bool SystemSource();
};
