#include "AnalyticsRunRecord.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QSettings>

#include <future>

namespace
{
std::future<AnalyticsRunRecord>& Begun()
{
    static std::future<AnalyticsRunRecord> begun;
    return begun;
}

AnalyticsRunRecord Update(QSettings& settings)
{
    AnalyticsRunRecord record;
    settings.beginGroup(QStringLiteral("Data"));
    record.clientId = settings.value(QStringLiteral("client_id")).toString();
    if (record.clientId.isEmpty())
    {
        record.clientId = QString::number(QRandomGenerator::global()->bounded(1000000000)) + QLatin1Char('.')
            + QString::number(QDateTime::currentSecsSinceEpoch());
        settings.setValue(QStringLiteral("client_id"), record.clientId);
        record.firstVisit = true;
    }
    record.sessionCount = settings.value(QStringLiteral("session_count")).toInt() + 1;
    settings.setValue(QStringLiteral("session_count"), record.sessionCount);
    settings.endGroup();
    return record;
}
}

void AnalyticsRunRecord::Begin(const QString& organization, const QString& application)
{
    Begun() = std::async(std::launch::async, [organization, application]() {
        QSettings settings(QSettings::UserScope, organization, application);
        return Update(settings);
    });
}

AnalyticsRunRecord AnalyticsRunRecord::Take()
{
    std::future<AnalyticsRunRecord>& begun = Begun();
    if (begun.valid())
        return begun.get();
    QSettings settings;
    return Update(settings);
}
