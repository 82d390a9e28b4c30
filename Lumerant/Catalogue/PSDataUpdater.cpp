#include "PSDataUpdater.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>

#include <algorithm>
#include <limits>

namespace
{
const char* const PopularityPath = "/hostedcontent/popularity.json";
const char* const ProductSelectionGroup = "Product Selection";
const char* const WallpapersOrderKey = "PSWallpapersOrder";
const char* const TagsOrderKey = "PSTagsOrder";
const char* const UpdateDateKey = "PSDataUpdateDate";
const qint64 UpdateIntervalMs = 86400LL * 1000;
const int RetryDelayMs = 30 * 60 * 1000;

// Whether the value is a list whose every element is an integer.
bool IsIdList(const QVariant& value)
{
    if (!value.canConvert<QVariantList>())
        return false;
    const QVariantList list = value.toList();
    return std::all_of(list.begin(), list.end(), [](const QVariant& element) {
        bool isInt = false;
        element.toInt(&isInt);
        return isInt;
    });
}
}

PSDataUpdater::PSDataUpdater(QObject* parent, Clock clock)
    : QObject(parent)
    , m_clock(clock ? std::move(clock) : [] { return QDateTime::currentDateTime(); })
    , m_network(new QNetworkAccessManager(this))
{
    m_timer.setSingleShot(true);
    // Each wait ends in Start, which finds whether the day has passed.
    connect(&m_timer, &QTimer::timeout, this, &PSDataUpdater::Start);
    connect(m_network, &QNetworkAccessManager::finished, this, &PSDataUpdater::OnReplyFinished);
    Start();
}

PSDataUpdater::~PSDataUpdater() = default;

void PSDataUpdater::Start()
{
    if (!m_server.IsConfigured())
        return;
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(ProductSelectionGroup));
    const QDateTime updated = settings.value(QString::fromLatin1(UpdateDateKey)).toDateTime();
    const qint64 remainingMs = updated.isValid() ? UpdateIntervalMs - updated.msecsTo(m_clock()) : -1;
    if (remainingMs < 0)
    {
        SendRequest();
        return;
    }
    // A date far ahead (the clock was set back) waits as long as a timer can,
    // then looks again.
    m_timer.start(static_cast<int>(std::min<qint64>(remainingMs, std::numeric_limits<int>::max())));
}

void PSDataUpdater::SendRequest()
{
    m_timer.stop();
    if (m_server.IsConfigured())
        m_network->get(m_server.MakeRequest(QString::fromLatin1(PopularityPath)));
}

void PSDataUpdater::OnReplyFinished(QNetworkReply* reply)
{
    if (!reply)
        return;
    QJsonObject data;
    if (reply->error() == QNetworkReply::NoError)
    {
        const QJsonDocument document = QJsonDocument::fromJson(reply->readAll());
        if (document.isObject())
            data = document.object();
    }
    reply->deleteLater();
    OnData(data);
}

void PSDataUpdater::OnData(const QJsonObject& data)
{
    const QString wallpapersKey = QString::fromLatin1(WallpapersOrderKey);
    const QString tagsKey = QString::fromLatin1(TagsOrderKey);
    const QVariant wallpapers = data.value(wallpapersKey).toVariant();
    if (data.contains(wallpapersKey) && IsIdList(wallpapers))
    {
        QSettings settings;
        settings.beginGroup(QString::fromLatin1(ProductSelectionGroup));
        settings.setValue(wallpapersKey, wallpapers.toList());
        const QVariant tags = data.value(tagsKey).toVariant();
        if (data.contains(tagsKey) && tags.canConvert<QStringList>())
        {
            settings.setValue(tagsKey, tags.toStringList());
            settings.setValue(QString::fromLatin1(UpdateDateKey), m_clock());
            settings.endGroup();
            settings.sync();
            Start();
            return;
        }
    }
    // The date stays old, so the retry requests at once.
    m_timer.start(RetryDelayMs);
}
