#include "Orbelline/Weather/WeatherWorker.h"

#include <ThreadCrashFilter.h>

namespace Orbelline3D
{
CWeatherWorker::~CWeatherWorker()
{
    m_Stopping.store(true, std::memory_order_release);
    Join();
}

void CWeatherWorker::Start(WeatherReply& reply, Fetch fetch)
{
    Join();
    m_Thread = std::thread([this, &reply, fetch = std::move(fetch)]() {
        if (!RunEndingOnCrash([&]() { fetch(reply, m_Stopping); }))
            reply.Fail();
    });
}

void CWeatherWorker::Join()
{
    if (m_Thread.joinable())
        m_Thread.join();
}
}
