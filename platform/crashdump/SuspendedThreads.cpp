#include "SuspendedThreads.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <dirent.h>
#include <sys/ptrace.h>
#include <sys/wait.h>

SuspendedThreads::SuspendedThreads(pid_t pid, pid_t except)
{
    for (pid_t tid : ListThreads(pid))
    {
        ThreadRegisters registers;
        if (tid != except && Suspend(tid, registers))
            m_threads.push_back({tid, registers});
    }
}

SuspendedThreads::~SuspendedThreads()
{
    for (pid_t tid : m_attached)
        ptrace(PTRACE_DETACH, tid, nullptr, nullptr);
}

std::vector<pid_t> SuspendedThreads::ListThreads(pid_t pid)
{
    std::vector<pid_t> threads;
    const std::string folder = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return threads;
    while (const dirent* entry = readdir(dir))
    {
        char* end = nullptr;
        const long tid = strtol(entry->d_name, &end, 10);
        if (tid > 0 && end && *end == '\0')
            threads.push_back(static_cast<pid_t>(tid));
    }
    closedir(dir);
    return threads;
}

bool SuspendedThreads::Suspend(pid_t tid, ThreadRegisters& registers)
{
    if (ptrace(PTRACE_SEIZE, tid, nullptr, nullptr) != 0)
        return false;
    m_attached.push_back(tid);
    if (ptrace(PTRACE_INTERRUPT, tid, nullptr, nullptr) != 0)
        return false;
    int status = 0;
    pid_t waited;
    do
        waited = waitpid(tid, &status, __WALL);
    while (waited < 0 && errno == EINTR);
    if (waited != tid || !WIFSTOPPED(status))
        return false;
    memset(&registers, 0, sizeof(registers));
    return ptrace(PTRACE_GETREGS, tid, nullptr, &registers.regs) == 0 &&
           ptrace(PTRACE_GETFPREGS, tid, nullptr, &registers.fpregs) == 0;
}
