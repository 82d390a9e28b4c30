// The update check against a loopback HTTPS server with a test certificate
// authority: the information requested per channel, the reading of the
// information, and the download, check and run of a marker installer.

#include "Settings.h"
#include "UpdateDialog.h"
#include "Updater.h"
#include "UpdaterOverlay.h"

#include "Lumerant/TestSupport/LoopbackService.h"
#include "Lumerant/TestSupport/LumerantTestApp.h"
#include "Lumerant/TestSupport/MessageCapture.h"
#include "ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <boost/crc.hpp>

#include <cstdio>
#include <vector>

namespace
{
std::uint32_t Crc32(const std::string& bytes)
{
    boost::crc_32_type crc;
    crc.process_bytes(bytes.data(), bytes.size());
    return crc.checksum();
}

HttpResponse Reply(const std::string& body)
{
    HttpResponse response;
    response.body = body;
    return response;
}

class UpdaterTest : public ::testing::Test
{
protected:
    UpdaterTest()
        : m_App("updater")
        , m_Temp(TestPaths::MakeTempDir("updater-temp"))
        , m_Marker(TestPaths::MakeTempDir("updater-marker") + "/ran")
        , m_Service([this](const HttpRequest& request) { return Serve(request); })
    {
        m_Environment.Set("TMPDIR", m_Temp);
        m_Service.Configure(QStringLiteral("UpdateServer"));
        // The installer writes its arguments, one a line, beside the test.
        m_Installer = "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + m_Marker + "'\n";
    }

    HttpResponse Serve(const HttpRequest& request)
    {
        if (request.target == "/data/info.json" && !m_Info.empty())
            return Reply(m_Info);
        if (request.target == "/files/Setup.sh")
            return Reply(m_Installer);
        HttpResponse missing;
        missing.status = 404;
        return missing;
    }

    // The information of a build 540 whose installer is served here.
    std::string InfoWith(const std::string& crcMember, const std::string& args = "") const
    {
        return "{\"version\": \"1.7.0\", \"build\": 540, \"url\": \"" + m_Service.Url("/files/Setup.sh") + "\"" +
               crcMember + ", \"args\": \"" + args + "\"}";
    }

    std::string CrcMember() const
    {
        char hex[16];
        std::snprintf(hex, sizeof(hex), "%08x", Crc32(m_Installer));
        return std::string(", \"crc\": \"") + hex + "\"";
    }

    // Runs one check to its end; every status it reported.
    std::vector<Updater::Status> Check(bool download, QWidget* window = nullptr)
    {
        std::vector<Updater::Status> statuses;
        auto* updater = new Updater(window);
        QObject::connect(updater, &Updater::Finished, [&statuses, updater](Updater::Status status) {
            statuses.push_back(status);
            updater->deleteLater();
        });
        updater->GetUpdateInfo(download);
        WaitUntil([&]() { return !statuses.empty(); });
        // Anything reported later would arrive meanwhile.
        const QDeadlineTimer settle(200);
        WaitUntil([&]() { return settle.hasExpired(); });
        return statuses;
    }

    bool InstallerRan() const { return QFile::exists(QString::fromStdString(m_Marker)); }

    LumerantTestApp m_App;
    std::string m_Temp;
    std::string m_Marker;
    ScopedEnvironment m_Environment;
    MessageCapture m_Log;
    std::string m_Info;
    std::string m_Installer;
    LoopbackService m_Service;
};

using Statuses = std::vector<Updater::Status>;
}

TEST_F(UpdaterTest, TheReleaseChannelChoosesTheInformationFile)
{
    const std::pair<QString, std::string> cases[] = {
        {"", "/data/info.json"},          {"stable", "/data/info.json"}, {"Beta", "/data/info.json"},
        {"beta", "/data/info_beta.json"}, {"dev", "/data/info_dev.json"},
    };
    for (const auto& [channel, target] : cases)
    {
        Settings::Instance()->SetReleaseChannel(channel);
        const std::size_t before = m_Service.Server().Requests().size();
        // A missing file is a failed request, reported once.
        EXPECT_EQ(Check(false), Statuses{Updater::InfoRequestFailed}) << channel.toStdString();
        ASSERT_EQ(m_Service.Server().Requests().size(), before + 1);
        EXPECT_EQ(m_Service.Server().Requests().back().target, target) << channel.toStdString();
    }
}

TEST_F(UpdaterTest, TheInformationDecidesWhetherAnUpdateExists)
{
    const std::pair<std::string, Updater::Status> cases[] = {
        {"{\"build\": 539}", Updater::NoUpdate},
        {"{\"build\": 540}", Updater::Ok},
        {"{\"build\": 540.9, \"force\": true}", Updater::Ok},
        {"{\"build\": -1}", Updater::Ok}, // compared unsigned: a very large build
        {"{\"build\": true}", Updater::NoUpdate},
        {"{\"build\": 540, \"crc\": \"0x1F\", \"other\": [1]}", Updater::Ok},
        {"{\"build\": \"540\"}", Updater::NoUpdate},
        {"{\"build\": 540, \"crc\": 31}", Updater::NoUpdate},
        {"{\"build\": 540, \"crc\": \"xyz\"}", Updater::NoUpdate},
        {"{\"build\": 540, \"crc\": \"100000000\"}", Updater::NoUpdate},
        {"{\"build\": 540, \"force\": 1}", Updater::NoUpdate},
        {"{\"build\": 540} trailing", Updater::NoUpdate},
        {"{\"build\": 540 /* note */}", Updater::NoUpdate},
        {"[{\"build\": 540}]", Updater::NoUpdate},
        {"", Updater::NoUpdate},
    };
    for (const auto& [info, expected] : cases)
    {
        m_Info = info.empty() ? " " : info;
        EXPECT_EQ(Check(false), Statuses{expected}) << info;
    }
    // A member of the wrong type names the fault and the document.
    EXPECT_FALSE(MessageCapture::Containing({"ParceUpdateInfo", "Error while parsing json:", "\"build\""}).isEmpty());
    EXPECT_FALSE(MessageCapture::Containing({"ParceUpdateInfo", "\"{\\\"build\\\": 540, \\\"force\\\": 1}\""}).isEmpty());
    EXPECT_FALSE(InstallerRan()) << "nothing is installed without being asked";
}

TEST_F(UpdaterTest, AnUpdateWithTheRightChecksumRunsTheInstallerWithItsArguments)
{
    // The same checksum in any spelling strtoul reads.
    char upper[16];
    std::snprintf(upper, sizeof(upper), "%X", Crc32(m_Installer));
    for (const std::string& crc : {CrcMember(), std::string(", \"crc\": \" 0x") + upper + "\""})
    {
        QFile::remove(QString::fromStdString(m_Marker));
        m_Info = InfoWith(crc, "/VERYSILENT \\\"two words\\\" $(touch x);");
        QWidget window;
        window.resize(800, 600);
        EXPECT_EQ(Check(true, &window), Statuses{Updater::Ok}) << crc;
        QFile marker(QString::fromStdString(m_Marker));
        ASSERT_TRUE(marker.open(QIODevice::ReadOnly)) << "the installer did not run";
        EXPECT_EQ(marker.readAll(), QByteArray("/VERYSILENT\ntwo words\n$(touch\nx);\n"));
    }
    EXPECT_TRUE(QDir(QString::fromStdString(m_Temp)).isEmpty()) << "the installer is removed after its run";
}

TEST_F(UpdaterTest, AnInstallerThatFailsItsCheckIsNeverRun)
{
    const std::string cases[] = {
        ", \"crc\": \"1234abcd\"", // wrong
        "",                        // none given
    };
    for (const std::string& crc : cases)
    {
        m_Info = InfoWith(crc);
        EXPECT_EQ(Check(true), Statuses{Updater::IntegrityCheckFailed}) << crc;
    }
    // An empty file does not pass on the checksum of no bytes.
    m_Installer.clear();
    m_Info = InfoWith(", \"crc\": \"0\"");
    EXPECT_EQ(Check(true), Statuses{Updater::IntegrityCheckFailed});
    EXPECT_FALSE(InstallerRan());
    EXPECT_FALSE(MessageCapture::Containing({"CheckUpdateIntegrity", "CRC check failed. Expected 305441741 got"}).isEmpty());
    EXPECT_TRUE(QDir(QString::fromStdString(m_Temp)).isEmpty());
}

TEST_F(UpdaterTest, ADownloadThatFailsAtOnceShowsNoPanel)
{
    m_Info = "{\"build\": 540, \"url\": \"https://127.0.0.1:1/Setup.sh\", \"crc\": \"0\"}";
    QWidget window;
    EXPECT_EQ(Check(true, &window), Statuses{Updater::DownloadFailed});
    EXPECT_EQ(window.findChild<UpdaterOverlay*>(), nullptr);
    // Plain HTTP is not fetched for code that is run afterwards.
    m_Info = "{\"build\": 540, \"url\": \"http://127.0.0.1:1/Setup.sh\", \"crc\": \"0\"}";
    EXPECT_EQ(Check(true, &window), Statuses{Updater::DownloadFailed});
}

TEST_F(UpdaterTest, CancelDuringTheDownloadReportsOnce)
{
    // Large enough to be still arriving when the panel's Cancel is clicked,
    // also on a machine so loaded that the click comes late (16 MB once
    // arrived whole first).
    m_Installer.assign(64 << 20, 'x');
    m_Info = InfoWith(CrcMember());
    QWidget window;
    window.resize(800, 600);
    // The panel is built right after it joins the window; its Cancel is clicked then.
    struct CancelOnPanel : QObject
    {
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::ChildAdded)
                QTimer::singleShot(0, watched, [this, watched]() {
                    auto* button = watched->findChild<QPushButton*>("cancelButton");
                    if (button && !clicked)
                    {
                        clicked = true;
                        button->click();
                    }
                });
            return false;
        }
        bool clicked = false;
    } canceller;
    window.installEventFilter(&canceller);
    EXPECT_EQ(Check(true, &window), Statuses{Updater::Cancelled});
    EXPECT_TRUE(canceller.clicked);
    EXPECT_FALSE(InstallerRan());
    EXPECT_TRUE(QDir(QString::fromStdString(m_Temp)).isEmpty());
}

TEST_F(UpdaterTest, WithoutServerThereIsNoCheck)
{
    QSettings().remove("UpdateServerHost");
    EXPECT_EQ(Check(true), Statuses{Updater::NoUpdate});
    EXPECT_TRUE(m_Service.Server().Requests().empty());
}

TEST_F(UpdaterTest, AnInstallerThatCannotStartIsAFileError)
{
    m_Installer = "no program at all";
    m_Info = InfoWith(CrcMember());
    EXPECT_EQ(Check(true), Statuses{Updater::FileError});
    EXPECT_FALSE(MessageCapture::Containing({"PerformUpdate", "CreateProcess failed."}).isEmpty());
    EXPECT_TRUE(QDir(QString::fromStdString(m_Temp)).isEmpty());
}
