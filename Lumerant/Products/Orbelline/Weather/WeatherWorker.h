#pragma once

#include "Orbelline/Weather/WeatherReply.h"

#include <atomic>
#include <functional>
#include <thread>

namespace Orbelline3D
{
// The thread a weather transport fetches on, one request at a time. The
// fetch fills the reply and publishes its status (WeatherReply::Store or
// Fail). A fetch that throws has the crash-report handler write a dump, if
// one is installed, and ends its thread with the reply failed, so the layer
// counts the failure and goes on retrying. A fetch watches the stop flag it
// is handed: it is raised when the worker goes, with its scene, and the fetch
// then gives up at once, so the scene never waits on a slow server.
class CWeatherWorker
{
public:
    using Fetch = std::function<void(WeatherReply&, const std::atomic<bool>& stopping)>;

    CWeatherWorker() = default;
    // Stops a running request and waits for its thread.
    ~CWeatherWorker();
    CWeatherWorker(const CWeatherWorker&) = delete;
    CWeatherWorker& operator=(const CWeatherWorker&) = delete;

    // Waits for the previous request's thread, then fetches on a new one.
    void Start(WeatherReply& reply, Fetch fetch);
    void Join();

private:
    std::atomic<bool> m_Stopping{false};
    std::thread m_Thread;
};
}
