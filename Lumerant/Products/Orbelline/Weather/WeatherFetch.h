#pragma once

#include "Orbelline/Weather/WeatherReply.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <cstddef>

struct ServiceSettings;

namespace Orbelline3D
{
// The most bytes a reply of the weather feed may have; a larger one fails.
constexpr size_t kMaxWeatherFeedBytes = 1u << 20;
// A server that stops sending for this long fails the request, so that the
// layer retries instead of waiting on it for the rest of the run.
constexpr std::chrono::milliseconds kWeatherTransferTimeout{60000};

// Fetches the weather feed ("/1.0/getcurrent") from the service over HTTPS
// into the reply, on the calling thread (a transport's worker), and
// publishes the reply's status: received with the body, or failed for a
// network, TLS or HTTP error, a body over kMaxWeatherFeedBytes, a server
// that sends nothing for transferTimeout, or stopping raised (its worker
// goes) before the end.
// The request carries only the user agent.
void FetchWeatherFeed(const ServiceSettings& service, const QString& userAgent, WeatherReply& reply,
                      const std::atomic<bool>& stopping,
                      std::chrono::milliseconds transferTimeout = kWeatherTransferTimeout);
}
