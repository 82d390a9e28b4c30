#pragma once

#include "ChildProcess.h"

#include <chrono>
#include <string>

// Starts the crash handler program unless somebody serves the crash-dump
// socket already, and ends it again only when it started it.
class CrashHandlerLauncher
{
public:
    // How long Start waits for a started handler to serve its socket, and how often it looks.
    static constexpr std::chrono::milliseconds kStartWait{3000};
    static constexpr std::chrono::milliseconds kPollInterval{100};

    CrashHandlerLauncher(const std::string& program, const std::string& socketPath);

    // Returns at once when the socket is served or the program is missing;
    // otherwise starts the program (no arguments) and waits until it serves
    // the socket or kStartWait has passed. Failures are not reported: crash
    // reporting then has no handler.
    void Start();
    // Asks a handler that Start started to end; nothing otherwise.
    void Stop();
    bool HasStartedHandler() const { return m_process.IsRunning(); }

    // Whether a crash handler of this user accepts connections at socketPath.
    static bool IsServed(const std::string& socketPath);

private:
    const std::string m_program;
    const std::string m_socketPath;
    ChildProcess m_process;
};
