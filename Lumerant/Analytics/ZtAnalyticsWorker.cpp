#include "ZtAnalyticsWorker.h"

#include "AnalyticsRunRecord.h"
#include "ServiceSettings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QScreen>
#include <QUrl>

#include <cmath>

namespace
{
const int kInitialInterval = 30000;
const qint64 kMaxAge = 14400000;
const char* const kTimeFormat = "yyyy,MM,dd-hh:mm::ss:zzz";
const QString kService = QStringLiteral("Analytics");

QString ScreenText(const QScreen* screen)
{
    if (!screen)
        return {};
    const QRect geometry = screen->geometry();
    return QStringLiteral("%1x%2@%3x")
        .arg(geometry.width())
        .arg(geometry.height())
        .arg(QString::number(screen->devicePixelRatio(), 'g', QLocale::FloatingPointShortest));
}

QString RandomNumber(quint32 bound)
{
    return QString::number(QRandomGenerator::global()->bounded(bound));
}

// A whole number that fits in 64 bits; 0 for anything else.
qint64 IntegerValue(const QJsonValue& value)
{
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    if (number != std::floor(number) || number < -9.2e18 || number > 9.2e18)
        return 0;
    return value.toInteger(static_cast<qint64>(number));
}

QString Number(qint64 value)
{
    return QString::number(value);
}
}

ZtAnalyticsWorker::ZtAnalyticsWorker(QObject* parent)
    : QObject(parent)
{
    m_Timer.setSingleShot(false);
    m_Timer.setInterval(kInitialInterval);
    m_AppName = QCoreApplication::applicationName();
    m_AppVersion = QCoreApplication::applicationVersion();
    m_Request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("%1/%2").arg(m_AppName, m_AppVersion));
    m_Language = QLocale::system().name().toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
    const QScreen* primary = QGuiApplication::primaryScreen();
    m_PrimaryScreen = ScreenText(primary);
    for (const QScreen* screen : QGuiApplication::screens())
    {
        if (screen != primary)
        {
            m_SecondScreen = ScreenText(screen);
            break;
        }
    }

    const AnalyticsRunRecord record = AnalyticsRunRecord::Take();
    m_ClientId = record.clientId;
    m_FirstVisit = record.firstVisit;
    m_SessionCount = record.sessionCount;
    m_SessionId = RandomNumber(1000000000);

    connect(&m_Timer, &QTimer::timeout, this, &ZtAnalyticsWorker::PostMessage);
}

ZtAnalyticsWorker::~ZtAnalyticsWorker() = default;

void ZtAnalyticsWorker::SetPostInterval(int milliseconds)
{
    m_Timer.setInterval(milliseconds);
}

void ZtAnalyticsWorker::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    m_Enabled = enabled;
    if (enabled)
        m_Timer.start();
    else
        m_Timer.stop();
}

void ZtAnalyticsWorker::Log(int level, const QString& text) const
{
    if (level >= m_LogThreshold)
        qDebug() << "[Analytics]" << text;
}

void ZtAnalyticsWorker::Enqueue(Message message)
{
    if (ServiceSettings::Read(kService).IsConfigured())
        m_Queue.append(std::move(message));
}

QNetworkReply* ZtAnalyticsWorker::PostMessage()
{
    const ServiceSettings service = ServiceSettings::Read(kService);
    // Without a service nothing is posted.
    if (!service.IsConfigured())
        return nullptr;
    while (true)
    {
        if (m_Queue.isEmpty())
        {
            m_Timer.start();
            return nullptr;
        }
        m_Timer.stop();
        if (m_Queue.first().created.msecsTo(QDateTime::currentDateTime()) <= kMaxAge)
            break;
        m_Queue.removeFirst();
    }
    const QByteArray connection = m_Queue.size() > 1 ? "keep-alive" : "close";
    m_Request.setRawHeader("Connection", connection);
    m_Request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("plain/text; charset=utf-8"));
    m_Request.setHeader(QNetworkRequest::ContentLengthHeader, 0);
    m_Request.setRawHeader("sec-fetch-site", "cross-site");
    m_Request.setRawHeader("sec-fetch-mode", "no-cors");
    m_Request.setRawHeader("sec-fetch-dest", "empty");
    if (m_MeasurementId.isEmpty())
        Log(2, QStringLiteral("google analytics measurement id was not set!"));
    QUrl url = service.MakeUrl(QStringLiteral("/g/collect"));
    url.setQuery(BuildQuery(m_Queue.first().json), QUrl::StrictMode);
    m_Request.setUrl(url);
    service.Trust(m_Request);
    Log(0, QStringLiteral("GA Query string = ") + url.toString());
    if (!m_NetworkManager)
        m_NetworkManager = new QNetworkAccessManager(this);
    QNetworkReply* reply = m_NetworkManager->post(m_Request, QByteArray());
    connect(reply, &QNetworkReply::finished, this, &ZtAnalyticsWorker::PostMessageFinished);
    return reply;
}

QString ZtAnalyticsWorker::BuildQuery(const QJsonObject& message)
{
    QList<QPair<QString, QString>> items;
    const auto add = [&items](const QString& key, const QString& value) { items.append({key, value}); };
    add(QStringLiteral("v"), QStringLiteral("2"));
    if (m_FirstVisit)
    {
        add(QStringLiteral("_fv"), QStringLiteral("1"));
        m_FirstVisit = false;
    }
    if (m_HitCounter == 0)
    {
        add(QStringLiteral("_ss"), QStringLiteral("1"));
        m_HitCounter = 1;
    }
    else
        ++m_HitCounter;
    add(QStringLiteral("sct"), Number(m_SessionCount));
    add(QStringLiteral("seg"), QStringLiteral("1"));
    add(QStringLiteral("tid"), m_MeasurementId);
    add(QStringLiteral("cid"), m_ClientId);
    add(QStringLiteral("ul"), m_Language);
    add(QStringLiteral("sr"), m_PrimaryScreen);
    add(QStringLiteral("_p"), RandomNumber(2147483647));
    add(QStringLiteral("_s"), Number(m_HitCounter));
    const QJsonObject event = message.value(QStringLiteral("events")).toArray().at(0).toObject();
    const QString name = event.value(QStringLiteral("name")).toString();
    add(QStringLiteral("en"), name);
    const QJsonObject params = event.value(QStringLiteral("params")).toObject();
    if (name == QLatin1String("page_view"))
    {
        if (params.contains(QStringLiteral("page_location")))
            m_CurrentPage = params.value(QStringLiteral("page_location")).toString();
    }
    else
    {
        for (auto it = params.begin(); it != params.end(); ++it)
        {
            if (it.key() == QLatin1String("engagement_time_msec"))
                add(QStringLiteral("_et"), Number(IntegerValue(it.value())));
            else if (it.key() == QLatin1String("session_id"))
                add(QStringLiteral("sid"), it.value().toString());
            else if (it.key() == QLatin1String("debug_mode"))
                add(QStringLiteral("_dbg"), QStringLiteral("1"));
            else if (it.value().isString())
                add(QStringLiteral("ep.") + it.key(), it.value().toString());
            else
                add(QStringLiteral("epn.") + it.key(), Number(IntegerValue(it.value())));
        }
    }
    if (!m_CurrentPage.isEmpty())
    {
        add(QStringLiteral("dl"), m_CurrentPage);
        add(QStringLiteral("dt"), m_CurrentPage);
    }
    const QJsonObject properties = message.value(QStringLiteral("user_properties")).toObject();
    for (auto it = properties.begin(); it != properties.end(); ++it)
    {
        const QJsonValue value = it.value().toObject().value(QStringLiteral("value"));
        if (value.isString())
            add(QStringLiteral("up.") + it.key(), value.toString());
        else
            add(QStringLiteral("upn.") + it.key(), Number(IntegerValue(value)));
    }
    QStringList pairs;
    for (const auto& [key, value] : items)
        pairs.append(QString::fromLatin1(QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value)));
    return pairs.join(QLatin1Char('&'));
}

void ZtAnalyticsWorker::PostMessageFinished()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 200 && status <= 299)
    {
        Log(0, QStringLiteral("Message sent"));
        if (!m_Queue.isEmpty())
            m_Queue.removeFirst();
        PostMessage();
        reply->deleteLater();
        return;
    }
    // The reply's own error text holds the address, and with it the client id.
    Log(2, QStringLiteral("Error posting message: %1 (HTTP status %2)")
               .arg(QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply->error())))
               .arg(status));
    reply->deleteLater();
    m_Timer.start();
}

QStringList ZtAnalyticsWorker::QueueToStringList() const
{
    QStringList list;
    for (const Message& message : m_Queue)
    {
        list.append(QString::fromUtf8(QJsonDocument(message.json).toJson(QJsonDocument::Indented)));
        list.append(message.created.toString(QString::fromLatin1(kTimeFormat)));
    }
    return list;
}

void ZtAnalyticsWorker::QueueFromStringList(const QStringList& list)
{
    // A last string without its partner is ignored.
    for (qsizetype i = 0; i + 1 < list.size(); i += 2)
    {
        Message message;
        const QJsonDocument document = QJsonDocument::fromJson(list[i].toUtf8());
        if (document.isObject())
            message.json = document.object();
        else
            qDebug() << "===> please check the string" << list[i];
        message.created = QDateTime::fromString(list[i + 1], QString::fromLatin1(kTimeFormat));
        Enqueue(std::move(message));
    }
}
