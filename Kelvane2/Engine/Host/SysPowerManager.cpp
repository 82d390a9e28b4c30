#include "SysPowerManager.h"

#include "TimerQueue.h"

namespace
{
const int64_t kResumeGraceTicks = 3000000000LL;
}

void SysPowerManager::OnSuspend()
{
    suspended = true;
}

void SysPowerManager::OnResume()
{
    suspended = false;
    resumeTime = TimerQueue::Now();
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
    return TimerQueue::Now() - resumeTime > kResumeGraceTicks;
}
