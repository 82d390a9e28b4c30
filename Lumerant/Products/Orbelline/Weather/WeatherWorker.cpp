#include "Orbelline/Weather/WeatherWorker.h"

#include <ThreadCrashFilter.h>

namespace Orbelline3D
{
CWeatherWorker::~CWeatherWorker()
{
    Join();
}

void CWeatherWorker::Start(WeatherReply& reply, Fetch fetch)
{
    Join();
    m_Thread = std::thread([&reply, fetch = std::move(fetch)]() {
        if (!RunEndingOnCrash([&]() { fetch(reply); }))
            reply.Fail();
    });
}

void CWeatherWorker::Join()
{
    if (m_Thread.joinable())
        m_Thread.join();
}
}
