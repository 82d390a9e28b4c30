#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

// The machine's power and session state as the rest of the program reads it.
// One notification thread writes the state; readers poll it without a lock.
class SysPowerManager
{
public:
    using Clock = std::function<int64_t()>;

    // A function the notification thread calls, guarded so that its owner can
    // take it back safely: assigning (a new function, or nullptr to clear it)
    // waits until a call in progress has returned. An owner that clears it in
    // its destructor is therefore never called once destroyed. The function
    // must not assign the callback itself, nor wait for anything its owner
    // holds while assigning.
    class Callback
    {
    public:
        Callback& operator=(std::function<void()> function);
        // Calls the function when one is set; answers whether it did.
        bool operator()();
        explicit operator bool() const;

    private:
        mutable std::mutex m_Mutex;
        std::function<void()> m_Function;
    };

    // The clock gives the system time in 100-ns ticks (tests put in their own).
    explicit SysPowerManager(Clock clock = Clock());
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
    // The system's screen saver setting when the manager was made (true when
    // it could not be read); the manager puts it back when it ends.
    std::atomic<bool> screensaverWasActive{true};
    std::atomic<bool> sessionLocked{false};
    // System clock in 100-ns ticks at the last resume; 0 = none since start.
    std::atomic<int64_t> resumeTime{0};
    // The battery's last reported charge in percent; -1 while none was reported.
    std::atomic<int> batteryPercent{-1};
    // A charge at or below this many percent is a low battery.
    std::atomic<int> lowBatteryPercent{30};
    // Called on the notification thread when displays change.
    Callback onDisplayChange;
    // Called on the notification thread when the session gets locked.
    Callback onSessionLock;

    // Functions called on the notification thread after each batch of changes,
    // so that a thread waiting for one need not look again and again. Removing
    // one waits until a call in progress has returned; a listener must not add
    // or remove listeners.
    void AddChangeListener(const void* owner, std::function<void()> listener);
    void RemoveChangeListener(const void* owner);

protected:
    int64_t Now() const;
    void NotifyChangeListeners();

private:
    Clock m_Clock;
    std::mutex m_ListenerMutex;
    std::map<const void*, std::function<void()>> m_ChangeListeners;
};
