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
// A server that stops sending for this long fails the request, so that the
// layer retries instead of waiting on it for the rest of the run.
const int kTransferTimeoutMs = 60000;
// How often a running request looks whether its worker is going.
const int kStopCheckMs = 50;
}

void FetchWeatherFeed(const ServiceSettings& service, const QString& userAgent, WeatherReply& reply,
                      const std::atomic<bool>& stopping)
{
    if (!service.IsConfigured() || stopping.load(std::memory_order_acquire))
    {
        reply.Fail();
        return;
    }
    QNetworkAccessManager manager;
    QNetworkRequest request = service.MakeRequest(QString::fromLatin1(kFeedPath));
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
    request.setTransferTimeout(kTransferTimeoutMs);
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
