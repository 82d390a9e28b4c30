#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A client of the test's own on an X server that plays the desktop's other
// programs around the program under test: a notification area, a window
// below the program's, the user's pointer, and a watcher of the root
// window. Kept out of the tests' files, whose Qt names X's macros would break.
class DesktopProbe
{
public:
    // What the root window saw: its own exposures and its children's map changes.
    struct RootEvent
    {
        enum Type
        {
            Exposed,
            ChildMapped,
            ChildUnmapped,
            ChildDestroyed,
        } type;
        unsigned long window;
        int x, y, width, height;
    };

    explicit DesktopProbe(const std::string& displayName);
    ~DesktopProbe();
    DesktopProbe(const DesktopProbe&) = delete;
    DesktopProbe& operator=(const DesktopProbe&) = delete;

    bool IsOpen() const { return m_Display != nullptr; }

    // Owns the system tray's selection as a notification area does: tray
    // icons then ask this client to dock their windows.
    bool ActAsTray();
    // How many windows have asked the tray to dock them so far.
    int DockRequests();

    // Maps a window of this colour (0xRRGGBB) over the whole screen.
    void CoverScreen(uint32_t colour);
    // Moves the pointer (through XTest), as the user does.
    void MovePointer(int x, int y);

    // The mapped children of the root window that cover the whole screen,
    // from the bottom to the top.
    std::vector<unsigned long> ScreenCoveringWindows();

    // Starts recording the root window's events.
    void WatchRoot();
    // The root's events recorded since WatchRoot, in order.
    const std::vector<RootEvent>& RootEvents();

private:
    void ReadEvents();

    struct _XDisplay* m_Display = nullptr;
    unsigned long m_TrayAtom = 0;
    int m_DockRequests = 0;
    std::vector<RootEvent> m_RootEvents;
};
