#pragma once

#include "ScopedEnvironment.h"
#include "Settings.h"
#include "TestPaths.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <memory>
#include <stdexcept>

// A Qt application with the program's identity for tests of the main
// program's classes. The user's settings and data live in fresh folders
// and the current directory is a fresh working folder, so no test
// touches the real user's settings or the sources; both, and the variables
// it sets, are put back when it goes. Qt draws off screen unless the test
// names another platform ("xcb": the test's X display).
class LumerantTestApp
{
public:
    explicit LumerantTestApp(const std::string& tag, const char* platform = "offscreen")
        : m_ConfigDir(QString::fromStdString(TestPaths::MakeTempDir(tag + "-config")))
        , m_WorkDir(QString::fromStdString(TestPaths::MakeTempDir(tag + "-work")))
        , m_PreviousDir(QDir::currentPath())
    {
        // Programs the test starts read the variable; QSettings reads it only
        // once per process, so this process is told the folder directly.
        m_Environment.Set("XDG_CONFIG_HOME", m_ConfigDir.toStdString());
        // Downloaded scene content lives in the user's data folder.
        m_Environment.Set("XDG_DATA_HOME", TestPaths::MakeTempDir(tag + "-data"));
        m_Environment.Set("QT_QPA_PLATFORM", platform);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_ConfigDir);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_ConfigDir);
        m_App = std::make_unique<QApplication>(m_Argc, m_Argv);
        QCoreApplication::setOrganizationName(QStringLiteral("Orvella"));
        QCoreApplication::setApplicationName(QStringLiteral("Lumerant"));
        QDir::setCurrent(m_WorkDir);
    }

    ~LumerantTestApp()
    {
        // The program's settings store is one per process and read from the
        // configuration folder once: the next test makes its own.
        Settings::ReleaseInstance();
        // Qt keeps the application's style sheet past the application object.
        m_App->setStyleSheet(QString());
        m_App.reset();
        QDir::setCurrent(m_PreviousDir);
    }

    LumerantTestApp(const LumerantTestApp&) = delete;
    LumerantTestApp& operator=(const LumerantTestApp&) = delete;

    // Names an analytics service, so that the analytics client queues what
    // the classes report (it queues nothing while its service is off). Its
    // posting stays off, so nothing is sent there.
    void TurnOnAnalytics() const
    {
        QSettings().setValue(QStringLiteral("AnalyticsHost"), QStringLiteral("127.0.0.1"));
    }

    // The settings file that the program's QSettings use.
    QString ConfigFile() const { return m_ConfigDir + QStringLiteral("/Orvella/Lumerant.conf"); }
    const QString& WorkDir() const { return m_WorkDir; }

    // Writes a file below the working folder (creating its folder).
    void WriteFile(const QString& relativePath, const QByteArray& contents) const
    {
        const QString path = QDir(m_WorkDir).filePath(relativePath);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contents) != contents.size())
            throw std::runtime_error("cannot write test file " + path.toStdString());
    }

    QByteArray ReadFile(const QString& relativePath) const
    {
        QFile file(QDir(m_WorkDir).filePath(relativePath));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QString m_ConfigDir;
    QString m_WorkDir;
    QString m_PreviousDir;
    ScopedEnvironment m_Environment;
    int m_Argc = 1;
    char m_Arg0[16] = "LumerantTests";
    char* m_Argv[2] = {m_Arg0, nullptr};
    std::unique_ptr<QApplication> m_App;
};
