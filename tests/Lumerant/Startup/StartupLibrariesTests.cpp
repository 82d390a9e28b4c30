// What the program loads at start: before its first line runs, as the dynamic
// loader lists it, and while a hidden start runs, as its memory map shows it.
// What only a later feature needs waits for that feature.
#include "Lumerant/Startup/ProgramTest.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QThread>

#include <csignal>

namespace
{
const char* const kPreviewLibrary = "LumerantPreviewVideo.so";

// The shared objects mapped into the running process.
QString MappedLibraries(const QProcess& process)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(process.processId()));
    return maps.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(maps.readAll()) : QString();
}

bool WaitForMapped(const QProcess& process, const char* library)
{
    const QDeadlineTimer deadline(20000);
    while (!MappedLibraries(process).contains(QLatin1String(library)) && !deadline.hasExpired())
        QThread::msleep(50);
    return MappedLibraries(process).contains(QLatin1String(library));
}
}

TEST(StartupLibraries, ThePreviewMediaLibrariesWaitForTheFirstPreview)
{
    QProcess loader;
    loader.start(QStringLiteral("/lib64/ld-linux-x86-64.so.2"),
                 {QStringLiteral("--list"), QString::fromStdString(TestPaths::BinDir() + "/Lumerant")});
    ASSERT_TRUE(loader.waitForFinished(30000));
    ASSERT_EQ(0, loader.exitCode()) << loader.readAllStandardError().toStdString();
    const QString listed = QString::fromLocal8Bit(loader.readAllStandardOutput());
    ASSERT_TRUE(listed.contains(QLatin1String("libQt6Widgets"))) << listed.toStdString();
    for (const char* library : {"libQt6Multimedia", "libpulse", "libsndfile"})
        EXPECT_FALSE(listed.contains(QLatin1String(library))) << library << " is loaded at start";
}

// A hidden start (at login) fills its window but shows nothing: the preview
// player and its media libraries come only when the window is first shown.
TEST_F(ProgramTest, AHiddenStartLoadsThePreviewPlayerOnlyWhenItsWindowIsShown)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    ASSERT_TRUE(QFile::copy(QString::fromStdString(TestPaths::BinDir() + "/" + kPreviewLibrary),
                            m_ProgramDir + "/" + kPreviewLibrary));
    WriteCatalogue(CatalogueEntry);
    const QString display = UsePrivateDisplay();
    ASSERT_FALSE(display.isEmpty());
    Start({"-hidden"});
    ASSERT_TRUE(WaitForLog(m_App.WorkDir(), "DefaultIPCServer : Listening.")) << Log(m_App.WorkDir()).toStdString();

    // Well past the scene page's half second before its preview plays.
    QThread::msleep(1500);
    const QString hidden = MappedLibraries(m_Process);
    ASSERT_TRUE(hidden.contains(QLatin1String("libQt6Widgets"))) << "the program runs";
    for (const char* library : {kPreviewLibrary, "libQt6Multimedia", "libgstreamer"})
        EXPECT_FALSE(hidden.contains(QLatin1String(library))) << library << " is loaded while hidden";

    QProcess second;
    Launch(second, {});
    EXPECT_EQ(WaitForExit(second), 1);
    ASSERT_TRUE(WaitForMainWindow(display, true));
    EXPECT_TRUE(WaitForMapped(m_Process, kPreviewLibrary)) << "the shown window plays its preview";
    EXPECT_TRUE(MappedLibraries(m_Process).contains(QLatin1String("libQt6Multimedia")));
    ::kill(static_cast<pid_t>(m_Process.processId()), SIGTERM);
    EXPECT_EQ(WaitForExit(), 0);
}
