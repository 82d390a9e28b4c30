// The program on a desktop without a place for wallpapers (the test program
// built around the program's body): a screen-saver start there is the screen
// saver alone, and the same program without the switch the full instance.
// Each test runs on an X server of its own, where a test client plays the
// notification area and the user.

#include "Lumerant/Startup/DesktopProbe.h"
#include "Lumerant/Startup/ProgramTest.h"
#include "Lumerant/TestSupport/LoopbackService.h"
#include "CommandChannelClient.h"
#include "HostTestTools.h"
#include "IpcPaths.h"
#include "PrivateXServer.h"
#include "ScreenPixels.h"

#include <QSettings>

#include <algorithm>
#include <thread>

using namespace std::chrono_literals;

namespace
{
// The scene's colour, and the colour of the test's window that covers the screen before the program starts.
const Ogre::ColourValue SceneColour(0.0f, 0.5f, 1.0f);
const uint32_t CoverColour = 0x20C040;
// What the single-instance check and the signal to older programs leave in the runtime folder.
const char* const InstanceFiles[] = {"Lumerant.lock", "LumerantSHMEM.lock", "Orvella Animated Wallpaper mutex"};

class ProgramWithoutDesktopTest : public ProgramTest
{
protected:
    ProgramWithoutDesktopTest()
        : ProgramTest(QStringLiteral("LumerantWithoutDesktop"))
        , m_Popularity(LoopbackHttpServer::Files({}))
    {
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_Server.Start());
        m_Display.Set("DISPLAY", m_Server.Name());
        m_Probe = std::make_unique<DesktopProbe>(m_Server.Name());
        ASSERT_TRUE(m_Probe->IsOpen());
        ASSERT_TRUE(m_Probe->ActAsTray());
        LinkTestResources(m_App.WorkDir().toStdString());
        WriteCatalogue("<dict><key>code</key><integer>1</integer><key>name</key><string>Blue</string>"
                       "<key>class</key><string>TestSceneWallpaper</string><key>options</key>"
                       "<dict><key>background</key><string>0 0.5 1</string></dict></dict>");
        // The popularity data comes from the content server.
        m_Popularity.Configure(QStringLiteral("DownloadServer"));
        QSettings settings;
        settings.setValue("LanguageSelection", "en");
        settings.setValue("Antialiasing", false);
        settings.setValue("RequirePassword", false);
        settings.setValue("OperationMode", 0);
        settings.setValue("MonitorSelection", 0);
        settings.setValue("ScreenSaverModeIdleTime", 10);
    }

    bool SceneOnTop() const
    {
        return WaitFor([] { return PixelNear(MiddleScreenPixel(), SceneColour, 8); }, 60s);
    }

    QString Runtime(const char* name) const { return QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).filePath(name); }

    bool PopularityRequested()
    {
        for (const HttpRequest& request : m_Popularity.Server().Requests())
        {
            if (request.target == "/hostedcontent/popularity.json")
                return true;
        }
        return false;
    }

    PrivateXServer m_Server;
    ScopedEnvironment m_Display;
    std::unique_ptr<DesktopProbe> m_Probe;
    LoopbackService m_Popularity;
};
}

TEST_F(ProgramWithoutDesktopTest, AScreenSaverStartIsTheScreenSaverAloneAndEndsWithTheInput)
{
    m_Probe->CoverScreen(CoverColour);
    Start({"-screensaver"});
    ASSERT_TRUE(SceneOnTop()) << "the scene covers the screen in screen-saver mode\n"
                              << Log(m_App.WorkDir()).toStdString();

    for (const char* name : InstanceFiles)
        EXPECT_FALSE(QFile::exists(Runtime(name))) << name;
    EXPECT_FALSE(QFile::exists(QString::fromStdString(IpcPaths::CommandChannelPath()))) << "no command channel";
    EXPECT_TRUE(MainWindowId(QString::fromStdString(m_Server.Name())).isEmpty()) << "no main window";
    EXPECT_EQ(m_Probe->DockRequests(), 0) << "no tray icon";
    EXPECT_FALSE(PopularityRequested());
    const QString log = Log(m_App.WorkDir());
    for (const char* line : {"CheckIfAlreadyRunning", "PrepareToRunWallpapers", "DefaultIPCServer"})
        EXPECT_FALSE(log.contains(line)) << line;
    EXPECT_TRUE(log.contains("StartScreensaver: \"Blue\" created.")) << log.toStdString();

    // Input in the first 3 s of screen-saver mode may be the user still letting go of the mouse.
    std::this_thread::sleep_for(3200ms);
    ASSERT_EQ(m_Process.state(), QProcess::Running);
    m_Probe->MovePointer(100, 100);
    m_Probe->MovePointer(200, 150);
    EXPECT_EQ(WaitForExit(), 0);
    EXPECT_TRUE(Log(m_App.WorkDir()).contains("Lumerant finished with code 0"));
}

// The probes of the test above see the full instance: lock files, command
// channel, tray icon and popularity data; the scene is the wallpaper.
TEST_F(ProgramWithoutDesktopTest, WithoutTheSwitchTheSameProgramIsTheFullInstance)
{
    QSettings().setValue("ShowWindow", false);
    Start({"-hidden"});
    ASSERT_TRUE(WaitForLog(m_App.WorkDir(), "DefaultIPCServer : Listening.")) << Log(m_App.WorkDir()).toStdString();
    ASSERT_TRUE(SceneOnTop()) << "the wallpaper shows the scene";
    for (const char* name : InstanceFiles)
        EXPECT_TRUE(QFile::exists(Runtime(name))) << name;
    EXPECT_FALSE(MainWindowId(QString::fromStdString(m_Server.Name())).isEmpty());
    EXPECT_TRUE(WaitFor([this] { return m_Probe->DockRequests() > 0; }, 20s)) << "the tray icon docks";
    EXPECT_TRUE(WaitFor([this] { return PopularityRequested(); }, 20s));
    EXPECT_EQ(CommandChannelClient(IpcPaths::CommandChannelPath()).Send(1).status, CommandChannelClient::Status::Sent);
    EXPECT_EQ(WaitForExit(), 0);
}

// At its end the program hides its display windows while it still runs and
// has the desktop repaint what they covered.
TEST_F(ProgramWithoutDesktopTest, TheNormalEndHidesTheDisplayWindowsAndRepaintsTheDesktop)
{
    Start({"-hidden"});
    ASSERT_TRUE(WaitForLog(m_App.WorkDir(), "DefaultIPCServer : Listening.")) << Log(m_App.WorkDir()).toStdString();
    ASSERT_TRUE(SceneOnTop());
    const std::vector<unsigned long> covering = m_Probe->ScreenCoveringWindows();
    ASSERT_EQ(covering.size(), 1u) << "the wallpaper's display window";
    m_Probe->WatchRoot();
    EXPECT_EQ(CommandChannelClient(IpcPaths::CommandChannelPath()).Send(1).status, CommandChannelClient::Status::Sent);
    EXPECT_EQ(WaitForExit(), 0);

    // Windows still mapped when their program ends go too, but then the root
    // is exposed once and the desktop is not asked to repaint.
    const std::vector<DesktopProbe::RootEvent>& events = m_Probe->RootEvents();
    const auto of = [&](DesktopProbe::RootEvent::Type type) {
        return std::find_if(events.begin(), events.end(), [&](const DesktopProbe::RootEvent& event) {
            return event.type == type && event.window == covering[0];
        });
    };
    const auto hidden = of(DesktopProbe::RootEvent::ChildUnmapped);
    const auto gone = of(DesktopProbe::RootEvent::ChildDestroyed);
    ASSERT_NE(hidden, events.end());
    ASSERT_NE(gone, events.end());
    const auto wholeScreen = [](const DesktopProbe::RootEvent& event) {
        return event.type == DesktopProbe::RootEvent::Exposed && event.x == 0 && event.y == 0 &&
               event.width == 1280 && event.height == 720;
    };
    EXPECT_EQ(std::count_if(hidden, gone, wholeScreen), 2) << "uncovered, then repainted";
}
