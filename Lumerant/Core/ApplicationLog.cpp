#include "ApplicationLog.h"

#include "AppConstants.h"
#include "Rand15.h"
#include "SingleInstance.h"

#include <InstallLayout.h>

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iomanip>
#include <locale>
#include <mutex>
#include <sstream>

namespace
{
const char* const LogFileName = "Lumerant.log";
const qint64 MaxKeptLogSize = 10000000;
// The banner writes at most this much of one value, and then how long it was:
// a huge value would slow the start and fill the log.
const int MaxBannerValueLength = 256;

struct LogState
{
    // Until InitLogging has chosen the folder: in the current folder.
    std::string path = LogFileName;
    bool engineLinesEnabled = false;
    int sessionNumber = 0;
    std::mutex fileMutex;
};

LogState& State()
{
    static LogState state;
    return state;
}

QString LinePattern(QtMsgType type)
{
    switch (type)
    {
    case QtDebugMsg:
        return QStringLiteral("%3 [%2] Debug: %1\n");
    case QtWarningMsg:
        return QStringLiteral("%3 [%2] Warning: %1\n");
    case QtCriticalMsg:
        return QStringLiteral("%3 [%2] Critical: %1\n");
    case QtFatalMsg:
        return QStringLiteral("%3 [%2] Fatal: %1\n");
    case QtInfoMsg:
        break;
    }
    return QString();
}

void AppendLine(const QByteArray& line)
{
    std::lock_guard<std::mutex> lock(State().fileMutex);
    // A plain C file: Qt's file classes could log, which would re-enter this handler.
    if (std::FILE* file = std::fopen(State().path.c_str(), "ab"))
    {
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), file);
        std::fclose(file);
    }
}

QString BannerValue(const QString& key, const QVariant& value)
{
    if (key.startsWith(QLatin1String("Data/")))
        return QStringLiteral("<hidden>");
    const int type = value.typeId();
    if (type == QMetaType::QStringList || type == QMetaType::QVariantList || type == QMetaType::QVariantMap ||
        type == QMetaType::QVariantHash)
        return QString();
    const QString text = value.toString();
    if (text.size() <= MaxBannerValueLength)
        return text;
    return text.left(MaxBannerValueLength) + QStringLiteral("... (%1 characters)").arg(text.size());
}
}

void InitLogging()
{
    QSettings settings;
    const bool clearOnStart = settings.value(QStringLiteral("ClearLogOnStartup"), true).toBool();
    State().engineLinesEnabled = settings.value(QStringLiteral("ReleaseChannel")).toString() == QLatin1String("dev");

    // The working folder, unless the program may not write there (an
    // installed program's content): then the user's state folder.
    const std::filesystem::path folder = InstallLayout::LogFolder(QDir::currentPath().toStdString());
    {
        // Threads may still log through the handler of an earlier set-up.
        std::lock_guard<std::mutex> lock(State().fileMutex);
        State().path = (folder / LogFileName).string();
    }

    // A second start, which hands over to the running instance, keeps the
    // log that instance writes.
    const QFileInfo oldLog(LogFilePath());
    if (oldLog.exists() && (clearOnStart || oldLog.size() > MaxKeptLogSize) && !AnotherInstanceRuns())
        std::remove(State().path.c_str());

    State().sessionNumber = Rand15();
    qInstallMessageHandler(LogMessageHandler);
}

void LogMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (message.contains(QLatin1String("FFmpeg")))
        return;
    if (!State().engineLinesEnabled && message.contains(QLatin1String("OGRE")))
        return;
    const QString pattern = LinePattern(type);
    if (pattern.isEmpty())
        return;
    // One substitution pass: place markers inside the message stay as they are.
    const QString line = pattern.arg(message, QString::number(State().sessionNumber), CurrentTimeString());
    AppendLine(line.toUtf8());
}

QString LogFilePath()
{
    return QString::fromStdString(State().path);
}

QString CurrentTimeString()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << std::put_time(&local, "%Y-%m-%d %X");
    return QString::fromStdString(text.str());
}

bool ForwardEngineLogLine(const std::string& line)
{
    qDebug().noquote() << "OGRE:" << QString::fromStdString(line);
    return true;
}

void LogStartBanner(const QStringList& arguments)
{
    qDebug() << "Run" << ":" << QByteArray(80, '-').constData();
    qDebug() << "Run" << ":" << QStringLiteral("Starting Lumerant ") + ApplicationVersion + ApplicationBuild;
    qDebug() << "Run" << ":" << "Command line:";
    for (int i = 0; i < arguments.size(); ++i)
        qDebug() << "Run" << ":" << "\t" << i << ":" << arguments[i];
    qDebug() << "Run" << ":" << "Settings:";
    const QSettings settings;
    for (const QString& key : settings.allKeys())
        qDebug() << "Run" << ":" << "\t" << key << "=" << BannerValue(key, settings.value(key));
}
