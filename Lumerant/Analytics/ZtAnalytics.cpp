#include "ZtAnalytics.h"

#include "ZtAnalyticsWorker.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QEventLoop>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QNetworkReply>
#include <QOperatingSystemVersion>
#include <QSysInfo>
#include <QTimer>

namespace
{
ZtAnalytics* g_Analytics = nullptr;
const int kBuildNumber = 539;
const int kCloseWait = 3000;

QJsonObject JsonObject(const QVariantHash& values)
{
    QJsonObject object;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        object.insert(it.key(), QJsonValue::fromVariant(it.value()));
    return object;
}
}

ZtAnalytics* ZtAnalytics::Instance()
{
    if (!g_Analytics)
        g_Analytics = new ZtAnalytics();
    return g_Analytics;
}

void ZtAnalytics::ReleaseInstance()
{
    delete g_Analytics;
    g_Analytics = nullptr;
}

ZtAnalytics::ZtAnalytics()
    : m_Worker(new ZtAnalyticsWorker(this))
{
    CollectUserProperties();
    m_EngagementClock.start();
}

ZtAnalytics::~ZtAnalytics() = default;

void ZtAnalytics::CollectUserProperties()
{
    m_UserProperties.insert(QStringLiteral("app_version"),
                            QStringLiteral("%1.%2").arg(QCoreApplication::applicationVersion()).arg(kBuildNumber));
    m_UserProperties.insert(QStringLiteral("os_version"), QSysInfo::prettyProductName());
    m_UserProperties.insert(QStringLiteral("os_build"), QOperatingSystemVersion::current().microVersion());
    m_UserProperties.insert(QStringLiteral("screen_count"), static_cast<int>(QGuiApplication::screens().size()));
    m_UserProperties.insert(QStringLiteral("language"), m_Worker->GetLanguage());
    m_UserProperties.insert(QStringLiteral("appstore"), QStringLiteral("standalone"));
    m_UserProperties.insert(QStringLiteral("country"), QLocale::territoryToString(QLocale::system().territory()));
    if (!m_Worker->GetPrimaryScreen().isEmpty())
        m_UserProperties.insert(QStringLiteral("screen_size"), m_Worker->GetPrimaryScreen());
    if (!m_Worker->GetSecondScreen().isEmpty())
        m_UserProperties.insert(QStringLiteral("screen_size2"), m_Worker->GetSecondScreen());
}

void ZtAnalytics::SendEvent(const QString& name, const QString& label)
{
    QVariantHash parameters;
    if (!label.isEmpty())
        parameters.insert(QStringLiteral("label"), label);
    QueueEvent(name == QLatin1String("supportSession") ? QStringLiteral("page_view") : name, parameters);
}

void ZtAnalytics::SendScreenView(const QString& screen)
{
    const QVariantHash parameters = {{QStringLiteral("page_location"), screen}, {QStringLiteral("page_title"), screen}};
    QueueEvent(QStringLiteral("page_view"), parameters);
    QueueEvent(QStringLiteral("ScreenView"), parameters);
}

void ZtAnalytics::QueueEvent(const QString& name, const QVariantHash& parameters)
{
    QJsonObject properties;
    for (auto it = m_UserProperties.cbegin(); it != m_UserProperties.cend(); ++it)
        properties.insert(it.key(), QJsonObject{{QStringLiteral("value"), QJsonValue::fromVariant(it.value())}});
    QJsonObject params = JsonObject(parameters);
    params.insert(QStringLiteral("session_id"), m_Worker->GetSessionId());
    params.insert(QStringLiteral("engagement_time_msec"), m_EngagementClock.elapsed());
    const QJsonObject event = {{QStringLiteral("name"), name}, {QStringLiteral("params"), params}};
    ZtAnalyticsWorker::Message message;
    message.json = {{QStringLiteral("client_id"), m_Worker->GetClientId()},
                    {QStringLiteral("user_properties"), properties},
                    {QStringLiteral("events"), QJsonArray{event}}};
    message.created = QDateTime::currentDateTime();
    m_Worker->Enqueue(message);
}

void ZtAnalytics::SendAppFreshInstallEvent(qint64)
{
    QueueEvent(QStringLiteral("vapp_fresh_install"), {});
}

void ZtAnalytics::SendAppStartEvent(qint64)
{
    QueueEvent(QStringLiteral("ApplicationStarted"), m_UserProperties);
}

void ZtAnalytics::SendAppCloseEvent(qint64)
{
    QueueEvent(QStringLiteral("ApplicationEnd"), {});
    // A client whose posting is off sends nothing, not even at the end.
    if (!m_Worker->IsEnabled())
        return;
    QNetworkReply* reply = m_Worker->PostMessage();
    if (!reply)
        return;
    QEventLoop loop;
    QTimer::singleShot(kCloseWait, &loop, &QEventLoop::quit);
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
}

QDataStream& operator<<(QDataStream& stream, const ZtAnalytics& analytics)
{
    return stream << analytics.GetWorker()->QueueToStringList();
}

QDataStream& operator>>(QDataStream& stream, ZtAnalytics& analytics)
{
    QStringList list;
    stream >> list;
    analytics.GetWorker()->QueueFromStringList(list);
    return stream;
}
