#pragma once

#include "ThreadRegisters.h"

#include <vector>

#include <sys/types.h>

// Stops the threads of a process (all but one) through ptrace and keeps their
// registers; lets them go again when it ends. A thread that cannot be stopped
// (it has just ended, or tracing is not allowed) is left out.
class SuspendedThreads
{
public:
    struct Thread
    {
        pid_t tid;
        ThreadRegisters registers;
    };

    SuspendedThreads(pid_t pid, pid_t except);
    ~SuspendedThreads();
    SuspendedThreads(const SuspendedThreads&) = delete;
    SuspendedThreads& operator=(const SuspendedThreads&) = delete;

    const std::vector<Thread>& Threads() const { return m_threads; }

    // The thread ids of a process, in the order the system lists them.
    static std::vector<pid_t> ListThreads(pid_t pid);

private:
    bool Suspend(pid_t tid, ThreadRegisters& registers);

    std::vector<pid_t> m_attached;
    std::vector<Thread> m_threads;
};
