#include "InitLog.h"
#include "InstallerFile.h"
#include "LMUpdater.h"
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
// The published installer: records its arguments and its folder.
std::string InstallerScript(const std::string& marker)
{
    return "#!/bin/sh\n"
           "pwd > '" + marker + ".part'\n"
           "for argument in \"$@\"; do printf '%s\\n' \"$argument\" >> '" + marker + ".part'; done\n"
           "mv '" + marker + ".part' '" + marker + "'\n";
}

class UpdaterInstallTest : public ::testing::Test
{
protected:
    UpdaterInstallTest()
        : m_certificates(TestPaths::MakeTempDir("certs")), m_marker(m_environment.workFolder + "/installer-ran"),
          m_installer(InstallerScript(m_marker)),
          m_server([this](const HttpRequest& request) { return Answer(request); }, m_certificates)
    {
        m_environment.UseServer(m_server, m_certificates);
        m_environment.Set("ExePath", "/nonexistent/Lumerant");
        InitLog();
        Publish(UpdaterTestEnvironment::Crc32(m_installer), false);
    }

    void Publish(std::uint32_t crc, bool force, const std::string& url = "https://127.0.0.1/files/Setup.sh")
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_info = R"({"version":"1.7.0","build":540,"url":")" + url + R"(","crc":")" +
                 UpdaterTestEnvironment::Hex(crc) + R"(","args":"/VERYSILENT /DIR=\"/opt/my app\"","force":)" +
                 (force ? "true" : "false") + "}";
    }
    void SetInstaller(const std::string& bytes)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_installer = bytes;
    }
    HttpResponse Answer(const HttpRequest& request)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        HttpResponse response;
        if (request.target == "/data/info.json")
            response.body = m_info;
        else if (request.target == "/files/Setup.sh")
            response.body = m_installer;
        else
            response.status = 404;
        return response;
    }

    // One check, and the download it may have started.
    void CheckAndWait(LMUpdater& updater)
    {
        updater.CheckNow();
        EXPECT_TRUE(UpdaterTestEnvironment::WaitFor([&updater] { return !updater.IsBusy(); }));
    }
    bool InstallerRan() const { return fs::exists(m_marker); }
    void ExpectNoScheduledUpdate() const
    {
        EXPECT_FALSE(m_environment.Has("ScheduledUpdateBuild"));
        EXPECT_FALSE(m_environment.Has("ScheduledUpdatePath"));
        EXPECT_FALSE(m_environment.Has("ScheduledUpdateArgs"));
    }
    size_t Downloads() const
    {
        size_t count = 0;
        for (const HttpRequest& request : m_server.Requests())
            count += request.target == "/files/Setup.sh";
        return count;
    }

    UpdaterTestEnvironment m_environment;
    TestCertificates m_certificates;
    std::string m_marker;
    std::mutex m_mutex;
    std::string m_installer;
    std::string m_info;
    LoopbackHttpServer m_server;
};
}

TEST_F(UpdaterInstallTest, AVerifiedInstallerRunsWithItsArgumentsAndIsRemovedAfterwards)
{
    LMUpdater updater;
    CheckAndWait(updater);

    ASSERT_TRUE(InstallerRan());
    const std::string expected = fs::current_path().string() + "\n/VERYSILENT\n/DIR=/opt/my app\n";
    EXPECT_EQ(UpdaterTestEnvironment::ReadFile(m_marker), expected);
    ExpectNoScheduledUpdate();
    EXPECT_EQ(m_environment.InstallerFolders(), std::vector<std::string>());

    const std::string log = m_environment.LogText();
    for (const char* line : {"Starting download: host 127.0.0.1, path /files/Setup.sh, destination \"",
                             "CreateFile failed.", "The app is not running.", "Command line: \"",
                             "\" /VERYSILENT /DIR=\"/opt/my app\"", "Update finished."})
        EXPECT_NE(log.find(line), std::string::npos) << line;
}

TEST_F(UpdaterInstallTest, AWrongChecksumIsNeverRun)
{
    Publish(UpdaterTestEnvironment::Crc32(m_installer) ^ 1, true);
    LMUpdater updater;
    CheckAndWait(updater);

    EXPECT_FALSE(InstallerRan());
    EXPECT_EQ(m_environment.CountInLog("Checksum error."), 1u);
    EXPECT_EQ(m_environment.CountInLog("Entering PerformUpdate"), 0u);
    ExpectNoScheduledUpdate();
    EXPECT_EQ(m_environment.InstallerFolders(), std::vector<std::string>());
}

TEST_F(UpdaterInstallTest, AnEmptyDownloadNeverPassesTheCheck)
{
    SetInstaller("");
    Publish(0, false);
    LMUpdater updater;
    CheckAndWait(updater);

    EXPECT_EQ(Downloads(), 1u);
    EXPECT_EQ(m_environment.CountInLog("Checksum error."), 1u);
    EXPECT_EQ(m_environment.CountInLog("Entering PerformUpdate"), 0u);
}

TEST_F(UpdaterInstallTest, AnHttpUrlIsFetchedOverTlsBeforeTheCheckReturns)
{
    Publish(UpdaterTestEnvironment::Crc32(m_installer), false, "http://127.0.0.1/files/Setup.sh");
    LMUpdater updater;
    updater.CheckNow();
    EXPECT_FALSE(updater.IsBusy());
    EXPECT_TRUE(InstallerRan());
}

TEST_F(UpdaterInstallTest, AFailedDownloadLeavesTheUpdaterFreeToTryAgain)
{
    Publish(UpdaterTestEnvironment::Crc32(m_installer), false, "https://127.0.0.1/files/Missing.sh");
    LMUpdater updater;
    CheckAndWait(updater);
    EXPECT_FALSE(InstallerRan());
    EXPECT_EQ(m_environment.CountInLog("Download failed (error 404)."), 1u);
    EXPECT_EQ(m_environment.InstallerFolders(), std::vector<std::string>());

    Publish(UpdaterTestEnvironment::Crc32(m_installer), false);
    CheckAndWait(updater);
    EXPECT_TRUE(InstallerRan());
}

TEST_F(UpdaterInstallTest, AnInstallerThatCannotStartIsReportedAsAFailure)
{
    const std::string broken = "#!/nonexistent/interpreter\n";
    SetInstaller(broken);
    Publish(UpdaterTestEnvironment::Crc32(broken), false);
    LMUpdater updater;
    CheckAndWait(updater);

    const std::string log = m_environment.LogText();
    const auto failed = log.find("CreateProcess failed.\n");
    ASSERT_NE(failed, std::string::npos);
    const std::string next = log.substr(failed, log.find('\n', log.find('\n', failed) + 1) - failed);
    EXPECT_NE(next.find("[E]:"), std::string::npos);
    EXPECT_NE(next.find(std::strerror(ENOENT)), std::string::npos) << next;
    EXPECT_EQ(log.find("Update finished."), std::string::npos);
    ExpectNoScheduledUpdate();
    EXPECT_EQ(m_environment.InstallerFolders(), std::vector<std::string>());
}

TEST_F(UpdaterInstallTest, WhileTheMainProgramRunsTheUpdateWaitsForItsEnd)
{
    LMUpdater updater;
    {
        FakeLumerant lumerant;
        CheckAndWait(updater);
        // The channel is one-way: the fake records a command after the updater has moved on.
        EXPECT_TRUE(m_environment.WaitFor([&] { return !lumerant.Commands().empty(); }));
        EXPECT_EQ(lumerant.Commands(), std::vector<std::int32_t>{0});
    }
    EXPECT_FALSE(InstallerRan());
    EXPECT_EQ(m_environment.CountInLog("The app is running."), 1u);
    EXPECT_EQ(m_environment.CountInLog("Lumerant is running, scheduling update."), 1u);
    EXPECT_EQ(m_environment.Get("ScheduledUpdateBuild").toUInt(), 540u);
    const std::string scheduled = m_environment.Get("ScheduledUpdatePath").toString().toStdString();
    EXPECT_EQ(fs::path(scheduled).filename(), "Setup.sh");
    EXPECT_TRUE(fs::is_regular_file(scheduled));
    EXPECT_EQ(m_environment.Get("ScheduledUpdateArgs").toString(), "/VERYSILENT /DIR=\"/opt/my app\"");

    // The next check finds the build scheduled, and the main program gone.
    CheckAndWait(updater);
    EXPECT_EQ(Downloads(), 1u);
    EXPECT_EQ(m_environment.CountInLog("No updates."), 1u);
    EXPECT_EQ(m_environment.CountInLog("Has scheduled update (build 540)."), 1u);
    EXPECT_TRUE(InstallerRan());
    ExpectNoScheduledUpdate();
    EXPECT_FALSE(fs::exists(scheduled));
}

TEST_F(UpdaterInstallTest, AForcedUpdateAsksTheMainProgramToQuitFirst)
{
    Publish(UpdaterTestEnvironment::Crc32(m_installer), true);
    FakeLumerant lumerant;
    LMUpdater updater;
    CheckAndWait(updater);

    EXPECT_TRUE(m_environment.WaitFor([&] { return lumerant.Commands().size() >= 2; }));
    EXPECT_EQ(lumerant.Commands(), (std::vector<std::int32_t>{0, 1}));
    EXPECT_TRUE(InstallerRan());
    const std::string log = m_environment.LogText();
    const auto quit = log.find("Lumerant is running, sending Quit.");
    ASSERT_NE(quit, std::string::npos);
    EXPECT_NE(log.find("Sending 1", quit), std::string::npos);
    EXPECT_NE(log.find("Update finished.", quit), std::string::npos);
}

TEST_F(UpdaterInstallTest, AScheduledInstallerIsCheckedAgainBeforeItRuns)
{
    const std::string stale = InstallerFile::MakeTempFilePath("Setup.sh");
    UpdaterTestEnvironment::WriteScript(stale, "#!/bin/sh\ntouch '" + m_marker + "'\n");
    m_environment.Set("ScheduledUpdateBuild", 540);
    m_environment.Set("ScheduledUpdatePath", QString::fromStdString(stale));

    LMUpdater updater;
    CheckAndWait(updater);
    EXPECT_FALSE(InstallerRan());
    EXPECT_EQ(m_environment.CountInLog("Checksum error."), 1u);
    EXPECT_FALSE(fs::exists(stale));
    ExpectNoScheduledUpdate();
}

// The settings may name any file: one that is not a download of the updater
// is neither checked nor run nor deleted, and the values go.
TEST_F(UpdaterInstallTest, AScheduledPathOutsideTheDownloadsIsLeftAlone)
{
    const std::string important = TestPaths::MakeTempDir("home") + "/important.txt";
    UpdaterTestEnvironment::WriteScript(important, "#!/bin/sh\ntouch '" + m_marker + "'\n");
    Publish(UpdaterTestEnvironment::Crc32(UpdaterTestEnvironment::ReadFile(important)), false);
    m_environment.Set("ScheduledUpdateBuild", 540);
    m_environment.Set("ScheduledUpdatePath", QString::fromStdString(important));

    LMUpdater updater;
    CheckAndWait(updater);
    EXPECT_FALSE(InstallerRan());
    EXPECT_TRUE(fs::exists(important));
    EXPECT_EQ(m_environment.CountInLog("Not a download of the updater: "), 1u);
    EXPECT_EQ(m_environment.CountInLog("Checksum error."), 0u);
    ExpectNoScheduledUpdate();
}

// A packaged installation is updated by the package manager: the updater
// says so once for each build and downloads, schedules and runs nothing; an
// installer scheduled before is dropped, not run.
TEST_F(UpdaterInstallTest, APackagedInstallationLeavesTheUpdateToThePackageManager)
{
    LMUpdater updater(true);
    CheckAndWait(updater);
    CheckAndWait(updater);
    EXPECT_FALSE(InstallerRan());
    EXPECT_EQ(Downloads(), 0u);
    ExpectNoScheduledUpdate();
    EXPECT_EQ(m_environment.CountInLog(
                  "Version 1.7.0 (build 540) is available. Lumerant is installed as a package: the package "
                  "manager installs it."),
              1u);
    EXPECT_EQ(m_environment.Get("UNBuild").toUInt(), 540u);

    const std::string stale = InstallerFile::MakeTempFilePath("Setup.sh");
    UpdaterTestEnvironment::WriteScript(stale, "#!/bin/sh\ntouch '" + m_marker + "'\n");
    m_environment.Set("ScheduledUpdateBuild", 540);
    m_environment.Set("ScheduledUpdatePath", QString::fromStdString(stale));
    CheckAndWait(updater);
    EXPECT_FALSE(InstallerRan());
    ExpectNoScheduledUpdate();
    EXPECT_EQ(m_environment.CountInLog("Installed as a package: the scheduled update is dropped."), 1u);
    InstallerFile::Remove(stale);
}
