// Scene settings dialogs, the removal of downloadable content and the
// question to install it.

#include "WindowTest.h"

#include "LMScreensaverSettingsDialog.h"

#include <SpanModeCameraControl.h>

#include <QSettings>
#include <QSignalSpy>

#include <filesystem>

namespace fs = std::filesystem;

namespace
{
class ContentTest : public WindowTest
{
protected:
    LMScreensaverSettingsDialog* Dialog() { return m_Window->findChild<LMScreensaverSettingsDialog*>(); }

    // A scene whose content record has the id, known to the store.
    PSProductPtr SceneWithContent(const std::string& id)
    {
        Store::Instance()->AddProduct(std::make_shared<HostedProduct>(id, std::vector<std::string>{}, Store::Instance()));
        QVariantHash entry;
        entry.insert(QStringLiteral("code"), 40);
        entry.insert(QStringLiteral("name"), QStringLiteral("Outsider"));
        entry.insert(QStringLiteral("class"), QString::fromLatin1(TestSceneWallpaper::kClassName));
        entry.insert(QStringLiteral("productId"), QString::fromStdString(id));
        return std::make_shared<PSProduct>(entry);
    }

    // The scene's content is gone, as after a removal by hand.
    void RemoveEchoContent()
    {
        fs::remove_all(ContentPath());
        m_Echo->m_InstalledVersion.clear();
    }

    static void WriteOutsideFolder(const fs::path& folder)
    {
        ContentFixtures::WriteFile(folder / "keep.txt", "keep");
    }

    // Shows the window and plays the scene with content as the start-up scene.
    void StartEcho()
    {
        Build();
        ShowWindow();
        Manager()->SetNextProduct(Product(5));
        Start();
        ASSERT_EQ(Product(5), Controller()->GetCurrentProduct());
    }

    // The playing scene draws new frames in its colour (read from its back buffer).
    static void ExpectSceneDrawing()
    {
        auto* host = static_cast<TestSceneWallpaper*>(Controller()->GetScreensaver());
        ASSERT_TRUE(host && host->App());
        const PixelProbe& probe = host->App()->probe;
        const int before = probe.frames;
        ASSERT_TRUE(WaitUntil([&probe, before] { return probe.frames >= before + 3; }, 20000));
        EXPECT_TRUE(PixelNear(probe.pixel, TestSceneOptions().background)) << std::hex << probe.pixel;
    }

    // A download server is set (nothing answers there) and has announced Echo's content.
    void UseDownloadServer()
    {
        QSettings settings;
        settings.setValue(QStringLiteral("DownloadServerHost"), QStringLiteral("127.0.0.1"));
        settings.setValue(QStringLiteral("DownloadServerPort"), 9);
        m_Echo->m_Url = "https://127.0.0.1:9/echo.zip";
    }
};
}

TEST_F(ContentTest, OnlyScenesWithContentOfferUninstallInTheirSettings)
{
    Build();
    ShowWindow();
    PostedEvents();
    struct Case
    {
        int id;
        bool uninstall;
        const char* label;
    };
    for (const Case c : {Case{1, false, "TestSceneWallpaper"}, Case{5, true, "LumerantWin.echo"}})
    {
        SCOPED_TRACE(c.id);
        m_Window->SettingsButtonClicked(Product(c.id));
        LMScreensaverSettingsDialog* dialog = Dialog();
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(dialog->uninstallButton);
        EXPECT_EQ(c.uninstall, dialog->uninstallButton->isVisibleTo(m_Window.get()));
        EXPECT_EQ(QStringList({QStringLiteral("SettingsClicked:") + c.label}), PostedEvents());

        // The backdrop closes the dialog, and its host goes with it.
        QPointer<LMScreensaverSettingsDialog> guard(dialog);
        emit dialog->clicked();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guard.isNull());
    }

    // A class the factory does not know opens nothing and reports nothing.
    QVariantHash unknown;
    unknown.insert(QStringLiteral("code"), 41);
    unknown.insert(QStringLiteral("name"), QStringLiteral("Unknown"));
    unknown.insert(QStringLiteral("class"), QStringLiteral("NoSuchWallpaper"));
    m_Window->SettingsButtonClicked(std::make_shared<PSProduct>(unknown));
    EXPECT_FALSE(Dialog());
    m_Window->SettingsButtonClicked(nullptr);
    EXPECT_TRUE(PostedEvents().isEmpty());
}

TEST_F(ContentTest, SettingsDialogsLeaveThePlayingSceneDrawing)
{
    StartEcho();
    ExpectSceneDrawing();
    const CSpanModeCameraControl* span = CSpanModeCameraControl::getSingletonPtr();
    ASSERT_TRUE(span);

    // Each dialog has a host of its own; closing the dialog, or opening a
    // second one over it, lets that host go, and nothing of the scene's.
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE(round);
        m_Window->OpenCurrentSettingsClicked();
        if (round == 1)
            m_Window->OpenCurrentSettingsClicked();
        for (LMScreensaverSettingsDialog* dialog : m_Window->findChildren<LMScreensaverSettingsDialog*>())
            dialog->closeButton->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(Dialog());
        EXPECT_EQ(span, CSpanModeCameraControl::getSingletonPtr());
        ExpectSceneDrawing();
    }

    // Uninstall closes the dialog while the next scene takes the playing one's place.
    m_Window->OpenCurrentSettingsClicked();
    ASSERT_TRUE(Dialog());
    Dialog()->uninstallButton->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(WaitUntil(
        [] {
            return Controller()->GetCurrentProduct() != Product(5)
                && Controller()->GetState() == ScreensaverController::Playing;
        },
        30000));
    ASSERT_TRUE(WaitUntil([] { return !fs::exists(ContentPath()); }, 30000));
    ExpectSceneDrawing();
}

TEST_F(ContentTest, UninstallingThePlayingSceneFadesToTheNextAndRemovesTheContentAfterItsHostEnded)
{
    StartEcho();
    const PSProductPtr echo = Product(5);
    PostedEvents();
    QSignalSpy removed(Store::Instance(), &Store::DeinstallationFinished);

    m_Window->UninstallClicked(echo);

    EXPECT_NE(echo, Manager()->GetNextProduct()) << "the next scene is chosen";
    EXPECT_TRUE(fs::exists(ContentPath())) << "the old host still reads its content";
    EXPECT_EQ(0, removed.count());
    ASSERT_TRUE(WaitUntil([this] { return !fs::exists(ContentPath()); }, 30000));
    EXPECT_NE(echo, Controller()->GetScreensaver()->GetProduct());
    EXPECT_EQ(1, removed.count());
    EXPECT_TRUE(m_Echo->m_InstalledVersion.empty());
    EXPECT_EQ(0, m_Echo->m_InstalledSize);
    EXPECT_EQ(QStringList({"InappUninstallButtonClicked:LumerantWin.echo"}), PostedEvents());
}

TEST_F(ContentTest, UninstallRemovesNothingOutsideTheContentFolder)
{
    Build();
    const fs::path contentFolder = ContentPath().parent_path();

    // An id that climbs out of the content folder.
    const fs::path beside = contentFolder.parent_path() / "x";
    WriteOutsideFolder(beside);
    m_Window->UninstallClicked(SceneWithContent("../x"));
    EXPECT_TRUE(fs::exists(beside / "keep.txt"));

    // Content that is a link to a folder elsewhere: the link may go, its target stays.
    const fs::path elsewhere = fs::path(TestPaths::MakeTempDir("elsewhere"));
    WriteOutsideFolder(elsewhere);
    fs::remove_all(ContentPath());
    fs::create_directory_symlink(elsewhere, ContentPath());
    m_Window->UninstallClicked(Product(5));
    EXPECT_TRUE(fs::exists(elsewhere / "keep.txt"));
    EXPECT_TRUE(fs::exists(contentFolder)) << "the content folder itself stays";
}

TEST_F(ContentTest, UninstallWithTheContentAlreadyGoneOnlyReportsTheClick)
{
    Build();
    RemoveEchoContent();
    QSignalSpy removed(Store::Instance(), &Store::DeinstallationFinished);
    PostedEvents();

    m_Window->UninstallClicked(Product(5));

    EXPECT_EQ(0, removed.count());
    EXPECT_EQ(QStringList({"InappUninstallButtonClicked:LumerantWin.echo"}), PostedEvents());
    m_Window->UninstallClicked(Product(2));
    EXPECT_EQ(QStringList({"InappUninstallButtonClicked:TestSceneWallpaper"}), PostedEvents()) << "built-in: its class";
}

TEST_F(ContentTest, InstallNowDownloadsOnYesAndOtherAnswersPlayNothing)
{
    RemoveEchoContent();
    UseDownloadServer();
    Build();
    ShowWindow();
    // The server has announced content (nothing answers there).
    m_Window->SetSelectedProduct(Product(5));
    const PSProductPtr next = Manager()->GetNextProduct();
    for (const int answer : {2, 0})
    {
        SCOPED_TRACE(answer);
        DialogAnswer dialog(*m_Window, answer);
        m_Window->PlayButtonClicked();
        EXPECT_EQ(QStringList({"The scene has not yet been installed. / Install now?"}), dialog.Messages());
        EXPECT_EQ(next, Manager()->GetNextProduct());
        EXPECT_EQ(HostedProduct::Idle, m_Echo->m_State);
        EXPECT_FALSE(m_Echo->IsInstalled());
        EXPECT_EQ(ScreensaverController::None, Controller()->GetState());
    }

    QSignalSpy states(Store::Instance(), &Store::DownloadStateChanged);
    DialogAnswer yes(*m_Window, 1);
    m_Window->PlayButtonClicked();
    ASSERT_GE(states.count(), 1);
    EXPECT_EQ(m_Echo, states[0][0].value<TStoreProductPtr>()) << "the download of the selected scene started";
    EXPECT_EQ(next, Manager()->GetNextProduct()) << "nothing plays before the content is there";
    WaitUntil([this] { return m_Echo->m_State == HostedProduct::Failed; }, 10000);
}

TEST_F(ContentTest, TheInstallAnswerIsForTheSceneAskedAboutAndKeysWaitForIt)
{
    RemoveEchoContent();
    UseDownloadServer();
    Build();
    ShowWindow();
    m_Window->SetSelectedProduct(Product(5));
    m_Window->ApplyListFocus();
    QListView* list = Form().wallpapersListView;
    list->setFocus();
    const int echoRow = list->currentIndex().row();

    // While the question waits, Up goes nowhere, and the list changes its
    // selection by other means; then "Yes".
    QSignalSpy states(Store::Instance(), &Store::DownloadStateChanged);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [this, list, &poll] {
        QWidget* panel = m_Window->findChild<QWidget*>(QStringLiteral("OverlayDialog"));
        if (!panel || !panel->isVisible())
            return;
        poll.stop();
        QTest::keyClick(list, Qt::Key_Up);
        QTest::keyClick(m_Window.get(), Qt::Key_Up);
        EXPECT_EQ(Product(5), m_Window->GetSelectedProduct()) << "the keys went to the question";
        m_Window->SetSelectedProduct(Product(1));
        panel->findChild<QPushButton*>(QStringLiteral("button1"))->click();
    });
    poll.start(20);
    m_Window->PlayButtonClicked();

    ASSERT_GE(states.count(), 1);
    EXPECT_EQ(m_Echo, states[0][0].value<TStoreProductPtr>()) << "Echo was asked about";
    EXPECT_EQ(echoRow, list->currentIndex().row());
    WaitUntil([this] { return m_Echo->m_State == HostedProduct::Failed; }, 10000);
}

TEST_F(ContentTest, WithoutADownloadServerPlaySaysThatDownloadsAreOff)
{
    RemoveEchoContent();
    Build();
    ShowWindow();
    m_Window->SetSelectedProduct(Product(5));
    QSignalSpy states(Store::Instance(), &Store::DownloadStateChanged);
    DialogAnswer ok(*m_Window, 1);
    m_Window->PlayButtonClicked();
    EXPECT_EQ(QStringList({"The scene has not yet been installed. / Downloads are off: no download server is set."}),
              ok.Messages());
    EXPECT_EQ(0, states.count());
    EXPECT_FALSE(m_Echo->IsInstalled());
}
