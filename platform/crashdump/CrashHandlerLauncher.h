#pragma once

#include "ChildProcess.h"

#include <chrono>
#include <string>

// Starts the crash handler program unless somebody serves the crash-dump
// socket already, and ends it again only when it started it. Nobody waits
// for a handler to come up: the crash-report client registers with it once
// it serves its socket (ExceptionHandler), and until then writes its own dumps.
class CrashHandlerLauncher
{
public:
    // How long a started handler has to serve its socket, and how often WaitUntilServed looks.
    static constexpr std::chrono::milliseconds kStartWait{3000};
    static constexpr std::chrono::milliseconds kPollInterval{10};

    CrashHandlerLauncher(const std::string& program, const std::string& socketPath);

    // Returns at once. Starts the program (no arguments) unless the socket is
    // served or the program is missing. Failures are not reported: crash
    // reporting then has no handler.
    void Start();
    // Waits until the socket is served, at most until kStartWait after Start;
    // whether it is served.
    bool WaitUntilServed() const;
    // What is left of kStartWait for a handler Start started; zero when it started none.
    std::chrono::milliseconds TimeLeftToServe() const;
    // Asks a handler that Start started to end: over its socket once it
    // serves it, else, still starting, by ending its process. Nothing otherwise.
    void Stop();
    bool HasStartedHandler() const { return m_process.IsRunning(); }

    // Whether a crash handler of this user accepts connections at socketPath.
    static bool IsServed(const std::string& socketPath);

private:
    const std::string m_program;
    const std::string m_socketPath;
    ChildProcess m_process;
    std::chrono::steady_clock::time_point m_startedAt;
};
