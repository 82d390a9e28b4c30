#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DesktopConnection;
class DisplayChangeWatcher;

// What the X server knows: the monitors' power (DPMS), its own screen saver
// (MIT-SCREEN-SAVER), display changes (the desktop layer's RandR watcher) and
// whether the active window of another program is full screen
// (_NET_ACTIVE_WINDOW, _NET_WM_STATE, _NET_WM_PID). Asked from one thread.
class X11StateWatcher
{
public:
    // onDisplayChange runs on a thread of the display watcher.
    explicit X11StateWatcher(std::function<void()> onDisplayChange);
    ~X11StateWatcher();
    X11StateWatcher(const X11StateWatcher&) = delete;
    X11StateWatcher& operator=(const X11StateWatcher&) = delete;

    // Connects to the named display ("": the one of DISPLAY); false, with the
    // reason, without one.
    bool Start(const std::string& displayName, std::string* reason);
    // After Start: display changes reach the callback from now on (not when
    // the server has no RandR). A connection and a thread of their own.
    void WatchDisplayChanges();

    // Empty when the server has no DPMS or it is switched off.
    std::optional<bool> IsMonitorOn();
    bool IsServerScreensaverOn();
    bool IsOtherFullscreenWindowActive();

private:
    std::function<void()> m_OnDisplayChange;
    std::unique_ptr<DesktopConnection> m_Connection;
    std::unique_ptr<DisplayChangeWatcher> m_DisplayWatcher;
    std::string m_DisplayName;
    bool m_HasDpms = false;
};
