#include "Common/Tuning/FrameLinkQueue.h"

#include <TuningLinkRunner.h>

#include <utility>

FrameLinkQueue::~FrameLinkQueue()
{
    Detach();
}

void FrameLinkQueue::Attach(TuningControl& tuning)
{
    Detach();
    m_Tuning = &tuning;
    SetTuningLinkRunner(tuning, [this](std::function<void()> call) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Pending.push_back(std::move(call));
    });
}

void FrameLinkQueue::Detach()
{
    if (m_Tuning)
        SetTuningLinkRunner(*m_Tuning, nullptr);
    m_Tuning = nullptr;
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Pending.clear();
}

void FrameLinkQueue::RunPending()
{
    std::vector<std::function<void()>> calls;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        calls.swap(m_Pending);
    }
    // Outside the lock: a call may change values and so queue further calls,
    // which wait for the next frame.
    for (const std::function<void()>& call : calls)
        call();
}
