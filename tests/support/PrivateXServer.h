#pragma once

#include <string>

#include <sys/types.h>

// An X server of the test's own (Xvfb on a display number the server picks),
// for tests that change the server's monitors, root properties or settings,
// or that count every window on it: the shared server of a test run is used
// by other tests at the same time.
class PrivateXServer
{
public:
    // geometry as "WIDTHxHEIGHTxDEPTH".
    explicit PrivateXServer(std::string geometry = "1280x720x24");
    // Ends the server.
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // Starts the server and waits until it accepts connections; with RandR
    // unless the test needs a server without it.
    bool Start(bool withRandr = true);
    // ":N", empty until the server started.
    const std::string& Name() const { return m_Name; }

private:
    const std::string m_Geometry;
    pid_t m_Pid = -1;
    std::string m_Name;
};
