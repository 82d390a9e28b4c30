#include "ChildProcess.h"
#include "UpdaterTestEnvironment.h"

#include "TestPaths.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

TEST(UpdaterProgram, RunsUntilItIsToldToStopAndLogsItsLife)
{
    UpdaterTestEnvironment environment;
    const std::string program = TestPaths::BinDir() + "/LumerantUpdater";
    ASSERT_TRUE(std::filesystem::exists(program)) << "build the LumerantUpdater target first";

    for (int signal : {SIGTERM, SIGINT, SIGHUP})
    {
        SCOPED_TRACE(signal);
        const size_t runs = environment.CountInLog("Shut down.");
        ChildProcess updater;
        ASSERT_TRUE(updater.Start(program, {"-ignored"}, ""));
        // Its first check (no web server is set) is over.
        EXPECT_TRUE(UpdaterTestEnvironment::WaitFor(
            [&environment, runs] { return environment.CountInLog("No updates.") > runs; }));
        kill(updater.Pid(), signal);
        EXPECT_EQ(updater.Wait(), 0);
        EXPECT_EQ(environment.CountInLog("Shut down."), runs + 1);
    }
    const std::string log = environment.LogText();
    EXPECT_NE(log.find("[I]: Updater started.\n"), std::string::npos);
    EXPECT_NE(log.find("[I]: Entering Run\n"), std::string::npos);
    EXPECT_NE(log.find("[W]:     Can't get json.\n"), std::string::npos);
}
