// The main program's launch of the crash handler program, against the real
// program from the bin folder.

#include "CrashGenerationServer.h"
#include "CrashHandlerLauncher.h"
#include "CrashTestSupport.h"
#include "RecordingListener.h"
#include "RunningChildren.h"

#include <gtest/gtest.h>

#include <QSettings>

using namespace CrashTest;

namespace
{
std::string HandlerProgram()
{
    return TestPaths::BinDir() + "/LumerantCrashHandler";
}

// The handler's log goes to the working folder. The handler reads its
// settings below XDG_CONFIG_HOME, which this process's QSettings read only once.
// The running children of this process that run the crash handler program.
size_t HandlersRunning()
{
    size_t count = 0;
    for (const RunningChild& child : RunningChildren())
        count += child.program == HandlerProgram() ? 1 : 0;
    return count;
}

void SetWorkingFolder(const Environment& environment)
{
    QSettings settings(QString::fromStdString(environment.configFolder) + "/Orvella/Lumerant.conf",
                       QSettings::IniFormat);
    settings.setValue("WorkingDir", QString::fromStdString(environment.workFolder));
}
}

TEST(CrashHandlerLauncher, StartsTheHandlerAndEndsItOnlyWhenItStartedIt)
{
    Environment environment;
    SetWorkingFolder(environment);
    CrashHandlerLauncher first(HandlerProgram(), environment.SocketPath());
    first.Start();
    ASSERT_TRUE(first.HasStartedHandler());
    EXPECT_GT(first.TimeLeftToServe().count(), 0);
    ASSERT_TRUE(first.WaitUntilServed());

    CrashHandlerLauncher second(HandlerProgram(), environment.SocketPath());
    second.Start();
    EXPECT_FALSE(second.HasStartedHandler()) << "the socket is served already";
    second.Stop();
    EXPECT_TRUE(CrashHandlerLauncher::IsServed(environment.SocketPath()));

    first.Stop();
    EXPECT_TRUE(WaitUntil([&] { return !CrashHandlerLauncher::IsServed(environment.SocketPath()); }));
    EXPECT_TRUE(WaitUntil([&] {
        return ReadFile(environment.workFolder + "/CrashHandler.log").find("[I]: Shutting down.") != std::string::npos;
    })) << ReadFile(environment.workFolder + "/CrashHandler.log");
}

TEST(CrashHandlerLauncher, ServedSocketOrMissingProgramStartsNothing)
{
    Environment environment;
    CrashHandlerLauncher missing(environment.workFolder + "/NoSuchProgram", environment.SocketPath());
    const auto started = std::chrono::steady_clock::now();
    missing.Start();
    EXPECT_FALSE(missing.HasStartedHandler());
    EXPECT_EQ(missing.TimeLeftToServe().count(), 0);
    EXPECT_FALSE(missing.WaitUntilServed());
    EXPECT_LT(std::chrono::steady_clock::now() - started, CrashHandlerLauncher::kStartWait) << "no wait";

    RecordingListener listener;
    CrashGenerationServer other(environment.SocketPath(), environment.CrashFolder(), listener);
    ASSERT_TRUE(other.Start());
    CrashHandlerLauncher launcher(HandlerProgram(), environment.SocketPath());
    launcher.Start();
    EXPECT_FALSE(launcher.HasStartedHandler());
    launcher.Stop();
    EXPECT_EQ(0, listener.Quits());
}

// Start-up does not wait for the handler; a program that ends before the
// handler serves its socket still takes it along.
TEST(CrashHandlerLauncher, AHandlerStoppedWhileStartingEndsToo)
{
    Environment environment;
    SetWorkingFolder(environment);
    CrashHandlerLauncher launcher(HandlerProgram(), environment.SocketPath());
    launcher.Start();
    ASSERT_TRUE(launcher.HasStartedHandler());
    ASSERT_EQ(HandlersRunning(), 1u);
    launcher.Stop();
    EXPECT_FALSE(launcher.HasStartedHandler());
    EXPECT_TRUE(WaitUntil([&] { return HandlersRunning() == 0; }));
    EXPECT_FALSE(CrashHandlerLauncher::IsServed(environment.SocketPath()));
}
