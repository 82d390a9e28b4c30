#pragma once

#include "DesktopTypes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class DesktopConnection;

// What the X server knows: the monitors' power (DPMS), its own screen saver
// (MIT-SCREEN-SAVER), display changes (RandR's events and the monitor list)
// and whether the active window of another program is full screen
// (_NET_ACTIVE_WINDOW, _NET_WM_STATE, _NET_WM_PID). One connection of its
// own, asked from one thread, which also waits for its events.
class X11StateWatcher
{
public:
    X11StateWatcher();
    ~X11StateWatcher();
    X11StateWatcher(const X11StateWatcher&) = delete;
    X11StateWatcher& operator=(const X11StateWatcher&) = delete;

    // Connects to the named display ("": the one of DISPLAY); false, with the
    // reason, without one.
    bool Start(const std::string& displayName, std::string* reason);

    // After Start: the connection, readable when the server sent events; -1
    // when display changes are not watched (no RandR).
    int EventFd() const { return m_EventFd; }
    // Takes the server's events; true when the monitors (a display added,
    // removed, moved or resized) differ from the last reading. They are read
    // after a RandR event, and when look is set (monitors that clients set
    // raise no event). False when display changes are not watched.
    bool DisplaysChanged(bool look);

    // Empty when the server has no DPMS or it is switched off.
    std::optional<bool> IsMonitorOn();
    bool IsServerScreensaverOn();
    bool IsOtherFullscreenWindowActive();

private:
    // Selects RandR's events and reads the monitors; false without RandR.
    bool WatchDisplays();

    std::unique_ptr<DesktopConnection> m_Connection;
    bool m_HasDpms = false;
    int m_EventFd = -1;
    std::vector<DesktopMonitor> m_Monitors;
};
