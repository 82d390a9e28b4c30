#include "DesktopConnection.h"
#include "ScreenSaverState.h"
#include "TerminationSignalWatcher.h"
#include "VideoSubsystem.h"
#include "WorkingFolder.h"

#include "Lumerant/TestSupport/LumerantTestApp.h"
#include "PrivateXServer.h"
#include "ScopedEnvironment.h"
#include "TestPaths.h"
#include "TestRerun.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <X11/Xlib.h>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

TEST(ContainsCatalogue, OnlyAbsoluteFoldersOrFilesBesideACatalogue)
{
    LumerantTestApp app("working-folder");
    app.WriteFile("data/Wallpapers.plist", "<plist/>");
    app.WriteFile("data/Lumerant", "program");
    app.WriteFile("empty/readme.txt", "");
    const QDir work(app.WorkDir());
    const struct
    {
        QString path;
        bool expected;
    } cases[] = {
        {work.filePath("data"), true},
        {work.filePath("data/"), true},
        {work.filePath("data/Lumerant"), true},
        {work.filePath("data/Wallpapers.plist"), true},
        {"data", false},
        {work.filePath("empty"), false},
        {work.filePath("missing"), false},
        {QString(), false},
    };
    for (const auto& test : cases)
        EXPECT_EQ(ContainsCatalogue(test.path), test.expected) << test.path.toStdString();
}

TEST(TerminationSignalWatcher, TerminationEndsTheEventLoopNormally)
{
    LumerantTestApp app("termination");
    TerminationSignalWatcher watcher(nullptr);
    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    QTimer::singleShot(30000, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

// SDL, once started, stays started for the rest of the process (with its
// signal handlers): the InitSDL tests run in processes of their own.
TEST(InitSDL, StartsOnTheXDisplay)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    if (TestRerun::InANewProcess())
        return;
    EXPECT_TRUE(InitSDL());
}

TEST(InitSDL, FailsWithoutAnXDisplay)
{
    if (TestRerun::InANewProcess())
        return;
    ScopedEnvironment noDisplay;
    noDisplay.Unset("DISPLAY");
    noDisplay.Unset("SDL_VIDEODRIVER");
    EXPECT_FALSE(InitSDL());
}

// The program starts SDL first thing, beside Qt's start: what both leave the
// process with is checked once both have run.
TEST(StartSDL, TheProcessRunsInTheUsersLocale)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    if (TestRerun::InANewProcess({"LC_ALL=", "LANG=C.UTF-8"}))
        return;
    ASSERT_STREQ(std::setlocale(LC_ALL, nullptr), "C") << "a process starts in C";
    StartSDL();
    // SDL's thread finds it set, and puts it back after its own start.
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C.UTF-8") << "while SDL starts";
    LumerantTestApp app("sdl-locale", "xcb");
    ASSERT_TRUE(InitSDL());
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C.UTF-8") << "after SDL's start and Qt's";
}

// SDL's start reads an empty compose table; the user's XCOMPOSEFILE is back,
// exactly as it was, once the start is taken: by InitSDL, or before it by a
// start that may show a window or run a program (FinishSDLStart). A session
// without a bus gets one from SDL's start, which would keep the empty table for
// the services it starts: there SDL reads the user's. Each case runs in a
// process of its own, which finds the variables as the case sets them.
TEST(StartSDL, TheUsersComposeFileIsBackOnceTheStartIsTaken)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    const char* const finishFirst = "LUMERANT_TEST_FINISH_SDL_START_FIRST";
    const char* const noBus = "LUMERANT_TEST_NO_SESSION_BUS";
    if (TestRerun::IsRerun())
    {
        const auto composeFile = [] {
            const char* value = std::getenv("XCOMPOSEFILE");
            return value ? std::optional<std::string>(value) : std::nullopt;
        };
        const std::optional<std::string> users = composeFile();
        StartSDL();
        EXPECT_EQ(composeFile(), std::getenv(noBus) ? users : std::optional<std::string>("/dev/null")) << "while SDL starts";
        LumerantTestApp app("sdl-compose", "xcb");
        if (std::getenv(finishFirst))
        {
            FinishSDLStart();
            EXPECT_EQ(composeFile(), users) << "once the start is done";
        }
        ASSERT_TRUE(InitSDL()) << "InitSDL takes the start";
        EXPECT_EQ(composeFile(), users);
        return;
    }
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        GTEST_SKIP() << "needs a session bus (run under dbus-run-session)";
    const struct
    {
        std::optional<std::string> users;
        bool finishFirst;
        bool withoutBus = false;
    } cases[] = {
        {std::nullopt, false},
        {"/home/user/.XCompose-own", false},
        {"", false},
        {std::nullopt, true},
        {"/home/user/.XCompose-own", true},
        {std::nullopt, false, true},
        {"/home/user/.XCompose-own", false, true},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(std::string(test.users ? "\"" + *test.users + "\"" : "not set") +
                     (test.finishFirst ? ", finished before InitSDL" : "") + (test.withoutBus ? ", no bus" : ""));
        ScopedEnvironment variables;
        if (test.users)
            variables.Set("XCOMPOSEFILE", *test.users);
        else
            variables.Unset("XCOMPOSEFILE");
        std::vector<std::string> flags;
        if (test.finishFirst)
            flags.push_back(std::string(finishFirst) + "=1");
        // The bus SDL's start makes lives as long as its X server.
        PrivateXServer display;
        if (test.withoutBus)
        {
            ASSERT_TRUE(display.Start());
            variables.Set("DISPLAY", display.Name());
            variables.Unset("DBUS_SESSION_BUS_ADDRESS");
            variables.Set("XDG_RUNTIME_DIR", TestPaths::MakeTempDir("sdl-no-bus"));
            flags.push_back(std::string(noBus) + "=1");
        }
        const TestRerun::Result run = TestRerun::RunCurrentTestAlone(flags);
        EXPECT_TRUE(run.passed) << run.output;
    }
}

namespace
{
// A window id the server knew and no longer does.
unsigned long GoneWindow(Display* display)
{
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(display, window);
    XSync(display, False);
    return window;
}
}

// SDL puts the X error handlers it found back after its start, on its thread,
// and may so put its own over Qt's: an error on any connection still must not
// end the program, and the desktop layer still learns of its own. Here SDL's
// handler is the last put in before the layer's, as it is when SDL's start
// ends after Qt's.
TEST(StartSDL, XErrorsDoNotEndTheProgramAndStillReachTheDesktopLayer)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    if (TestRerun::InANewProcess())
        return;
    StartSDL();
    ASSERT_TRUE(InitSDL());

    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    XMapWindow(other, GoneWindow(other));
    // Xlib's own handler would end the process here.
    XSync(other, False);
    XCloseDisplay(other);

    DesktopConnection layer(std::string{});
    ASSERT_TRUE(layer.IsOpen());
    DesktopConnection::Locked locked(layer);
    DesktopConnection::ErrorTrap trap(locked);
    XMapWindow(locked.Get(), GoneWindow(locked.Get()));
    EXPECT_TRUE(trap.Failed());
}

// The X server's own screen saver runs only while "OperationMode" leaves the
// screen saver to the system (1): from the start and after every change,
// whichever way the setting is written. The test changes the server's
// settings, so the server is one of its own.
TEST(InitSDL, TheServersScreenSaverFollowsEveryChangeOfTheOperationMode)
{
    if (!TestRerun::IsRerun())
    {
        PrivateXServer server("640x480x24");
        ASSERT_TRUE(server.Start());
        TestRerun::InANewProcess({"DISPLAY=" + server.Name()});
        return;
    }
    LumerantTestApp app("saver-follows-mode");
    DesktopConnection connection(qgetenv("DISPLAY").toStdString());
    ASSERT_TRUE(connection.IsOpen());
    ScreenSaverState server(connection);
    ASSERT_TRUE(server.SystemSaverEnabled()) << "a new server's saver is on";
    Settings* settings = Settings::Instance();
    ASSERT_EQ(settings->GetOperationMode(), 0);
    ASSERT_TRUE(InitSDL());
    EXPECT_FALSE(server.SystemSaverEnabled()) << "at start";

    const struct
    {
        int mode;
        bool byName;
    } changes[] = {{1, false}, {0, true}, {2, false}, {1, true}};
    for (const auto& change : changes)
    {
        if (change.byName)
            settings->SetIntValue(QStringLiteral("OperationMode"), change.mode);
        else
            settings->SetOperationMode(change.mode);
        EXPECT_EQ(server.SystemSaverEnabled(), change.mode == 1) << change.mode;
    }
}
