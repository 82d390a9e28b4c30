#pragma once

#include "DesktopConnection.h"
#include "DesktopTypes.h"

#include <mutex>

// The window that wallpaper containers are made children of. Where a window
// manager runs (_NET_SUPPORTING_WM_CHECK), a window of our own of type
// _NET_WM_WINDOW_TYPE_DESKTOP, kept below all others on every workspace and
// spanning the virtual screen; on a bare server (Xvfb), the root window.
// Without an X display there is none ("Program Manager missing").
class WallpaperParent
{
public:
    explicit WallpaperParent(DesktopConnection& connection = DesktopConnection::Process());
    // Destroys the desktop window when this object made one.
    ~WallpaperParent();
    WallpaperParent(const WallpaperParent&) = delete;
    WallpaperParent& operator=(const WallpaperParent&) = delete;

    // The process's wallpaper parent (over the process connection).
    static WallpaperParent& Process();

    // Finds (and where needed creates) the parent once and answers the cached
    // window; 0 without a display. Thread-safe.
    DesktopWindowId Find();
    // The cached window, 0 when not found (yet). Thread-safe.
    DesktopWindowId Cached() const;
    // Drops the cached window so that the next Find looks again (session
    // lock); a desktop window of ours is kept and found again.
    void Forget();
    // Whether the parent is the root window (no window manager).
    bool IsRoot() const;
    // Keeps the desktop window at the size of the virtual screen after a
    // display change; nothing for the root window.
    void UpdateSize();
    // Asks the desktop to repaint (what the wallpaper shows where no display
    // window is).
    void Refresh();
    // The bounding box of all monitors (the root window's size).
    DesktopRect VirtualScreen();

private:
    DesktopWindowId CreateDesktopWindow(const DesktopConnection::Locked& locked);
    bool WindowManagerRuns(const DesktopConnection::Locked& locked);

    DesktopConnection& m_Connection;
    mutable std::mutex m_Mutex;
    DesktopWindowId m_Parent = 0;
    DesktopWindowId m_DesktopWindow = 0;
};
