// Runs the program itself: a copy of it in a folder without catalogue, with
// its own configuration folder and working folder, and checks its exit codes,
// its log and what it leaves in the settings.

#include "Lumerant/TestSupport/LoopbackService.h"
#include "Lumerant/TestSupport/LumerantTestApp.h"
#include "Lumerant/TestSupport/NotificationService.h"
#include "Lumerant/Startup/ProgramTest.h"
#include "CommandChannelClient.h"
#include "IpcPaths.h"
#include "PlaylistController.h"
#include "PrivateXServer.h"
#include "ScreenSaverState.h"
#include "ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <boost/crc.hpp>

#include <csignal>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The settings the program keeps in memory and writes back at a normal end.
const char* const CachedKeys[] = {
    "OpenWelcomeWindow", "MonitorSelection", "ShowApplicationIcons", "Antialiasing", "CameraTransitionType",
    "WhenPluggedPower", "WhenOnBatteryPower", "OperationMode", "StartAtLogin", "DisableAutoUpdate", "ForceUpdate",
    "LanguageSelection", "ReleaseChannel", "ShowFPS", "ShowWindow", "SoundsVolumeInScreenSaverMode",
    "SoundsVolumeInWallpaperMode", "ScreenSaverModeIdleTime", "RequirePassword", "ScreensaverShortcut",
    "CycleWallpapers", "CyclingPeriodNumber", "PlaylistID", "ShuffleWallpapers", "WallpaperNumber",
    "WallpaperSortingType"};
}

TEST_F(ProgramTest, WithoutCatalogueEndsWithCode4)
{
    Start({});
    EXPECT_EQ(WaitForExit(), 4);
    const QString log = Log(m_App.WorkDir());
    EXPECT_TRUE(log.contains("LoadProducts : Can't open \"Wallpapers.plist\"")) << log.toStdString();
    EXPECT_TRUE(log.contains("Lumerant finished with code 4"));
}

// Such a start counts its run (written on a thread of its own while the
// application object is made) and leaves what it wrote whole for the next.
TEST_F(ProgramTest, AStartEndingBeforeItsEventLoopLeavesItsLogAndSettingsWhole)
{
    QSettings().setValue("ShowFPS", true);
    QString clientId;
    for (int start = 1; start <= 2; ++start)
    {
        SCOPED_TRACE(start);
        Start({});
        EXPECT_EQ(WaitForExit(), 4) << "no instance is left behind";
        const QString log = Log(m_App.WorkDir());
        EXPECT_TRUE(log.endsWith("\" Lumerant finished with code 4\n")) << log.toStdString();

        QSettings settings(m_App.ConfigFile(), QSettings::IniFormat);
        EXPECT_EQ(QSettings::NoError, settings.status());
        EXPECT_EQ(start, settings.value("Data/session_count").toInt());
        EXPECT_EQ("true", settings.value("ShowFPS").toString()) << "stored values are kept";
        if (start == 1)
            clientId = settings.value("Data/client_id").toString();
        EXPECT_FALSE(clientId.isEmpty());
        EXPECT_EQ(clientId, settings.value("Data/client_id").toString());
    }
}

TEST_F(ProgramTest, MalformedCatalogueEndsWithCode4AndNamesTheFault)
{
    WriteCatalogue(QByteArray(CatalogueEntry) + "<dict><key>code</key><real>2.5</real></dict>");
    Start({});
    EXPECT_EQ(WaitForExit(), 4);
    const QString log = Log(m_App.WorkDir());
    EXPECT_TRUE(log.contains("LoadProducts : Can't read \"Wallpapers.plist\" \"<real> is not a value (line 1)\""))
        << log.toStdString();
    QFile catalogue(QDir(m_App.WorkDir()).filePath("Wallpapers.plist"));
    EXPECT_TRUE(catalogue.exists()) << "the faulty catalogue is left as it is";
}

namespace
{
// The pid of a running child of parent whose program file has this name; 0 when none.
pid_t FindChild(pid_t parent, const QString& program)
{
    for (const QFileInfo& entry : QDir("/proc").entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
    {
        bool isPid = false;
        const pid_t pid = static_cast<pid_t>(entry.fileName().toInt(&isPid));
        if (!isPid)
            continue;
        std::ifstream stat(entry.filePath().toStdString() + "/stat");
        std::string line;
        std::getline(stat, line);
        // pid (comm) state ppid ...; comm may hold blanks, so read after its closing bracket.
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        char state = 0;
        pid_t ppid = 0;
        rest >> state >> ppid;
        if (ppid == parent && state != 'Z' && QFileInfo(entry.filePath() + "/exe").symLinkTarget().endsWith(program))
            return pid;
    }
    return 0;
}

// Whether the process has ended (gone, or a zombie nobody reaped yet).
bool Ended(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return true;
    std::istringstream rest(line.substr(line.rfind(')') + 1));
    char state = 0;
    rest >> state;
    return state == 'Z' || state == 'X';
}
}

// The program beside a copy of the crash handler, which it starts.
class ProgramWithCrashHandlerTest : public ProgramTest
{
protected:
    // Starts the program hidden, with the catalogue, a runtime folder of its
    // own (where no other test's handler serves) and the variables set; the
    // pid of the handler it started, 0 when none came.
    pid_t StartBesideTheHandler(const QStringList& variables = {})
    {
        for (const char* file : {"LumerantCrashHandler", "LumerantCrashHandlerGui.so"})
        {
            const QString built = QString::fromStdString(TestPaths::BinDir()) + "/" + file;
            if (!QFile::copy(built, QDir(m_ProgramDir).filePath(file)))
                return 0;
        }
        const std::string runtime = TestPaths::MakeTempDir("program-runtime");
        if (chmod(runtime.c_str(), 0700) != 0)
            return 0;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime));
        environment.insert("TMPDIR", QString::fromStdString(TestPaths::MakeTempDir("program-temp")));
        for (const QString& variable : variables)
            environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
        WriteCatalogue(CatalogueEntry);
        Start({"-hidden"}, environment);

        const pid_t program = static_cast<pid_t>(m_Process.processId());
        pid_t handler = 0;
        const QDeadlineTimer deadline(30000);
        while (!handler && !deadline.hasExpired() && m_Process.state() == QProcess::Running)
        {
            handler = FindChild(program, "/LumerantCrashHandler");
            if (!handler)
                QThread::msleep(1);
        }
        return handler;
    }

    // Ends the program, and so its handler.
    void EndTheProgram(pid_t handler)
    {
        ::kill(static_cast<pid_t>(m_Process.processId()), SIGTERM);
        EXPECT_NE(WaitForExit(), -1);
        const QDeadlineTimer handlerDeadline(10000);
        while (!Ended(handler) && !handlerDeadline.hasExpired())
            QThread::msleep(20);
        EXPECT_TRUE(Ended(handler)) << "the crash handler outlived the program";
        if (!Ended(handler))
            ::kill(handler, SIGKILL);
    }
};

// The crash handler the program starts must not outlive it, whenever the
// program is asked to end: here while it still waits for the handler.
TEST_F(ProgramWithCrashHandlerTest, ATerminationRequestDuringStartUpEndsTheCrashHandlerToo)
{
    const pid_t handler = StartBesideTheHandler();
    ASSERT_NE(handler, 0) << "the crash handler was not started";
    EndTheProgram(handler);
}

// SDL's start gives its input method an empty compose table for a while;
// the crash handler, started before it, has the user's (its crash dialog
// takes the user's keys).
TEST_F(ProgramWithCrashHandlerTest, TheCrashHandlerHasTheUsersComposeTable)
{
    const QByteArray users = "XCOMPOSEFILE=/home/user/.XCompose-own";
    const pid_t handler = StartBesideTheHandler({QString::fromLatin1(users)});
    ASSERT_NE(handler, 0) << "the crash handler was not started";
    // Read empty while the handler's program is still being loaded.
    QByteArray environment;
    const QDeadlineTimer deadline(10000);
    while (environment.isEmpty() && !deadline.hasExpired())
    {
        QFile file(QStringLiteral("/proc/%1/environ").arg(handler));
        if (file.open(QIODevice::ReadOnly))
            environment = file.readAll();
        if (environment.isEmpty())
            QThread::msleep(1);
    }
    QByteArrayList composeFile;
    for (const QByteArray& variable : environment.split('\0'))
    {
        if (variable.startsWith("XCOMPOSEFILE="))
            composeFile.append(variable);
    }
    EXPECT_EQ(composeFile, QByteArrayList({users}));
    EndTheProgram(handler);
}

// Without a display there is no desktop either: a screen-saver start would be
// the screen saver alone, and ends the same way.
TEST_F(ProgramTest, WithoutDisplayEndsWithCode2)
{
    WriteCatalogue(CatalogueEntry);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("SDL_VIDEODRIVER");
    for (const QStringList& arguments : {QStringList(), QStringList({"-screensaver"})})
    {
        QFile::remove(QDir(m_App.WorkDir()).filePath("Lumerant.log"));
        Start(arguments, environment);
        EXPECT_EQ(WaitForExit(), 2) << arguments.join(' ').toStdString();
        const QString log = Log(m_App.WorkDir());
        EXPECT_TRUE(log.contains("InitSDL : SDL_Init(SDL_INIT_VIDEO) failed.")) << log.toStdString();
        EXPECT_FALSE(log.contains("Loading products.")) << "the catalogue is not touched after a failed display check";
        EXPECT_EQ(log.contains("CheckIfAlreadyRunning"), arguments.isEmpty()) << log.toStdString();
    }
}

TEST_F(ProgramTest, NormalQuitEndsWithCode0AndWritesEverySetting)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    {
        QSettings settings;
        settings.setValue("ShowFPS", true);
        settings.setValue("Data/uid", "{11111111-2222-3333-4444-555555555555}");
    }
    WriteCatalogue(CatalogueEntry);
    Start({"-hidden"});
    ASSERT_TRUE(WaitForLog(m_App.WorkDir(), "InitProductManager : Loading products.")) << Log(m_App.WorkDir()).toStdString();
    ::kill(static_cast<pid_t>(m_Process.processId()), SIGTERM);
    EXPECT_EQ(WaitForExit(), 0);

    QSettings settings(m_App.ConfigFile(), QSettings::IniFormat);
    const QStringList keys = settings.allKeys();
    for (const char* key : CachedKeys)
        EXPECT_TRUE(keys.contains(key)) << key;
    EXPECT_EQ(settings.value("ShowFPS").toString(), "true") << "stored values are kept";
    EXPECT_EQ(settings.value("ScreenSaverModeIdleTime").toInt(), 10);

    const QString log = Log(m_App.WorkDir());
    EXPECT_TRUE(log.contains("Run : \"Starting Lumerant 1.6.0.539\"")) << log.toStdString();
    EXPECT_TRUE(log.contains("Run : \t 1 : \"-hidden\""));
    EXPECT_TRUE(log.contains("Run : \t \"Data/uid\" = \"<hidden>\""));
    EXPECT_FALSE(log.contains("11111111-2222"));
    EXPECT_TRUE(log.contains("Lumerant finished with code 0"));
}

TEST_F(ProgramTest, TheSettingsWorkingDirAndExePathLocateTheCatalogue)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    const QString dataDir = QString::fromStdString(TestPaths::MakeTempDir("program-data"));
    {
        QFile catalogue(QDir(dataDir).filePath("Wallpapers.plist"));
        ASSERT_TRUE(catalogue.open(QIODevice::WriteOnly));
        catalogue.write(QByteArray("<plist><array>") + CatalogueEntry + "</array></plist>");
        QFile program(QDir(dataDir).filePath("Lumerant"));
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    }
    // "ExePath" names the program file of an installation: its folder counts.
    const struct
    {
        const char* key;
        QString value;
    } cases[] = {{"WorkingDir", dataDir}, {"ExePath", QDir(dataDir).filePath("Lumerant")}};
    for (const auto& test : cases)
    {
        QFile::remove(QDir(dataDir).filePath("Lumerant.log"));
        {
            QSettings settings;
            settings.clear();
            settings.setValue(test.key, test.value);
        }
        Start({});
        ASSERT_TRUE(WaitForLog(dataDir, "InitProductManager : Loading products.")) << test.key;
        ::kill(static_cast<pid_t>(m_Process.processId()), SIGTERM);
        EXPECT_EQ(WaitForExit(), 0) << test.key;
        EXPECT_FALSE(QFile::exists(QDir(m_App.WorkDir()).filePath("Lumerant.log"))) << test.key;
    }
}

// A relative setting names no folder: the program stays in the folder it was
// started in, which has no catalogue here.
TEST_F(ProgramTest, RelativeWorkingDirAndExePathAreNotUsed)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    m_App.WriteFile("data/Wallpapers.plist", QByteArray("<plist><array>") + CatalogueEntry + "</array></plist>");
    m_App.WriteFile("data/Lumerant", "program");
    const struct
    {
        const char* key;
        const char* value;
    } cases[] = {{"WorkingDir", "data"}, {"ExePath", "data/Lumerant"}};
    for (const auto& test : cases)
    {
        QFile::remove(QDir(m_App.WorkDir()).filePath("Lumerant.log"));
        {
            QSettings settings;
            settings.clear();
            settings.setValue(test.key, test.value);
        }
        Start({"-hidden"});
        EXPECT_EQ(WaitForExit(), 4) << test.key;
        EXPECT_TRUE(Log(m_App.WorkDir()).contains("LoadProducts : Can't open \"Wallpapers.plist\"")) << test.key;
    }
}

const char* const kStartAsked = "ScreensaverController::SetCurrentProduct:";

TEST_F(ProgramTest, FirstStartStoresTheBuiltInPlaylistsAndStartsTheChosenScene)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    const QDir source(QString::fromStdString(TestPaths::SourceDir()) + "/resources/Catalogue");
    for (const char* name : {"Wallpapers.plist", "Tags.plist", "TagGroups.plist"})
    {
        QFile file(source.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        m_App.WriteFile(name, file.readAll());
    }
    // The first built-in scene may be one the program plays or one it lacks:
    // either way the controller has been asked to start it.
    Start({"-hidden"});
    ASSERT_TRUE(WaitForLog(m_App.WorkDir(), kStartAsked)) << Log(m_App.WorkDir()).toStdString();

    std::vector<int> ids;
    for (const QVariant& playlist : QSettings().value("Playlists/List").toList())
        ids.push_back(playlist.value<PlaylistController::PlaylistInfo>().id);
    EXPECT_EQ(ids, (std::vector<int>{0, 3, 7, 4, 6, 5, 8, 2})) << "stored before the event loop runs";
    ::kill(static_cast<pid_t>(m_Process.processId()), SIGTERM);
    EXPECT_EQ(WaitForExit(), 0);

    QString log = Log(m_App.WorkDir());
    const qsizetype loading = log.indexOf("Loading playlists.");
    const qsizetype selected = log.indexOf(QRegularExpression("SetNextProduct:  \"[^\"]+\""));
    const qsizetype started = log.indexOf(kStartAsked);
    EXPECT_GE(loading, 0) << log.toStdString();
    EXPECT_GT(selected, loading) << log.toStdString();
    EXPECT_GT(started, selected) << "the controller starts the selected scene";

    // The next start reads the stored playlists back.
    QFile::remove(QDir(m_App.WorkDir()).filePath("Lumerant.log"));
    Start({"-hidden"});
    ASSERT_TRUE(WaitForLog(m_App.WorkDir(), kStartAsked)) << Log(m_App.WorkDir()).toStdString();
    ::kill(static_cast<pid_t>(m_Process.processId()), SIGTERM);
    EXPECT_EQ(WaitForExit(), 0);
    log = Log(m_App.WorkDir());
    EXPECT_TRUE(log.contains("LoadPlaylistWithID: loading \"Welcome Set\" ( 0 )")) << log.toStdString();
    EXPECT_FALSE(log.contains("unknown user type"));
}

TEST_F(ProgramTest, AStoredPlaylistIdThatNoPlaylistHasFallsBackToTheBuiltInScenes)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    // A scene of the list whose class the program lacks.
    WriteCatalogue(QByteArray(CatalogueEntry) +
                   "<dict><key>code</key><integer>2</integer><key>name</key><string>NoSuchScene</string>"
                   "<key>class</key><string>NoSuchSceneWallpaper</string></dict>");
    {
        QSettings settings;
        settings.setValue("PlaylistID", 55);
        settings.setValue("CycleWallpapers", false);
        settings.setValue("WallpaperNumber", 2);
    }
    Start({"-hidden"});
    ASSERT_TRUE(WaitForLog(m_App.WorkDir(), "Can't create wallpaper")) << Log(m_App.WorkDir()).toStdString();
    ::kill(static_cast<pid_t>(m_Process.processId()), SIGTERM);
    EXPECT_EQ(WaitForExit(), 0);

    const QString log = Log(m_App.WorkDir());
    EXPECT_TRUE(log.contains("SetNextProduct:  \"NoSuchScene\"")) << "the last scene is one of the built-in ones";
    EXPECT_TRUE(log.contains("Can't create wallpaper NoSuchSceneWallpaper")) << log.toStdString();
    EXPECT_EQ(QSettings().value("PlaylistID").toInt(), 0);
    EXPECT_EQ(QSettings().value("CycleWallpapers").toString(), "false");
}

// The running program answers the command channel; Quit ends it normally.
TEST_F(ProgramTest, TheCommandChannelReachesTheRunningProgram)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    const std::string runtime = TestPaths::MakeTempDir("program-runtime");
    ASSERT_EQ(chmod(runtime.c_str(), 0700), 0);
    ScopedEnvironment variables;
    variables.Set("XDG_RUNTIME_DIR", runtime);
    WriteCatalogue(CatalogueEntry);
    Start({"-hidden"});
    ASSERT_TRUE(WaitForLog(m_App.WorkDir(), "DefaultIPCServer : Listening.")) << Log(m_App.WorkDir()).toStdString();
    const CommandChannelClient client(IpcPaths::CommandChannelPath());
    for (const std::int32_t command : {0, 2, 3, 7})
        EXPECT_EQ(client.Send(command).status, CommandChannelClient::Status::Sent);
    ASSERT_TRUE(WaitForLog(m_App.WorkDir(), "Unknown command: 7"));
    EXPECT_EQ(client.Send(1).status, CommandChannelClient::Status::Sent);
    EXPECT_EQ(WaitForExit(), 0);

    const QString log = Log(m_App.WorkDir());
    for (const char* line : {"InitProductManager : Selected: \"Tarnwick\"", "Got NoOp command.", "Got Activate command.", "Got Notification command.", "Got Quit command.",
                             "Got command 2", "Client disconnected.", "ShutDown : Shutting down."})
        EXPECT_TRUE(log.contains(line)) << line;
    // The settings are written at a normal end.
    const QStringList keys = QSettings(m_App.ConfigFile(), QSettings::IniFormat).allKeys();
    for (const char* key : CachedKeys)
        EXPECT_TRUE(keys.contains(key)) << key;
}

// Without a running program, the process that showed the update notification
// waits for its click, which checks for the update, and then ends with 0.
TEST_F(ProgramTest, TheUpdateNotificationsClickChecksForTheUpdate)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.Started());
    NotificationService notifications;
    LoopbackService updateServer(LoopbackHttpServer::Files({}));
    updateServer.Configure(QStringLiteral("UpdateServer"));
    const std::string runtime = TestPaths::MakeTempDir("notify-runtime");
    ASSERT_EQ(chmod(runtime.c_str(), 0700), 0);
    ScopedEnvironment variables;
    variables.Set("XDG_RUNTIME_DIR", runtime);
    Start({"-notifyUpdate"});
    ASSERT_TRUE(WaitUntil([&]() { return !notifications.Notifications().empty(); }, 30000));
    const std::vector<Notification> sent = notifications.Notifications();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, "A new version of Lumerant is available. Click here to install it.");
    EXPECT_EQ(m_Process.state(), QProcess::Running) << "the process waits for the click";
    notifications.InvokeAction("Orvella.Lumerant:update");
    EXPECT_EQ(WaitForExit(), 0);
    ASSERT_EQ(updateServer.Server().Requests().size(), 1u);
    EXPECT_EQ(updateServer.Server().Requests()[0].target, "/data/info.json");
}

// SDL's start, begun first thing, gives its input method an empty compose
// table for a while: the installer the click runs has the user's, whether the
// click reaches the start that showed the notification or one the click made.
TEST_F(ProgramTest, TheInstallerAClickRunsHasTheUsersComposeTable)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.Started());
    NotificationService notifications;
    const std::string marker = TestPaths::MakeTempDir("notify-installer") + "/compose";
    const std::string installer = "#!/bin/sh\nprintf '%s' \"${XCOMPOSEFILE-not set}\" > '" + marker + "'\n";
    // Filled once the server's address is known, before the program asks.
    std::map<std::string, HttpResponse> files;
    LoopbackService updateServer(
        [&files](const HttpRequest& request) { return LoopbackHttpServer::Files(files)(request); });
    boost::crc_32_type crc;
    crc.process_bytes(installer.data(), installer.size());
    files["/files/Setup.sh"].body = installer;
    files["/data/info.json"].body = "{\"version\": \"1.7.0\", \"build\": 540, \"url\": \"" +
        updateServer.Url("/files/Setup.sh") + "\", \"crc\": \"" + QString::number(crc.checksum(), 16).toStdString() +
        "\", \"args\": \"\"}";
    updateServer.Configure(QStringLiteral("UpdateServer"));
    // The update's window takes the keyboard.
    ASSERT_FALSE(UsePrivateDisplay().isEmpty());
    const std::string runtime = TestPaths::MakeTempDir("notify-runtime");
    ASSERT_EQ(chmod(runtime.c_str(), 0700), 0);
    ScopedEnvironment variables;
    variables.Set("XDG_RUNTIME_DIR", runtime);
    variables.Set("TMPDIR", TestPaths::MakeTempDir("notify-temp"));
    variables.Set("XCOMPOSEFILE", "/home/user/.XCompose-own");
    for (const char* start : {"-notifyUpdate", "-ToastActivated"})
    {
        SCOPED_TRACE(start);
        QFile::remove(QString::fromStdString(marker));
        QFile::remove(QDir(m_App.WorkDir()).filePath("Lumerant.log"));
        const size_t shown = notifications.Notifications().size();
        Start({start});
        // Waiting for the click: once its notification is shown, or once it noted its own start.
        const bool showsOne = std::string(start) == "-notifyUpdate";
        ASSERT_TRUE(showsOne ? WaitUntil([&]() { return notifications.Notifications().size() > shown; }, 30000)
                             : WaitForLog(m_App.WorkDir(), "Notification activated."));
        notifications.InvokeAction("Orvella.Lumerant:update");
        EXPECT_EQ(WaitForExit(), 0);
        QFile ran(QString::fromStdString(marker));
        ASSERT_TRUE(ran.open(QIODevice::ReadOnly)) << "the installer did not run";
        EXPECT_EQ(ran.readAll().toStdString(), "/home/user/.XCompose-own");
    }
}

// With a program running, which answers the click itself, the process that
// showed the notification ends at once.
TEST_F(ProgramTest, TheUpdateNotificationLeavesTheClickToARunningProgram)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.Started());
    NotificationService notifications;
    const std::string runtime = TestPaths::MakeTempDir("notify-running-runtime");
    ASSERT_EQ(chmod(runtime.c_str(), 0700), 0);
    ScopedEnvironment variables;
    variables.Set("XDG_RUNTIME_DIR", runtime);
    QLocalServer runningProgram;
    ASSERT_TRUE(runningProgram.listen(QString::fromStdString(IpcPaths::CommandChannelPath())));
    Start({"-notifyUpdate", "-ToastActivated"});
    EXPECT_EQ(WaitForExit(), 0);
    EXPECT_EQ(notifications.Notifications().size(), 1u);
}

// One instance per user: a second start hands its request to the running one.
TEST_F(ProgramTest, ASecondStartHandsItsRequestToTheRunningInstance)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    // The log is cleared at start, but never under a running instance.
    QSettings().setValue("ClearLogOnStartup", true);
    WriteCatalogue(CatalogueEntry);
    const QString display = UsePrivateDisplay();
    ASSERT_FALSE(display.isEmpty());
    Start({"-hidden"});
    ASSERT_TRUE(WaitForLog(m_App.WorkDir(), "DefaultIPCServer : Listening.")) << Log(m_App.WorkDir()).toStdString();

    EXPECT_FALSE(MainWindowViewable(display)) << "a hidden start shows no window";

    QProcess second;
    Launch(second, {});
    EXPECT_EQ(WaitForExit(second), 1);
    EXPECT_TRUE(WaitForLog(m_App.WorkDir(), "Got Activate command."));
    EXPECT_TRUE(WaitForMainWindow(display, true)) << "the running instance shows its window";
    const MainWindowHints hints = ReadMainWindowHints(display);
    EXPECT_TRUE(hints.maximiseOffered) << "a hidden start keeps the maximise button";
    EXPECT_FALSE(hints.placed) << "and leaves the saved geometry alone";
    EXPECT_TRUE(Log(m_App.WorkDir()).contains("DefaultIPCServer : Listening.")) << "the running instance's log is kept";

    // A screen-saver start leaves the running instance alone.
    Launch(second, {"-screensaver"});
    EXPECT_EQ(WaitForExit(second), 0);
    QThread::msleep(300);
    EXPECT_EQ(Log(m_App.WorkDir()).count("Got command"), 1) << Log(m_App.WorkDir()).toStdString();

    // A crashed instance holds nothing: the next start runs.
    ::kill(static_cast<pid_t>(m_Process.processId()), SIGKILL);
    WaitForExit();
    QFile::remove(QDir(m_App.WorkDir()).filePath("Lumerant.log"));
    Start({"-hidden"});
    ASSERT_TRUE(WaitForLog(m_App.WorkDir(), "DefaultIPCServer : Listening.")) << Log(m_App.WorkDir()).toStdString();
    const QString log = Log(m_App.WorkDir());
    EXPECT_TRUE(log.contains("CheckIfAlreadyRunning : semaphore acquired")) << log.toStdString();
    EXPECT_TRUE(log.contains("CheckIfAlreadyRunning : Already running? - false"));
    EXPECT_TRUE(log.contains("CheckIfAlreadyRunning : semaphore released"));
    ::kill(static_cast<pid_t>(m_Process.processId()), SIGTERM);
    EXPECT_EQ(WaitForExit(), 0);
}

// A start for a clicked notification waits for the click; one that asked for
// no update goes on as a second start and hands a Notification over.
TEST_F(ProgramTest, AClickedNotificationIsHandedToTheRunningInstance)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    PrivateBus bus;
    ASSERT_TRUE(bus.Started());
    NotificationService notifications;
    WriteCatalogue(CatalogueEntry);
    Start({"-hidden"});
    ASSERT_TRUE(WaitForLog(m_App.WorkDir(), "DefaultIPCServer : Listening.")) << Log(m_App.WorkDir()).toStdString();

    QProcess second;
    Launch(second, {"-ToastActivated"});
    ASSERT_TRUE(WaitForLog(m_App.WorkDir(), "Notification activated.")) << Log(m_App.WorkDir()).toStdString();
    EXPECT_FALSE(second.waitForFinished(500)) << "the start waits for the click";
    EXPECT_FALSE(Log(m_App.WorkDir()).contains("Got Notification command."));
    notifications.InvokeAction("Orvella.Lumerant:open");
    EXPECT_EQ(WaitForExit(second), 1);
    EXPECT_TRUE(WaitForLog(m_App.WorkDir(), "Got Notification command.")) << Log(m_App.WorkDir()).toStdString();
    EXPECT_FALSE(Log(m_App.WorkDir()).contains("Got Activate command."));
    ::kill(static_cast<pid_t>(m_Process.processId()), SIGTERM);
    EXPECT_EQ(WaitForExit(), 0);
}

TEST_F(ProgramTest, OfTwoSimultaneousStartsExactlyOneRuns)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    // Each start would clear the log the other writes to.
    QSettings().setValue("ClearLogOnStartup", false);
    WriteCatalogue(CatalogueEntry);
    QProcess second;
    Start({"-hidden"});
    Launch(second, {"-hidden"});
    const QDeadlineTimer deadline(60000);
    // QProcess notices an end only while it waits.
    while (!deadline.hasExpired() && !m_Process.waitForFinished(20) && !second.waitForFinished(20))
    {
    }
    QProcess& ended = m_Process.state() == QProcess::Running ? second : m_Process;
    QProcess& running = &ended == &m_Process ? second : m_Process;
    EXPECT_EQ(WaitForExit(ended), 1);
    EXPECT_EQ(running.state(), QProcess::Running);
    const QString log = Log(m_App.WorkDir());
    EXPECT_EQ(log.count("Already running? - false"), 1) << log.toStdString();
    EXPECT_EQ(log.count("Already running? - true"), 1) << log.toStdString();
    ::kill(static_cast<pid_t>(running.processId()), SIGTERM);
    EXPECT_EQ(WaitForExit(running), 0);
}

namespace
{
// Whether the process waits for a lock on the file, as the kernel lists it in /proc/locks.
bool WaitsForLock(pid_t pid, const QString& file)
{
    struct stat info;
    if (::stat(file.toLocal8Bit().constData(), &info) != 0)
        return false;
    std::ifstream locks("/proc/locks");
    const std::string process = " " + std::to_string(pid) + " ";
    const std::string inode = ":" + std::to_string(info.st_ino) + " ";
    for (std::string line; std::getline(locks, line);)
    {
        if (line.find("->") != std::string::npos && line.find(process) != std::string::npos &&
            line.find(inode) != std::string::npos)
            return true;
    }
    return false;
}
}

// Whether another instance runs is only ever judged under the semaphore: a
// start that looks at the marker to keep a running instance's log must not
// make a first start, judging at the same moment, believe it is the second.
TEST_F(ProgramTest, TheLogIsKeptOrClearedOnlyUnderTheSemaphore)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    QSettings().setValue("ClearLogOnStartup", true);
    WriteCatalogue(CatalogueEntry);
    m_App.WriteFile("Lumerant.log", "the last run's log\n");
    const QString semaphorePath = QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).filePath("Lumerant.lock");
    const int semaphore = ::open(semaphorePath.toLocal8Bit().constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(semaphore, 0);
    ASSERT_EQ(::flock(semaphore, LOCK_EX), 0);
    Start({"-hidden"});

    const pid_t program = static_cast<pid_t>(m_Process.processId());
    const QDeadlineTimer deadline(30000);
    while (!WaitsForLock(program, semaphorePath) && !deadline.hasExpired())
        QThread::msleep(10);
    EXPECT_TRUE(WaitsForLock(program, semaphorePath));
    EXPECT_EQ(Log(m_App.WorkDir()), "the last run's log\n") << "the log was judged before the semaphore was free";

    ::flock(semaphore, LOCK_UN);
    ::close(semaphore);
    ASSERT_TRUE(WaitForLog(m_App.WorkDir(), "DefaultIPCServer : Listening.")) << Log(m_App.WorkDir()).toStdString();
    const QString log = Log(m_App.WorkDir());
    EXPECT_TRUE(log.contains("Already running? - false")) << log.toStdString();
    EXPECT_FALSE(log.contains("the last run's log"));
    ::kill(program, SIGTERM);
    EXPECT_EQ(WaitForExit(), 0);
}

// An older wallpaper program of the maker holds its lock and listens beside it.
TEST_F(ProgramTest, ARunningOlderProgramIsToldOfTheStart)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    const QDir runtime(qEnvironmentVariable("XDG_RUNTIME_DIR"));
    const QByteArray mutexPath = runtime.filePath("Orvella Animated Wallpaper mutex").toLocal8Bit();
    const int mutex = ::open(mutexPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(mutex, 0);
    ASSERT_EQ(::flock(mutex, LOCK_EX | LOCK_NB), 0);
    QLocalServer event;
    ASSERT_TRUE(event.listen(runtime.filePath("Orvella Animated Wallpaper event")));
    WriteCatalogue(CatalogueEntry);
    Start({"-hidden"});

    ASSERT_TRUE(event.waitForNewConnection(60000));
    QLocalSocket* message = event.nextPendingConnection();
    const QDeadlineTimer deadline(10000);
    while (message->bytesAvailable() < 1 && !deadline.hasExpired())
        message->waitForReadyRead(100);
    EXPECT_EQ(message->readAll(), QByteArray(1, '\x01'));

    // The lock stays with the older program.
    const int probe = ::open(mutexPath.constData(), O_RDWR | O_CLOEXEC);
    EXPECT_NE(::flock(probe, LOCK_EX | LOCK_NB), 0);
    ::close(probe);
    ::close(mutex);
    ::kill(static_cast<pid_t>(m_Process.processId()), SIGTERM);
    EXPECT_EQ(WaitForExit(), 0);
}

// The main window shows at start unless a switch or the setting "ShowWindow" says otherwise.
TEST_F(ProgramTest, TheMainWindowShowsAsTheSwitchesAndTheSettingSay)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    WriteCatalogue(CatalogueEntry);
    const QString display = UsePrivateDisplay();
    ASSERT_FALSE(display.isEmpty());
    const struct
    {
        QStringList arguments;
        bool showWindow;
        bool shown;
    } cases[] = {
        {{}, true, true},
        {{"-hidden"}, true, false},
        {{}, false, false},
        {{"-HIDDEN"}, true, true},
    };
    for (const auto& test : cases)
    {
        QSettings().setValue("ShowWindow", test.showWindow);
        QFile::remove(QDir(m_App.WorkDir()).filePath("Lumerant.log"));
        Start(test.arguments);
        const QString context = test.arguments.join(' ') + (test.showWindow ? " ShowWindow" : " no ShowWindow");
        ASSERT_TRUE(WaitForLog(m_App.WorkDir(), "DefaultIPCServer : Listening.")) << context.toStdString();
        EXPECT_EQ(WaitForMainWindow(display, test.shown), true) << context.toStdString();
        if (test.shown)
        {
            const MainWindowHints hints = ReadMainWindowHints(display);
            EXPECT_FALSE(hints.maximiseOffered) << context.toStdString();
            EXPECT_TRUE(hints.placed) << context.toStdString();
        }
        ::kill(static_cast<pid_t>(m_Process.processId()), SIGTERM);
        EXPECT_EQ(WaitForExit(), 0) << context.toStdString();
    }
}

TEST_F(ProgramTest, WithoutTheDesktopsExtensionsEndsWithCode3)
{
    PrivateXServer server;
    ASSERT_TRUE(server.Start(false));
    WriteCatalogue(CatalogueEntry);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", QString::fromStdString(server.Name()));
    Start({"-hidden"}, environment);
    EXPECT_EQ(WaitForExit(), 3);
    const QString log = Log(m_App.WorkDir());
    EXPECT_TRUE(log.contains("PrepareToRunWallpapers : Composition's disabled.")) << log.toStdString();
    EXPECT_FALSE(log.contains("Loading products.")) << "no manager is made on such a desktop";
}

// The X server's own screen saver runs only while "OperationMode" leaves the screen saver to it.
TEST_F(ProgramTest, TheServersScreenSaverFollowsTheOperationMode)
{
    PrivateXServer server;
    ASSERT_TRUE(server.Start());
    WriteCatalogue(CatalogueEntry);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", QString::fromStdString(server.Name()));
    DesktopConnection connection(server.Name());
    ASSERT_TRUE(connection.IsOpen());
    ScreenSaverState saver(connection);
    for (const int mode : {1, 0, 2, 1})
    {
        QSettings().setValue("OperationMode", mode);
        QFile::remove(QDir(m_App.WorkDir()).filePath("Lumerant.log"));
        Start({"-hidden"}, environment);
        ASSERT_TRUE(WaitForLog(m_App.WorkDir(), "DefaultIPCServer : Listening.")) << mode;
        EXPECT_EQ(saver.SystemSaverEnabled(), mode == 1) << mode;
        ::kill(static_cast<pid_t>(m_Process.processId()), SIGTERM);
        EXPECT_EQ(WaitForExit(), 0) << mode;
    }
}

// The program switches the server's saver off while it runs; the user's own
// setting comes back when it ends, also when start-up ends early.
TEST_F(ProgramTest, TheUsersScreenSaverSettingComesBackAtTheEnd)
{
    PrivateXServer server;
    ASSERT_TRUE(server.Start());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", QString::fromStdString(server.Name()));
    DesktopConnection connection(server.Name());
    ASSERT_TRUE(connection.IsOpen());
    ScreenSaverState saver(connection);
    ASSERT_TRUE(saver.SystemSaverEnabled());
    QSettings().setValue("OperationMode", 0);

    WriteCatalogue(CatalogueEntry);
    Start({"-hidden"}, environment);
    ASSERT_TRUE(WaitForLog(m_App.WorkDir(), "DefaultIPCServer : Listening."));
    EXPECT_FALSE(saver.SystemSaverEnabled());
    ::kill(static_cast<pid_t>(m_Process.processId()), SIGTERM);
    EXPECT_EQ(WaitForExit(), 0);
    EXPECT_TRUE(saver.SystemSaverEnabled()) << "after a normal end";

    QFile::remove(QDir(m_App.WorkDir()).filePath("Wallpapers.plist"));
    Start({"-hidden"}, environment);
    EXPECT_EQ(WaitForExit(), 4);
    EXPECT_TRUE(saver.SystemSaverEnabled()) << "after a start without catalogue";
}
