#include "Orbelline/Weather/WeatherFetch.h"

#include <ServiceSettings.h>

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace Orbelline3D
{
namespace
{
const char kFeedPath[] = "/1.0/getcurrent";
// How often a running request looks whether its worker is going.
const int kStopCheckMs = 50;
}

void FetchWeatherFeed(const ServiceSettings& service, const QString& userAgent, WeatherReply& reply,
                      const std::atomic<bool>& stopping, std::chrono::milliseconds transferTimeout)
{
    if (!service.IsConfigured() || stopping.load(std::memory_order_acquire))
    {
        reply.Fail();
        return;
    }
    QNetworkAccessManager manager;
    QNetworkRequest request = service.MakeRequest(QString::fromLatin1(kFeedPath));
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
    request.setTransferTimeout(static_cast<int>(transferTimeout.count()));
    // Only the service itself answers: no redirect leads elsewhere.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* network = manager.get(request);
    bool tooLarge = false;
    QObject::connect(network, &QNetworkReply::downloadProgress, network, [&](qint64 received, qint64 total) {
        if (received > static_cast<qint64>(kMaxWeatherFeedBytes) ||
            total > static_cast<qint64>(kMaxWeatherFeedBytes))
        {
            tooLarge = true;
            network->abort();
        }
    });
    QTimer stopCheck;
    QObject::connect(&stopCheck, &QTimer::timeout, network, [&]() {
        if (stopping.load(std::memory_order_acquire))
            network->abort();
    });
    // The loop gives the worker's thread the event dispatcher the timer needs.
    QEventLoop loop;
    QObject::connect(network, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    stopCheck.start(kStopCheckMs);
    if (!network->isFinished())
        loop.exec();
    const int httpStatus = network->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = network->error() == QNetworkReply::NoError ? network->readAll() : QByteArray();
    const bool succeeded = !tooLarge && network->error() == QNetworkReply::NoError && httpStatus == 200 &&
                           static_cast<size_t>(body.size()) <= kMaxWeatherFeedBytes;
    delete network;
    if (succeeded)
        reply.Store(body.constData(), static_cast<size_t>(body.size()));
    else
        reply.Fail();
}
}
