#pragma once

#include "DesktopTypes.h"

#include "ConnectionEventThread.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class DesktopConnection;

// Calls back when the monitors change (a display added, removed, moved or
// resized): on RandR's screen, CRTC and output events, and on a change of
// the monitor list found by looking every second (monitors set by clients
// raise no event). Own connection and thread; the callback runs on that
// thread.
class DisplayChangeWatcher
{
public:
    explicit DisplayChangeWatcher(std::function<void()> callback);
    ~DisplayChangeWatcher();
    DisplayChangeWatcher(const DisplayChangeWatcher&) = delete;
    DisplayChangeWatcher& operator=(const DisplayChangeWatcher&) = delete;

    // False when the display or RandR is missing.
    bool Start(const std::string& displayName = std::string());
    void Stop();

private:
    // Takes the connection's events and calls back when the monitors changed.
    void HandleEvents();
    // Reads the monitors; true when they differ from the last reading.
    bool MonitorsChanged();

    std::function<void()> m_Callback;
    std::unique_ptr<DesktopConnection> m_Connection;
    std::vector<DesktopMonitor> m_Monitors;
    int m_RandrEventBase = 0;
    ConnectionEventThread m_Thread;
};
