#pragma once

#include "TestPaths.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cstdlib>
#include <memory>
#include <stdexcept>

// A Qt application with the program's identity for tests of the main
// program's classes. The user's settings live in a fresh configuration
// folder and the current directory is a fresh working folder, so no test
// touches the real user's settings or the sources. Qt draws off screen
// unless the test names another platform ("xcb": the test's X display).
class LumerantTestApp
{
public:
    explicit LumerantTestApp(const std::string& tag, const char* platform = "offscreen")
        : m_ConfigDir(QString::fromStdString(TestPaths::MakeTempDir(tag + "-config")))
        , m_WorkDir(QString::fromStdString(TestPaths::MakeTempDir(tag + "-work")))
    {
        setenv("XDG_CONFIG_HOME", m_ConfigDir.toLocal8Bit().constData(), 1);
        // QSettings reads XDG_CONFIG_HOME once per process: later tests name their folder.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_ConfigDir);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_ConfigDir);
        setenv("QT_QPA_PLATFORM", platform, 1);
        m_App = std::make_unique<QApplication>(m_Argc, m_Argv);
        QCoreApplication::setOrganizationName(QStringLiteral("Orvella"));
        QCoreApplication::setApplicationName(QStringLiteral("Lumerant"));
        QDir::setCurrent(m_WorkDir);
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
    int m_Argc = 1;
    char m_Arg0[16] = "LumerantTests";
    char* m_Argv[2] = {m_Arg0, nullptr};
    std::unique_ptr<QApplication> m_App;
};
