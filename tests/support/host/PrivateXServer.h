#pragma once

#include <DisplayInfo.h>

#include <string>
#include <vector>

#include <sys/types.h>

// An X server of the test's own (Xvfb, with RandR), for tests that change the
// monitors: the shared server of parallel tests stays as it is.
class PrivateXServer
{
public:
    PrivateXServer() = default;
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // Starts a 1280x720 server on a free display number, with RandR unless
    // the test needs a server without it.
    bool Start(bool withRandr = true);
    // ":N".
    const std::string& Name() const { return m_Name; }

    // Replaces the monitors RandR lists by these rectangles, in this order.
    static bool SetMonitors(const std::string& displayName, const std::vector<DisplayRect>& rects);

private:
    pid_t m_Pid = -1;
    std::string m_Name;
};

// Whether this process runs a test on a private server (see RunOnPrivateServer).
bool OnPrivateServer();
// Runs the current test again in a child process whose $DISPLAY is a private
// server with these monitors; the child's part answers OnPrivateServer() with
// true. A failure of the child fails the test here, with the child's output.
void RunOnPrivateServer(const std::vector<DisplayRect>& monitors);
