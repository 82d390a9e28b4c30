#include "ScreenSaverState.h"
#include "TerminationSignalWatcher.h"
#include "VideoSubsystem.h"
#include "WorkingFolder.h"

#include "Lumerant/TestSupport/LumerantTestApp.h"
#include "PrivateXServer.h"
#include "ScopedEnvironment.h"
#include "TestRerun.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <csignal>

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
