// The dump a process writes of itself through a child: the child gets a
// bounded time, and one that runs out of it is killed without leaving a file.

#include "CrashTestSupport.h"
#include "ForkedDumpWriter.h"
#include "MinidumpFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include <ucontext.h>
#include <unistd.h>

using namespace CrashTest;

namespace
{
CrashContext RequestedHere()
{
    ucontext_t context;
    getcontext(&context);
    CrashContext crash;
    crash.pid = getpid();
    crash.tid = gettid();
    crash.exceptionCode = Minidump::kDumpRequested;
    crash.registers = ThreadRegisters::FromSignalContext(context);
    return crash;
}

// The processes, zombies too, whose parent is this one.
std::set<pid_t> Children()
{
    std::set<pid_t> children;
    for (const auto& entry : std::filesystem::directory_iterator("/proc"))
    {
        const pid_t pid = static_cast<pid_t>(atoi(entry.path().filename().c_str()));
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (pid <= 0 || !std::getline(stat, line) || line.rfind(')') == std::string::npos)
            continue;
        char state = 0;
        int parent = 0;
        if (sscanf(line.c_str() + line.rfind(')') + 1, " %c %d", &state, &parent) == 2 && parent == getpid())
            children.insert(pid);
    }
    return children;
}
}

TEST(ForkedDumpWriter, ChildOutOfTimeIsKilledAndLeavesNoFile)
{
    Environment environment;
    const CrashContext crash = RequestedHere();
    const std::set<pid_t> childrenBefore = Children();
    for (const bool fromSignalHandler : {true, false})
    {
        SCOPED_TRACE(fromSignalHandler);
        EXPECT_FALSE(ForkedDumpWriter(environment.CrashFolder(), 0).Write(crash, fromSignalHandler));
        EXPECT_TRUE(environment.Dumps().empty());
        // Children of earlier tests may end meanwhile; none may be added.
        const std::set<pid_t> children = Children();
        EXPECT_TRUE(std::includes(childrenBefore.begin(), childrenBefore.end(), children.begin(), children.end()))
            << "the child is gone and reaped";
    }

    // Given the time, the same child writes the dump of this very process.
    EXPECT_TRUE(ForkedDumpWriter(environment.CrashFolder(), 30000).Write(crash, true));
    const std::vector<std::string> dumps = environment.Dumps();
    ASSERT_EQ(1u, dumps.size());
    const MinidumpReader reader(ReadFile(dumps[0]));
    EXPECT_EQ(Minidump::kDumpRequested, reader.ExceptionRecord().code);
    EXPECT_EQ(static_cast<uint32_t>(gettid()), reader.Threads().at(0).threadId);
}
