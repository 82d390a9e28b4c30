#include "TimerQueue.h"

#include <chrono>
#include <cmath>

int64_t TimerQueue::Now()
{
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
    return std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
}

uint64_t TimerQueue::AddTimer(float seconds, Callback callback, bool repeat)
{
    const int64_t ticks = static_cast<int64_t>(std::nearbyint(static_cast<double>(seconds) * 1000000.0)) * 10;
    const int64_t now = Now();
    std::lock_guard<std::mutex> lock(m_Mutex);
    const uint64_t id = m_NextId++;
    m_Timers.emplace(id, Timer{now + ticks, ticks, repeat, std::move(callback)});
    return id;
}

std::optional<int64_t> TimerQueue::NextDeadline()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::optional<int64_t> earliest;
    for (const auto& entry : m_Timers)
    {
        if (!earliest || entry.second.deadline < *earliest)
            earliest = entry.second.deadline;
    }
    return earliest;
}

void TimerQueue::Process()
{
    Process(Now());
}

void TimerQueue::Process(int64_t now)
{
    uint64_t nextId = 0;
    for (;;)
    {
        // A one-shot timer's callback leaves the list; a repeating one is
        // called where it is stored, since only Process removes timers.
        Callback due;
        const Callback* repeating = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            auto it = m_Timers.lower_bound(nextId);
            while (it != m_Timers.end() && now < it->second.deadline)
                ++it;
            if (it == m_Timers.end())
                return;
            nextId = it->first + 1;
            if (it->second.repeat)
            {
                repeating = &it->second.callback;
                it->second.deadline += it->second.period;
            }
            else
            {
                due = std::move(it->second.callback);
                m_Timers.erase(it);
            }
        }
        if (repeating)
            (*repeating)();
        else
            due();
    }
}
