#include "ForkedDumpWriter.h"

#include "CrashDumpFolder.h"
#include "MinidumpWriter.h"

#include <cerrno>
#include <csignal>
#include <ctime>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

// How the child is made. Outside a crash it is an ordinary fork, which takes
// the allocator's locks first so that the child finds them in order. A signal
// handler must not: the crashed thread may hold one of those locks, and fork
// would then wait for it for ever. There the child is cloned without any of
// the library's fork handling, on a stack of its own (the handler may run on
// a small alternate stack), and simply uses the copy of the memory it gets.
// Should an allocator or other lock be held in that copy by a thread that is
// gone in the child, or the heap be broken by the crash, the child hangs or
// fails; the parent never does, since it only makes system calls and kills
// the child when its time is up. The child resets the signal handlers first,
// so that a fault of its own ends it instead of running the crash handling
// again.

namespace
{
constexpr size_t kChildStackSize = 1024 * 1024;

struct ChildTask
{
    const CrashContext* crash;
    const std::string* dumpFolder;
    // The parent's end and the child's end of a connection: the parent sends
    // a byte once it lets the child trace it, the child answers with a byte,
    // 1 when the dump was written.
    int parentEnd;
    int childEnd;
};

void ResetSignals()
{
    struct sigaction standard = {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    for (int signal = 1; signal < NSIG; ++signal)
        sigaction(signal, &standard, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

void WriteAll(int fd, const void* data, size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0)
    {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
}

int RunChild(void* argument)
{
    const ChildTask& task = *static_cast<const ChildTask*>(argument);
    ResetSignals();
    // With one end each, either side sees the other go.
    close(task.parentEnd);
    char start = 0;
    ssize_t got;
    do
        got = read(task.childEnd, &start, 1);
    while (got < 0 && errno == EINTR);
    if (got != 1)
        _exit(1); // the parent has gone
    std::string error;
    const char written = MinidumpWriter(*task.crash).WriteTo(*task.dumpFolder + "/" + NewCrashDumpName(), error);
    if (!written)
    {
        const std::string message = "The crash dump could not be written: " + error + "\n";
        WriteAll(STDERR_FILENO, message.data(), message.size());
    }
    WriteAll(task.childEnd, &written, 1);
    _exit(0);
}

pid_t CloneChild(ChildTask& task)
{
    void* stack = mmap(nullptr, kChildStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK,
                       -1, 0);
    if (stack == MAP_FAILED)
        return -1;
    // Without CLONE_VM the child works on its own copy of the stack.
    const pid_t pid = clone(&RunChild, static_cast<char*>(stack) + kChildStackSize, SIGCHLD, &task);
    munmap(stack, kChildStackSize);
    return pid;
}

pid_t ForkChild(ChildTask& task)
{
    const pid_t pid = fork();
    if (pid == 0)
        RunChild(&task);
    return pid;
}

long MonotonicMs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

// Whether the child reports a written dump within timeoutMs.
bool WaitForResult(int resultFd, int timeoutMs)
{
    const long deadline = MonotonicMs() + timeoutMs;
    pollfd entry = {resultFd, POLLIN, 0};
    for (;;)
    {
        const long left = deadline - MonotonicMs();
        const int ready = poll(&entry, 1, left > 0 ? static_cast<int>(left) : 0);
        if (ready > 0)
            break;
        if (ready == 0 || errno != EINTR)
            return false;
    }
    char result = 0;
    ssize_t got;
    do
        got = read(resultFd, &result, 1);
    while (got < 0 && errno == EINTR);
    return got == 1 && result == 1;
}
}

ForkedDumpWriter::ForkedDumpWriter(const std::string& dumpFolder, int timeoutMs)
    : m_dumpFolder(dumpFolder)
    , m_timeoutMs(timeoutMs)
{
}

bool ForkedDumpWriter::Write(const CrashContext& crash, bool fromSignalHandler) const
{
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return false;
    ChildTask task = {&crash, &m_dumpFolder, ends[0], ends[1]};
    const pid_t pid = fromSignalHandler ? CloneChild(task) : ForkChild(task);
    close(task.childEnd);
    bool written = false;
    if (pid > 0)
    {
        // Yama lets a process trace only its descendants unless the traced
        // process names its tracer; the child starts once it is named.
        prctl(PR_SET_PTRACER, static_cast<unsigned long>(pid), 0, 0, 0);
        const char go = 1;
        // A child that has gone already must not end this process by SIGPIPE.
        if (send(task.parentEnd, &go, 1, MSG_NOSIGNAL) == 1)
            written = WaitForResult(task.parentEnd, m_timeoutMs);
        kill(pid, SIGKILL);
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR)
        {
        }
        prctl(PR_SET_PTRACER, 0, 0, 0, 0);
    }
    close(task.parentEnd);
    return written;
}
