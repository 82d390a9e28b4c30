// The panel of advanced settings: the release channel and the switches kept
// in the store, and the diagnostic upload to a loopback service.

#include "AdvancedSettingsOverlay.h"
#include "HostedProduct.h"
#include "PreferencesTest.h"

#include "Lumerant/TestSupport/LoopbackService.h"
#include "ui_AdvancedSettingsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>

#include <mutex>
#include <string>
#include <vector>

namespace
{
class AdvancedSettingsTest : public PreferencesTest
{
protected:
    AdvancedSettingsTest() { Build(); }

    AdvancedSettingsOverlay* Open() { return new AdvancedSettingsOverlay(m_Window.get()); }

    // A control of the open panel.
    template <typename Widget>
    Widget* Find(const char* name)
    {
        return m_Window->findChild<Widget*>(QString::fromLatin1(name));
    }
};

class DiagnosticUploadTest : public AdvancedSettingsTest
{
protected:
    DiagnosticUploadTest()
        : m_Service([this](const HttpRequest& request) { return Serve(request); })
        , m_WorkingDir(QString::fromStdString(TestPaths::MakeTempDir("upload-program")))
    {
        m_Service.Configure(QStringLiteral("DiagnosticUpload"));
        QDir(m_WorkingDir).mkpath(QStringLiteral("Crashes"));
        S()->SetStringValue(QStringLiteral("WorkingDir"), m_WorkingDir);
        ShowAndWait(*m_Window);
    }

    HttpResponse Serve(const HttpRequest& request)
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        m_Requests.push_back(request);
        HttpResponse response;
        response.status = m_Status;
        return response;
    }

    std::vector<HttpRequest> Requests()
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Requests;
    }

    // A dump in the dump folder, modified the given seconds ago.
    QString WriteDump(const QString& name, int secondsAgo, const QByteArray& contents = "MDMP")
    {
        QFile file(m_WorkingDir + QStringLiteral("/Crashes/") + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        // Written out first: the close would otherwise stamp the time anew.
        file.flush();
        file.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo), QFileDevice::FileModificationTime);
        return name;
    }

    // Uploads and reads the result box.
    QStringList Upload(int timeoutMs = 20000)
    {
        DialogReader reader(*m_Window);
        AdvancedSettingsOverlay::SendDiagnosticData();
        return reader.Wait(timeoutMs);
    }

    LoopbackService m_Service;
    QString m_WorkingDir;
    std::mutex m_Mutex;
    std::vector<HttpRequest> m_Requests;
    int m_Status = 200;
};

// Takes the place of the desktop's file manager for "file" addresses.
class FileUrlRecorder : public QObject
{
    Q_OBJECT
public:
    FileUrlRecorder() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~FileUrlRecorder() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    QStringList opened;

public slots:
    void Open(const QUrl& url) { opened << url.toLocalFile(); }
};

int Count(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}
}

TEST_F(AdvancedSettingsTest, AnalyticsDefaultsOffOnlyOnTheDevChannel)
{
    const struct
    {
        const char* channel;
        QVariant stored;
        bool checked;
    } cases[] = {{"dev", QVariant(), false}, {"Dev", QVariant(), true}, {"stable", QVariant(), true},
                 {"stable", false, false}, {"dev", true, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.channel) + " " + c.stored.toString().toStdString());
        QSettings settings;
        settings.setValue(QStringLiteral("ReleaseChannel"), c.channel);
        if (c.stored.isValid())
            settings.setValue(QStringLiteral("EnableAnalytics"), c.stored);
        else
            settings.remove(QStringLiteral("EnableAnalytics"));
        AdvancedSettingsOverlay* overlay = Open();
        EXPECT_EQ(c.checked, Find<QCheckBox>("enableAnalyticsCheck")->isChecked());
        delete overlay;
        EXPECT_EQ(c.stored.isValid(), QSettings().contains(QStringLiteral("EnableAnalytics"))) << "opening stores nothing";
    }
}

TEST_F(AdvancedSettingsTest, UnknownChannelShowsStableUntilOneIsChosen)
{
    S()->SetReleaseChannel(QStringLiteral("nightly"));
    Open();
    QComboBox* channels = Find<QComboBox>("releaseChannelCombo");
    EXPECT_EQ("stable", channels->currentText());
    EXPECT_EQ("nightly", S()->GetReleaseChannel());
    channels->setCurrentIndex(2);
    EXPECT_EQ("dev", S()->GetReleaseChannel());
    S()->SetReleaseChannel(QStringLiteral("beta"));
    EXPECT_EQ("beta", channels->currentText());
}

TEST_F(AdvancedSettingsTest, SwitchesOfTheStoreAreWrittenAtOnce)
{
    Open();
    QCheckBox* clearLog = Find<QCheckBox>("clearLogOnStartupCheck");
    EXPECT_TRUE(clearLog->isChecked());
    EXPECT_FALSE(QSettings().contains(QStringLiteral("ClearLogOnStartup"))) << "the default is not written";
    clearLog->click();
    EXPECT_FALSE(QSettings().value(QStringLiteral("ClearLogOnStartup")).toBool());
    Find<QCheckBox>("enableAnalyticsCheck")->click();
    EXPECT_FALSE(QSettings().value(QStringLiteral("EnableAnalytics")).toBool());
    Find<QCheckBox>("showFPSCheck")->click();
    EXPECT_TRUE(S()->GetShowFPS());
    EXPECT_FALSE(Find<QPushButton>("sendDiagDataButton")->isEnabled()) << "no upload service";
}

TEST_F(DiagnosticUploadTest, OnlyTheNewestDumpGoesUnderItsOwnName)
{
    m_App.WriteFile(QStringLiteral("Lumerant.log"), "log lines\n");
    WriteDump(QStringLiteral("11111111-1111-4111-8111-111111111111.dmp"), 300);
    const QString newest = WriteDump(QStringLiteral("22222222-2222-4222-8222-222222222222.dmp"), 10, "NEWEST");
    WriteDump(QStringLiteral("33333333-3333-4333-8333-333333333333.dmp"), 100);
    // Not a dump of the program, though newer.
    WriteDump(QStringLiteral("notes.dmp"), 1);

    EXPECT_EQ(Upload(), QStringList({"Upload Complete", "", "OK"}));
    const std::vector<HttpRequest> requests = Requests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("POST", requests[0].method);
    EXPECT_EQ("/lm/upload/", requests[0].target);
    EXPECT_EQ(0u, requests[0].Header("content-type").rfind("multipart/form-data; boundary=", 0));
    const std::string& body = requests[0].body;
    EXPECT_EQ(2, Count(body, "Content-Disposition:"));
    EXPECT_EQ(1, Count(body, "form-data; name=\"crash\"; filename=\"" + newest.toStdString() + "\""));
    EXPECT_EQ(1, Count(body, "NEWEST"));
    EXPECT_EQ(0, Count(body, "MDMP")) << "older dumps and other files stay";
    EXPECT_EQ(0, Count(body, m_WorkingDir.toStdString())) << "no path goes out";
}

TEST_F(DiagnosticUploadTest, LogAloneIsOnePart)
{
    m_App.WriteFile(QStringLiteral("Lumerant.log"), "only the log\n");
    Upload();
    const std::vector<HttpRequest> requests = Requests();
    ASSERT_EQ(1u, requests.size());
    const std::string& body = requests[0].body;
    EXPECT_EQ(1, Count(body, "Content-Disposition:"));
    EXPECT_EQ(1, Count(body, "Content-Type: application/octet-stream\r\n"
                             "Content-Disposition: form-data; name=\"upload\"; filename=\"Lumerant.log\"\r\n\r\n"
                             "only the log\n"));
}

TEST_F(DiagnosticUploadTest, ServerErrorShowsTheCodeAndNoFilesSendNothing)
{
    m_Status = 500;
    WriteDump(QStringLiteral("44444444-4444-4444-8444-444444444444.dmp"), 5);
    EXPECT_EQ(Upload(), QStringList({"Connection Error", "Error 401", "OK"}));

    QFile::remove(m_WorkingDir + QStringLiteral("/Crashes/44444444-4444-4444-8444-444444444444.dmp"));
    EXPECT_TRUE(Upload(500).isEmpty()) << "no box without files";
    EXPECT_EQ(1u, Requests().size()) << "and no request";
}

TEST_F(AdvancedSettingsTest, FolderButtonsOpenTheContentAndProgramFolders)
{
    const QString program = QString::fromStdString(TestPaths::MakeTempDir("advanced-program"));
    S()->SetStringValue(QStringLiteral("WorkingDir"), program);
    FileUrlRecorder recorder;
    Open();
    Find<QPushButton>("inappsFolderButton")->click();
    Find<QPushButton>("appFolderButton")->click();
    EXPECT_EQ(recorder.opened, QStringList({QString::fromStdString(GetHostedContentDirectory().string()), program}));
}

#include "AdvancedSettingsTests.moc"
