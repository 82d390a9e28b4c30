#include "CrashReporting.h"

#include "CrashDumpFolder.h"
#include "CrashHandlerLauncher.h"
#include "InstallLayout.h"
#include "IpcPaths.h"

#include <QCoreApplication>
#include <QSettings>
#include <QUuid>

#include <filesystem>

namespace
{
const char* const kCrashHandlerProgram = "LumerantCrashHandler";

CrashHandlerLauncher& Launcher()
{
    static CrashHandlerLauncher launcher = [] {
        return CrashHandlerLauncher(
            InstallLayout::Locate(InstallLayout::Place::Companions, kCrashHandlerProgram).string(),
            IpcPaths::CrashDumpChannelPath());
    }();
    return launcher;
}
}

void StartCrashHandler()
{
    Launcher().Start();
}

void StopCrashHandler()
{
    Launcher().Stop();
}

QString GetInstallationId()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Data"));
    QString id = settings.value(QStringLiteral("uid")).toString();
    if (id.isEmpty())
    {
        id = QUuid::createUuid().toString(QUuid::WithBraces);
        settings.setValue(QStringLiteral("uid"), id);
    }
    settings.endGroup();
    return id;
}

std::unique_ptr<ExceptionHandler> InitCrashReporting()
{
    const ExceptionHandler::CustomInfo customInfo = {
        {"product", QCoreApplication::applicationName().toStdString()},
        {"version", QCoreApplication::applicationVersion().toStdString()},
        {"userid", GetInstallationId().toStdString()},
    };
    // Where the program writes its dumps itself when the crash handler cannot.
    const QString workingDir = QSettings().value(QStringLiteral("WorkingDir")).toString();
    // A handler this program started may still be coming up: the client registers once it serves.
    return std::make_unique<ExceptionHandler>(IpcPaths::CrashDumpChannelPath(),
                                              CrashDumpFolder(workingDir.toStdString()), customInfo,
                                              Launcher().TimeLeftToServe());
}
