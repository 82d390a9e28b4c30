#pragma once

#include "DesktopConnection.h"

#include <atomic>
#include <cstdint>

// The X server's own screen saver (MIT-SCREEN-SAVER and the core screen-saver
// settings) and the process-wide "screen saver running" flag.
class ScreenSaverState
{
public:
    explicit ScreenSaverState(DesktopConnection& connection = DesktopConnection::Process());

    // Milliseconds since the last user input; 0 when the extension is missing.
    uint64_t IdleMilliseconds();
    // Whether the server's screen saver is on (blanked) now.
    bool SystemSaverActive();
    // Whether the server's screen saver starts after a timeout.
    bool SystemSaverEnabled();
    // Switches the server's timeout off (keeping the old value to restore it) or back on.
    bool SetSystemSaverEnabled(bool enabled);
    // Keeps the server's screen saver (and DPMS blanking) from starting while suspended.
    bool Suspend(bool suspend);

    // "Screen saver running": set while our screen-saver mode is on; also
    // suspends the server's own saver meanwhile.
    void SetRunning(bool running);
    static bool IsRunning() { return s_Running; }

private:
    DesktopConnection& m_Connection;
    static std::atomic<bool> s_Running;
    // The timeout before SetSystemSaverEnabled (false) switched it off; -1 none kept.
    static std::atomic<int> s_SavedTimeout;
};
