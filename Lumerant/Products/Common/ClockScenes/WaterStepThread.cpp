#include "Common/ClockScenes/WaterStepThread.h"

#include <ThreadCrashFilter.h>

WaterStepThread::WaterStepThread(std::recursive_mutex& frameMutex, std::chrono::microseconds interval,
                                 std::function<bool()> ready, std::function<void()> step)
    : m_FrameMutex(frameMutex), m_Interval(interval), m_Ready(std::move(ready)), m_Step(std::move(step))
{
}

WaterStepThread::~WaterStepThread()
{
    Stop();
}

void WaterStepThread::Start()
{
    if (m_Thread.joinable())
        return;
    m_Running = true;
    m_Thread = std::thread([this] { RunEndingOnCrash([this] { Run(); }); });
}

void WaterStepThread::Stop()
{
    m_Running = false;
    if (m_Thread.joinable())
        m_Thread.join();
}

void WaterStepThread::Run()
{
    using Clock = std::chrono::steady_clock;
    Clock::time_point lastStep = Clock::now();
    while (m_Running)
    {
        if (!m_Ready())
        {
            std::this_thread::sleep_for(IdleNap);
            continue;
        }
        const Clock::time_point now = Clock::now();
        // A clock that went back steps at once, as does one that is due.
        if (now < lastStep || now - lastStep > m_Interval)
        {
            std::lock_guard<std::recursive_mutex> lock(m_FrameMutex);
            m_Step();
            lastStep = now;
        }
        std::this_thread::sleep_until(lastStep + m_Interval);
    }
}
