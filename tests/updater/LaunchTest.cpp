#include "InitLog.h"
#include "LMUpdater.h"
#include "LumerantControl.h"
#include "SettingsKey.h"
#include "UpdaterTestEnvironment.h"

#include "LoopbackHttpServer.h"
#include "TestCertificates.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace
{
// A main program that records its arguments and its folder, then ends.
class LaunchTest : public ::testing::Test
{
protected:
    LaunchTest() : m_programFolder(TestPaths::MakeTempDir("program")), m_marker(m_programFolder + "/launched")
    {
        const std::string program = m_programFolder + "/Lumerant";
        UpdaterTestEnvironment::WriteScript(program, "#!/bin/sh\n"
                                                     "{ pwd; printf '%s\\n' \"$@\"; } > '" + m_marker + ".part'\n"
                                                     "mv '" + m_marker + ".part' '" + m_marker + "'\n");
        m_environment.Set("ExePath", QString::fromStdString(program));
        InitLog();
    }

    std::string WaitForLaunch() const
    {
        EXPECT_TRUE(UpdaterTestEnvironment::WaitFor([this] { return fs::exists(m_marker); }));
        return UpdaterTestEnvironment::ReadFile(m_marker);
    }

    // Runs the main loop until its first check is over.
    void RunOnce(LMUpdater& updater)
    {
        const size_t checksBefore = m_environment.CountInLog("Entering CheckForUpdates");
        std::thread loop([&updater] { updater.Run(); });
        EXPECT_TRUE(UpdaterTestEnvironment::WaitFor([this, checksBefore] {
            return m_environment.CountInLog("No updates.") + m_environment.CountInLog("Has an update") > checksBefore;
        }));
        updater.RequestQuit();
        loop.join();
    }

    UpdaterTestEnvironment m_environment;
    std::string m_programFolder;
    std::string m_marker;
};
}

TEST_F(LaunchTest, StartAtLoginLaunchesTheMainProgramHiddenInItsWorkingFolder)
{
    m_environment.Set("StartAtLogin", true);
    LMUpdater updater;
    RunOnce(updater);
    EXPECT_EQ(WaitForLaunch(), m_environment.workFolder + "\n-hidden\n");
    EXPECT_EQ(m_environment.CountInLog("Start at login enabled."), 1u);
    // No web server is set: the check found nothing.
    EXPECT_EQ(m_environment.CountInLog("Can't get json."), 1u);
}

TEST_F(LaunchTest, WithoutStartAtLoginNothingIsLaunched)
{
    for (const char* value : {"false", "True", "1"})
    {
        m_environment.Set("StartAtLogin", value);
        LMUpdater updater;
        RunOnce(updater);
    }
    EXPECT_EQ(m_environment.CountInLog("Entering LaunchLumerant"), 0u);
    EXPECT_FALSE(fs::exists(m_marker));
}

TEST_F(LaunchTest, WithoutAWorkingFolderTheProgramsOwnFolderIsUsed)
{
    m_environment.Set("WorkingDir", "");
    LaunchLumerant(SettingsKey(), "-hidden");
    EXPECT_EQ(WaitForLaunch(), m_programFolder + "\n-hidden\n");
}

TEST_F(LaunchTest, AMissingMainProgramIsReported)
{
    m_environment.Set("ExePath", "/nonexistent/Lumerant");
    LaunchLumerant(SettingsKey(), "-hidden");
    const std::string log = m_environment.LogText();
    EXPECT_NE(log.find("[I]:   -hidden\n"), std::string::npos);
    EXPECT_NE(log.find("[D]:   path - \"/nonexistent/Lumerant\", working dir - \"" + m_environment.workFolder + "\""),
              std::string::npos);
    EXPECT_NE(log.find("[E]:   CreateProcess failed.\n"), std::string::npos);
    EXPECT_NE(log.find(std::string("[E]:   ") + std::strerror(ENOENT)), std::string::npos);
}

TEST_F(LaunchTest, WithAutomaticUpdatesOffEachNewBuildIsAnnouncedOnce)
{
    TestCertificates certificates(TestPaths::MakeTempDir("certs"));
    LoopbackHttpServer server(LoopbackHttpServer::Files({{"/data/info.json", {200, {}, R"({"version":"1.7.0","build":540})"}}}),
                              certificates);
    m_environment.UseServer(server, certificates);
    m_environment.Set("DisableAutoUpdate", "true");
    m_environment.Set("UNBuild", 539);

    LMUpdater updater;
    updater.CheckNow();
    EXPECT_EQ(WaitForLaunch(), m_environment.workFolder + "\n-notifyUpdate\n");
    EXPECT_EQ(m_environment.Get("UNBuild").toUInt(), 540u);

    updater.CheckNow();
    EXPECT_EQ(m_environment.CountInLog("Auto update disabled."), 2u);
    EXPECT_EQ(m_environment.CountInLog("Entering LaunchLumerant"), 1u);
    // Nothing was downloaded.
    EXPECT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(m_environment.InstallerFolders(), std::vector<std::string>());
}
