#pragma once

#include "Orbelline/Weather/WeatherReply.h"

#include <functional>
#include <thread>

namespace Orbelline3D
{
// The thread a weather transport fetches on, one request at a time. The
// fetch fills the reply and publishes its status (WeatherReply::Store or
// Fail). A fetch that throws has the crash-report handler write a dump, if
// one is installed, and ends its thread with the reply failed, so the layer
// counts the failure and goes on retrying.
class CWeatherWorker
{
public:
    using Fetch = std::function<void(WeatherReply&)>;

    CWeatherWorker() = default;
    // Waits for a running request.
    ~CWeatherWorker();
    CWeatherWorker(const CWeatherWorker&) = delete;
    CWeatherWorker& operator=(const CWeatherWorker&) = delete;

    // Waits for the previous request's thread, then fetches on a new one.
    void Start(WeatherReply& reply, Fetch fetch);
    void Join();

private:
    std::thread m_Thread;
};
}
