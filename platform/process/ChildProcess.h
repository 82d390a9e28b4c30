#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

// One started program. It is started straight from its path with an argument
// vector, never through a shell, with this process's environment, only the
// standard streams inherited and default signal handling.
class ChildProcess
{
public:
    ChildProcess() = default;
    // A started process that nobody waited for is released (see Release).
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts program (a path, relative ones taken from our current folder)
    // with the arguments after it, in workingFolder (empty: ours). False when
    // it could not be started; Error() then tells why.
    bool Start(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& workingFolder);
    // errno of the failed start; 0 after a successful one.
    int Error() const { return m_error; }
    bool IsRunning() const { return m_pid > 0; }
    // The process id while it runs (not waited for nor released); else 0.
    pid_t Pid() const { return m_pid; }
    // Waits without a time limit; the exit code, 128 + the signal when a
    // signal ended it, -1 when nothing was started.
    int Wait();
    // Leaves the process to run on its own; it is reaped in the background
    // when it ends, so it leaves no zombie behind.
    void Release();

private:
    pid_t m_pid = 0;
    int m_error = 0;
};
