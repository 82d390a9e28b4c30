#include "InitLog.h"
#include "LMUpdater.h"
#include "UpdaterTestEnvironment.h"

#include "LoopbackHttpServer.h"
#include "ProgramVersionNote.h"
#include "TestCertificates.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

// This test program stands in for the installed main program, version 1.6.0 build 539.
LUMERANT_PROGRAM_VERSION_NOTE(1, 6, 0, 539);

namespace
{
class UpdaterCheckTest : public ::testing::Test
{
protected:
    UpdaterCheckTest()
        : m_certificates(TestPaths::MakeTempDir("certs")),
          m_server([this](const HttpRequest&) { return Info(); }, m_certificates)
    {
        m_environment.UseServer(m_server, m_certificates);
        m_environment.Set("ExePath", QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string()));
        InitLog();
    }

    void Publish(const std::string& json)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_info = json;
    }
    HttpResponse Info()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        HttpResponse response;
        response.body = m_info;
        return response;
    }

    UpdaterTestEnvironment m_environment;
    TestCertificates m_certificates;
    std::mutex m_mutex;
    std::string m_info = "{}";
    LoopbackHttpServer m_server;
};
}

TEST_F(UpdaterCheckTest, TheReleaseChannelPicksTheInformationFile)
{
    const std::vector<std::tuple<QVariant, std::string, std::string>> channels = {
        {QVariant(), "stable", "/data/info.json"},     {"dev", "dev", "/data/info_dev.json"},
        {"beta", "beta", "/data/info_beta.json"},      {"Beta", "stable", "/data/info.json"},
        {"nightly", "stable", "/data/info.json"},      {"stable", "stable", "/data/info.json"}};
    LMUpdater updater;
    for (const auto& channel : channels)
    {
        if (std::get<0>(channel).isValid())
            m_environment.Set("ReleaseChannel", std::get<0>(channel));
        updater.CheckForUpdates();
        EXPECT_EQ(updater.ReleaseChannel(), std::get<1>(channel));
        EXPECT_EQ(updater.InfoPath(), std::get<2>(channel));
        EXPECT_EQ(m_server.Requests().back().target, std::get<2>(channel));
    }
    // Logged at the first check and at each change of channel only.
    EXPECT_EQ(m_environment.CountInLog("Release channel: "), 4u);
    EXPECT_EQ(m_environment.CountInLog("Release channel: dev, info path: /data/info_dev.json"), 1u);
}

TEST_F(UpdaterCheckTest, ANewerBuildThanTheInstalledAndTheScheduledOneIsAnUpdate)
{
    struct Case
    {
        const char* info;
        std::uint32_t scheduled;
        bool update;
    };
    const std::vector<Case> cases = {
        {R"({"version":"1.7.0","build":540})", 0, true},
        {R"({"version":"1.7.0","build":539})", 0, false},
        {R"({"version":"1.5.0","build":538})", 0, false},
        {R"({"version":"","build":540})", 0, false},
        {R"({"version":"1.7.0","build":0})", 0, false},
        {R"({"version":"1.7.0","build":540.9})", 0, true},
        {R"({"version":"1.7.0","build":540})", 540, false},
        {R"({"version":"1.7.1","build":541})", 540, true},
        {R"([{"version":"1.7.0","build":540}])", 0, false},
        {R"({"version":"1.7.0","build":"540"})", 0, false},
        {"<html>not found</html>", 0, false},
    };
    LMUpdater updater;
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.info);
        Publish(entry.info);
        m_environment.Set("ScheduledUpdateBuild", entry.scheduled);
        EXPECT_EQ(updater.CheckForUpdates(), entry.update);
        EXPECT_EQ(updater.InstalledVersion(), "1.6.0");
        EXPECT_EQ(updater.InstalledBuild(), 539u);
    }
    const std::string log = m_environment.LogText();
    EXPECT_NE(log.find("Installed version: 1.6.0, build 539"), std::string::npos);
    EXPECT_NE(log.find("Update info: version , build 0"), std::string::npos);
    EXPECT_NE(log.find("[E]:   JSON parsing error: [json.exception.type_error.302] type must be number, but is string"),
              std::string::npos);
    EXPECT_NE(log.find("JSON parsing error: [json.exception.parse_error."), std::string::npos);
}

TEST_F(UpdaterCheckTest, WithoutAnInstalledProgramAnyPublishedBuildIsNewer)
{
    m_environment.Set("ExePath", "/nonexistent/Lumerant");
    Publish(R"({"version":"1.0.0","build":1})");
    LMUpdater updater;
    EXPECT_TRUE(updater.CheckForUpdates());
    EXPECT_EQ(updater.InstalledBuild(), 0u);
    EXPECT_NE(m_environment.LogText().find("\"/nonexistent/Lumerant\" not found."), std::string::npos);

    // A file that carries no version stamp counts the same.
    const std::string plain = TestPaths::MakeTempDir("program") + "/Lumerant";
    UpdaterTestEnvironment::WriteScript(plain, "#!/bin/sh\n");
    m_environment.Set("ExePath", QString::fromStdString(plain));
    EXPECT_TRUE(updater.CheckForUpdates());
    EXPECT_NE(m_environment.LogText().find("GetFileVersionInfoSize failed."), std::string::npos);
}

TEST_F(UpdaterCheckTest, TheInformationSetsTheCheckInterval)
{
    LMUpdater updater;
    EXPECT_EQ(updater.CheckInterval(), std::chrono::hours(24));
    Publish(R"({"version":"1.7.0","build":540,"check_interval":2.9})");
    updater.CheckForUpdates();
    EXPECT_EQ(updater.CheckInterval(), std::chrono::hours(2));
    // A bad interval leaves the one in force.
    Publish(R"({"version":"1.7.0","build":540,"check_interval":"5"})");
    EXPECT_FALSE(updater.CheckForUpdates());
    EXPECT_EQ(updater.CheckInterval(), std::chrono::hours(2));
    EXPECT_EQ(updater.Update().build, 540u);
}

TEST_F(UpdaterCheckTest, NoServerOrAnUntrustedOneMeansNoInformation)
{
    Publish(R"({"version":"1.7.0","build":540})");
    LMUpdater updater;

    m_environment.Set("UpdateServerCaFile", "");
    EXPECT_FALSE(updater.CheckForUpdates());
    m_environment.Set("UpdateServerHost", "");
    EXPECT_FALSE(updater.CheckForUpdates());

    EXPECT_TRUE(m_server.Requests().empty());
    EXPECT_EQ(m_environment.CountInLog("[W]:   Can't get json."), 2u);
}
