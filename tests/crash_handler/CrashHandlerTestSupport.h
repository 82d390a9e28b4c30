#pragma once

#include "platform/crashdump/CrashTestSupport.h"

#include "Log.h"
#include "LoopbackHttpServer.h"
#include "TestCertificates.h"

#include <QSettings>
#include <QVariant>

#include <string>

namespace CrashTest
{
// The crash-dump environment with this process's settings in its
// configuration folder too (QSettings reads XDG_CONFIG_HOME once per
// process); the crash handler's log, one per process, is closed when it goes.
struct HandlerEnvironment : Environment
{
    HandlerEnvironment()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(configFolder));
    }
    ~HandlerEnvironment() { Log::Instance().Close(); }
};

inline QSettings MainProgramSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Orvella", "Lumerant");
}

inline void SetSetting(const QString& name, const QVariant& value)
{
    QSettings settings = MainProgramSettings();
    settings.setValue(name, value);
    settings.sync();
}

// The settings of a crash handler that logs into the working folder and
// uploads to the server.
inline void UseServer(const Environment& environment, const LoopbackHttpServer& server,
                      const TestCertificates& certificates)
{
    SetSetting("WorkingDir", QString::fromStdString(environment.workFolder));
    SetSetting("CrashReportHost", "127.0.0.1");
    SetSetting("CrashReportPort", server.Port());
    SetSetting("CrashReportCaFile", QString::fromStdString(certificates.CaFile()));
}

inline std::string LogText(const Environment& environment)
{
    return ReadFile(environment.workFolder + "/CrashHandler.log");
}

inline size_t CountOf(const std::string& text, const std::string& piece)
{
    size_t count = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size()))
        ++count;
    return count;
}

inline HttpResponse Answer(int status, const std::string& body)
{
    HttpResponse response;
    response.status = status;
    response.body = body;
    return response;
}
}
