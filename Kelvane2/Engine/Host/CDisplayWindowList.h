#pragma once

#include "CDisplayWindow.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// One display of the process-wide display-window list: its wallpaper and
// screen-saver display windows, the native window it last adopted and
// whether the display is shown.
struct CDisplayWindowEntry
{
    std::unique_ptr<CDisplayWindow> wallpaperWindow;
    std::unique_ptr<CDisplayWindow> screensaverWindow;
    unsigned long heldWindow = 0;
    bool active = false;
};

// The per-display window pairs that outlive the scene hosts; which of each
// pair holds the native windows follows the list's mode. GUI thread only
// (the power manager may call EnsureContainer on the windows).
class CDisplayWindowList
{
public:
    // The process-wide list, created empty (wallpaper mode) on first use.
    static CDisplayWindowList* Instance();

    // Grows the list to at least n entries (new ones with new display windows).
    void Resize(size_t n);
    // Moves every held window into the display window of the mode and shows
    // or hides the display windows as the mode asks.
    void SetScreensaverMode(bool screensaverMode);
    // Shows (the current mode's windows) or hides the display windows of a display.
    void SetActive(size_t index, bool active);
    // The display window of the current mode of entry index (after Resize).
    CDisplayWindow& CurrentWindow(size_t index);
    // Resize (index + 1); when the entry does not hold nativeWindow yet, holds
    // it and lets the current mode's display window adopt it.
    void Attach(size_t index, unsigned long nativeWindow);
    // Lets go of a native window that is about to be destroyed: it leaves its
    // display window (back to the root, hidden) and no entry holds it any more,
    // so a new window that gets the same id is adopted again.
    void Release(unsigned long nativeWindow);

    std::vector<CDisplayWindowEntry> entries;
    bool m_ScreensaverMode = false;
};
