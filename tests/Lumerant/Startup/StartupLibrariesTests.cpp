// What the program loads at start: before its first line runs, as the dynamic
// loader lists it, and while a hidden start runs, as its memory map shows it.
// What only a later feature needs waits for that feature.
#include "Lumerant/Startup/ProgramTest.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThread>

#include <csignal>

namespace
{
const char* const kPreviewLibrary = "LumerantPreviewVideo.so";
// What only a running scene needs: the engine's libraries.
const char* const kEngineLibraries[] = {"libOgreMain", "libOgreOverlay", "libprotobuf", "libode", "libsqlite3",
                                        "libluajit"};

// The shared objects the dynamic loader maps for the program before its first line runs.
QString LoadedAtStart()
{
    QProcess loader;
    loader.start(QStringLiteral("/lib64/ld-linux-x86-64.so.2"),
                 {QStringLiteral("--list"), QString::fromStdString(TestPaths::BinDir() + "/Lumerant")});
    loader.waitForFinished(30000);
    EXPECT_EQ(0, loader.exitCode()) << loader.readAllStandardError().toStdString();
    return QString::fromLocal8Bit(loader.readAllStandardOutput());
}

// The dynamic symbols of a file that nm lists with the options, demangled, by name.
QStringList DynamicSymbols(const std::string& file, const QStringList& options)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"), QStringList{"-D", "-C", "--format=posix"} + options
                                       + QStringList{QString::fromStdString(file)});
    nm.waitForFinished(60000);
    // "name type [value [size]]"; a demangled name may hold spaces.
    const QRegularExpression entry(QStringLiteral("^(.+) ([A-Za-z])( [0-9a-f]+)*\\s*$"));
    QStringList names;
    for (const QString& line : QString::fromLocal8Bit(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
    {
        const QRegularExpressionMatch match = entry.match(line);
        const QString type = match.captured(2);
        // Strong definitions only: inline functions and templates (weak) may be in both.
        if (!match.hasMatch() || (options.contains("--defined-only") && !QStringList{"T", "D", "B", "R"}.contains(type)))
            continue;
        names.append(match.captured(1).section('@', 0, 0).remove(QStringLiteral("[abi:cxx11]")));
    }
    return names;
}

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

TEST(StartupLibraries, ThePreviewMediaAndEngineLibrariesWaitForTheirFirstUse)
{
    const QString listed = LoadedAtStart();
    ASSERT_TRUE(listed.contains(QLatin1String("libQt6Widgets"))) << listed.toStdString();
    for (const char* library : {"libQt6Multimedia", "libpulse", "libsndfile"})
        EXPECT_FALSE(listed.contains(QLatin1String(library))) << library << " is loaded at start";
    for (const char* library : kEngineLibraries)
        EXPECT_FALSE(listed.contains(QLatin1String(library))) << library << " is loaded at start";
}

// The scene library finds the program's own objects in the program and holds
// no copies of them: a scene reads the program's settings, shows in its
// display windows, asks its power manager and draws from its generator.
TEST(StartupLibraries, TheSceneLibraryUsesTheProgramsOwnObjects)
{
    const std::string program = TestPaths::BinDir() + "/Lumerant";
    const std::string library = TestPaths::BinDir() + "/" + kSceneLibrary;
    const QStringList programDefines = DynamicSymbols(program, {"--defined-only"});
    const QStringList libraryDefines = DynamicSymbols(library, {"--defined-only"});
    const QStringList libraryNeeds = DynamicSymbols(library, {"--undefined-only"});
    ASSERT_FALSE(programDefines.isEmpty()) << "the program exports its symbols";
    ASSERT_FALSE(libraryDefines.isEmpty());

    const QSet<QString> programSet(programDefines.begin(), programDefines.end());
    QStringList twice;
    for (const QString& name : libraryDefines)
    {
        if (programSet.contains(name) && !name.startsWith('_'))
            twice.append(name);
    }
    EXPECT_TRUE(twice.isEmpty()) << "defined in both: " << twice.join(", ").toStdString();

    for (const char* name : {"Settings::Instance()", "CDisplayWindowList::Instance()", "WinPowerManager::Instance()",
                             "Rand15()", "CLogListener::s_Callback"})
    {
        SCOPED_TRACE(name);
        EXPECT_TRUE(programDefines.contains(QLatin1String(name)));
        EXPECT_TRUE(libraryNeeds.contains(QLatin1String(name)));
    }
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

// The engine comes with the scene library when the first scene starts: the
// loader brings OGRE and protobuf in for the library, not for the program.
TEST_F(ProgramTest, TheEngineComesWithTheFirstScene)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    WriteCatalogue(CatalogueEntry);
    ASSERT_FALSE(UsePrivateDisplay().isEmpty());
    const QString trace = m_App.WorkDir() + "/loader";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_DEBUG", "files");
    environment.insert("LD_DEBUG_OUTPUT", trace);
    Start({"-hidden"}, environment);
    ASSERT_TRUE(WaitForLog(m_App.WorkDir(), "StartScreensaver:")) << Log(m_App.WorkDir()).toStdString();
    EXPECT_TRUE(WaitForMapped(m_Process, "libOgreMain")) << "the scene runs on the engine";

    QFile file(trace + "." + QString::number(m_Process.processId()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString loads = QString::fromLocal8Bit(file.readAll());
    const QString library = QDir(m_ProgramDir).filePath(kSceneLibrary);
    EXPECT_TRUE(loads.contains(QRegularExpression("file=" + QRegularExpression::escape(library)
                                                  + " \\[0\\];\\s+dynamically loaded by ")))
        << loads.toStdString();
    for (const char* engine : {"libOgreMain", "libprotobuf"})
    {
        SCOPED_TRACE(engine);
        const QRegularExpression loaded(QStringLiteral("file=%1[^ ]* \\[0\\];\\s+needed by ([^ ]+)").arg(engine));
        const QRegularExpressionMatch match = loaded.match(loads);
        ASSERT_TRUE(match.hasMatch());
        EXPECT_EQ(library, match.captured(1)) << "loaded for the scene library, and only then";
    }
    ::kill(static_cast<pid_t>(m_Process.processId()), SIGTERM);
    EXPECT_EQ(WaitForExit(), 0);
}

// Without its scene library, or with a broken one, the program goes on
// without a scene: the start fails as a start without a host does, and the
// log names the file and the loader's reason.
TEST_F(ProgramTest, ASceneStartWithoutAWorkingSceneLibraryStopsTheSceneAndSaysWhy)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    WriteCatalogue(CatalogueEntry);
    ASSERT_FALSE(UsePrivateDisplay().isEmpty());
    const QString library = QDir(m_ProgramDir).filePath(kSceneLibrary);
    struct Case
    {
        const char* name;
        QByteArray content;  // empty: no file at all
        const char* reason;
    };
    const Case cases[] = {
        {"missing", {}, "cannot open shared object file"},
        {"broken", QByteArray(256, 'x'), "invalid ELF header"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QFile::remove(library);
        if (!c.content.isEmpty())
        {
            QFile file(library);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        QFile::remove(QDir(m_App.WorkDir()).filePath("Lumerant.log"));
        Start({"-hidden"});
        const QString line = "SceneLibrary : Can't load " + library + " :";
        ASSERT_TRUE(WaitForLog(m_App.WorkDir(), line)) << Log(m_App.WorkDir()).toStdString();
        const QString log = Log(m_App.WorkDir());
        EXPECT_TRUE(log.contains(c.reason)) << log.toStdString();
        EXPECT_FALSE(log.contains("Can't create wallpaper")) << "the loader's reason is the one report";
        EXPECT_FALSE(log.contains("StartScreensaver:")) << log.toStdString();
        EXPECT_EQ(QProcess::Running, m_Process.state()) << "the program goes on without the scene";
        ::kill(static_cast<pid_t>(m_Process.processId()), SIGTERM);
        EXPECT_EQ(WaitForExit(), 0);
    }
}
