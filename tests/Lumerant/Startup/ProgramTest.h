#pragma once

// Runs the program itself: a copy of it in a folder without catalogue, with
// its own configuration folder, runtime folder and working folder.

#include "Lumerant/TestSupport/LumerantTestApp.h"
#include "PrivateXServer.h"
#include "ScopedEnvironment.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <memory>
#include <stdexcept>

#include <sys/stat.h>

const char* const CatalogueEntry =
    "<dict><key>code</key><integer>1</integer><key>name</key><string>Tarnwick</string>"
    "<key>class</key><string>TarnwickWallpaper</string></dict>";

const char* const kSceneLibrary = "LumerantScenes.so";

class ProgramTest : public ::testing::Test
{
protected:
    // Runs a copy named "Lumerant" of the build's program, or of a test
    // program built around the program's body.
    explicit ProgramTest(const QString& program = QStringLiteral("Lumerant"))
        : m_App("program")
        , m_ProgramDir(QString::fromStdString(TestPaths::MakeTempDir("program-bin")))
    {
        // A runtime folder of its own: the program allows one instance per folder.
        const std::string runtime = TestPaths::MakeTempDir("program-runtime");
        if (chmod(runtime.c_str(), 0700) != 0)
            throw std::runtime_error("the runtime folder cannot be made private");
        m_Variables.Set("XDG_RUNTIME_DIR", runtime);
        m_Program = QDir(m_ProgramDir).filePath("Lumerant");
        const QString binDir = QString::fromStdString(TestPaths::BinDir());
        if (!QFile::copy(binDir + "/" + program, m_Program))
            throw std::runtime_error("the program is not built");
        // The scenes come from the library beside the program, and a test
        // program's libraries from beside it.
        QFile::link(binDir + "/" + kSceneLibrary, QDir(m_ProgramDir).filePath(kSceneLibrary));
        TestPaths::LinkTestLibraries(m_ProgramDir.toStdString());
    }

    ~ProgramTest() override
    {
        if (m_Process.state() != QProcess::NotRunning)
        {
            m_Process.kill();
            m_Process.waitForFinished();
        }
    }

    void WriteCatalogue(const QByteArray& body)
    {
        m_App.WriteFile("Wallpapers.plist", "<plist version=\"1.0\"><array>" + body + "</array></plist>");
    }

    void Start(const QStringList& arguments, const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        Launch(m_Process, arguments, environment);
    }

    // Starts another copy beside the first, in the same folders.
    void Launch(QProcess& process, const QStringList& arguments,
                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        QProcessEnvironment env = environment;
        env.insert("XDG_CONFIG_HOME", qEnvironmentVariable("XDG_CONFIG_HOME"));
        env.remove("QT_QPA_PLATFORM");
        process.setProgram(m_Program);
        process.setWorkingDirectory(m_App.WorkDir());
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.setProcessEnvironment(env);
        process.setArguments(arguments);
        process.start();
        ASSERT_TRUE(process.waitForStarted(30000));
    }

    int WaitForExit() { return WaitForExit(m_Process); }

    static int WaitForExit(QProcess& process)
    {
        if (process.state() != QProcess::NotRunning && !process.waitForFinished(60000))
            return -1;
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    }

    // Waits until the log in folder holds the text; false after a generous time.
    bool WaitForLog(const QString& folder, const QString& text) const
    {
        const QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired() && m_Process.state() == QProcess::Running)
        {
            QFile log(QDir(folder).filePath("Lumerant.log"));
            if (log.open(QIODevice::ReadOnly) && QString::fromUtf8(log.readAll()).contains(text))
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    // Runs the programs of this test on an X server of its own: a window they
    // show takes the keyboard, which the display other tests share must keep.
    // Its name (":N"); empty when it did not start.
    QString UsePrivateDisplay()
    {
        m_PrivateDisplay = std::make_unique<PrivateXServer>();
        if (!m_PrivateDisplay->Start())
            return QString();
        m_Variables.Set("DISPLAY", m_PrivateDisplay->Name());
        return QString::fromStdString(m_PrivateDisplay->Name());
    }

    QString Log(const QString& folder) const
    {
        QFile log(QDir(folder).filePath("Lumerant.log"));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    std::unique_ptr<PrivateXServer> m_PrivateDisplay;
    ScopedEnvironment m_Variables;
    LumerantTestApp m_App;
    QString m_ProgramDir;
    QString m_Program;
    QProcess m_Process;
};

// The id of the window titled "Lumerant" on the display ("0x..."); empty when there is none.
inline QString MainWindowId(const QString& display)
{
    // Qt names its helper windows after the program too; the main window alone has a class.
    QProcess tree;
    tree.start("xwininfo", {"-display", display, "-root", "-tree"});
    tree.waitForFinished(10000);
    return QRegularExpression("(0x[0-9a-f]+) \"Lumerant\": \\(\"Lumerant\" \"Lumerant\"\\)")
        .match(QString::fromUtf8(tree.readAllStandardOutput()))
        .captured(1);
}

// Whether that window is mapped, as the X server reports it.
inline bool MainWindowViewable(const QString& display)
{
    const QString window = MainWindowId(display);
    if (window.isEmpty())
        return false;
    QProcess info;
    info.start("xwininfo", {"-display", display, "-id", window});
    info.waitForFinished(10000);
    return QString::fromUtf8(info.readAllStandardOutput()).contains("Map State: IsViewable");
}

inline bool WaitForMainWindow(const QString& display, bool viewable)
{
    const QDeadlineTimer deadline(20000);
    while (MainWindowViewable(display) != viewable && !deadline.hasExpired())
        QThread::msleep(50);
    return MainWindowViewable(display) == viewable;
}

// What the main window tells the window manager: whether it offers a maximise
// button, and whether the program placed it (restored its geometry) itself.
struct MainWindowHints
{
    bool maximiseOffered = false;
    bool placed = false;
};

inline MainWindowHints ReadMainWindowHints(const QString& display)
{
    QProcess properties;
    properties.start("xprop", {"-display", display, "-id", MainWindowId(display), "_MOTIF_WM_HINTS", "WM_NORMAL_HINTS"});
    properties.waitForFinished(10000);
    const QString text = QString::fromUtf8(properties.readAllStandardOutput());
    // The second number is the set of functions; 0x10 the maximise function.
    const QString functions =
        QRegularExpression("_MOTIF_WM_HINTS\\(_MOTIF_WM_HINTS\\) = 0x[0-9a-f]+, (0x[0-9a-f]+)").match(text).captured(1);
    MainWindowHints hints;
    hints.maximiseOffered = (functions.toUInt(nullptr, 16) & 0x10) != 0;
    hints.placed = text.contains("user specified location");
    return hints;
}
