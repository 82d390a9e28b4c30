// The dump a process writes of itself through a child: the child gets a
// bounded time, and one that runs out of it is killed without leaving a file.

#include "CrashTestSupport.h"
#include "ForkedDumpWriter.h"
#include "MinidumpFormat.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <sys/wait.h>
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
}

TEST(ForkedDumpWriter, ChildOutOfTimeIsKilledAndLeavesNoFile)
{
    Environment environment;
    const CrashContext crash = RequestedHere();
    for (const bool fromSignalHandler : {true, false})
    {
        SCOPED_TRACE(fromSignalHandler);
        EXPECT_FALSE(ForkedDumpWriter(environment.CrashFolder(), 0).Write(crash, fromSignalHandler));
        EXPECT_TRUE(environment.Dumps().empty());
        errno = 0;
        EXPECT_EQ(-1, waitpid(-1, nullptr, WNOHANG));
        EXPECT_EQ(ECHILD, errno) << "the child is gone and reaped";
    }

    // Given the time, the same child writes the dump of this very process.
    EXPECT_TRUE(ForkedDumpWriter(environment.CrashFolder(), 30000).Write(crash, true));
    const std::vector<std::string> dumps = environment.Dumps();
    ASSERT_EQ(1u, dumps.size());
    const MinidumpReader reader(ReadFile(dumps[0]));
    EXPECT_EQ(Minidump::kDumpRequested, reader.ExceptionRecord().code);
    EXPECT_EQ(static_cast<uint32_t>(gettid()), reader.Threads().at(0).threadId);
}
