#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

// The machine's power and session state as the rest of the program reads it.
// One notification thread writes the state; readers poll it without a lock.
class SysPowerManager
{
public:
    SysPowerManager() = default;
    virtual ~SysPowerManager() = default;

    SysPowerManager(const SysPowerManager&) = delete;
    SysPowerManager& operator=(const SysPowerManager&) = delete;

    virtual void OnSuspend();
    virtual void OnResume();
    virtual bool IsRenderingAllowed();
    virtual bool CanStartScreensaver();
    // False while suspended and for 300 s after the last resume.
    virtual bool IsResumeGracePassed();

    std::atomic<bool> monitorOn{true};
    std::atomic<bool> onBattery{false};
    std::atomic<bool> lowBattery{false};
    std::atomic<bool> suspended{false};
    std::atomic<bool> sessionLocked{false};
    // System clock in 100-ns ticks at the last resume; 0 = none since start.
    std::atomic<int64_t> resumeTime{0};
    std::function<void()> onDisplayChange;
    std::function<void()> onSessionLock;
};
