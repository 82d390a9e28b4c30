#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One display of the process-wide display-window list: the native window it
// last adopted and whether the display is shown.
struct CDisplayWindowEntry
{
    unsigned long heldWindow = 0;
    bool active = false;
};

// The per-display window pairs that outlive the scene hosts; which of each
// pair is in use follows the list's mode.
class CDisplayWindowList
{
public:
    // Grows the list to at least n entries.
    void Resize(size_t n);
    void SetScreensaverMode(bool screensaverMode);
    void SetActive(size_t index, bool active);

    std::vector<CDisplayWindowEntry> entries;
    bool m_ScreensaverMode = false;
};

class WMWindow
{
public:
    // The process-wide display-window list, created empty (wallpaper mode) on first use.
    static CDisplayWindowList* Instance();
};
