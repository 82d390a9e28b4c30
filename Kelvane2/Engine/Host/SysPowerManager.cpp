#include "SysPowerManager.h"

#include "TimerQueue.h"

namespace
{
const int64_t kResumeGraceTicks = 3000000000LL;
}

SysPowerManager::Callback& SysPowerManager::Callback::operator=(std::function<void()> function)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Function = std::move(function);
    return *this;
}

bool SysPowerManager::Callback::operator()()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_Function)
        return false;
    m_Function();
    return true;
}

SysPowerManager::Callback::operator bool() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return static_cast<bool>(m_Function);
}

SysPowerManager::SysPowerManager(Clock clock) : m_Clock(clock ? std::move(clock) : Clock(&TimerQueue::Now))
{
}

int64_t SysPowerManager::Now() const
{
    return m_Clock();
}

void SysPowerManager::AddChangeListener(const void* owner, std::function<void()> listener)
{
    std::lock_guard<std::mutex> lock(m_ListenerMutex);
    m_ChangeListeners[owner] = std::move(listener);
}

void SysPowerManager::RemoveChangeListener(const void* owner)
{
    std::lock_guard<std::mutex> lock(m_ListenerMutex);
    m_ChangeListeners.erase(owner);
}

void SysPowerManager::NotifyChangeListeners()
{
    std::lock_guard<std::mutex> lock(m_ListenerMutex);
    for (const auto& entry : m_ChangeListeners)
        entry.second();
}

void SysPowerManager::OnSuspend()
{
    suspended = true;
}

void SysPowerManager::OnResume()
{
    suspended = false;
    resumeTime = Now();
}

bool SysPowerManager::IsRenderingAllowed()
{
    return true;
}

bool SysPowerManager::CanStartScreensaver()
{
    return !sessionLocked && IsResumeGracePassed();
}

bool SysPowerManager::IsResumeGracePassed()
{
    if (suspended)
        return false;
    return Now() - resumeTime > kResumeGraceTicks;
}
