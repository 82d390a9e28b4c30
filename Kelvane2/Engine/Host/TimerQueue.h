#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

// The host's timer list: one-shot or repeating callbacks keyed by ids that
// count from 1, processed in id order once per pass of the render thread.
// Timers may be added from any thread; Process runs on one thread at a time.
// Callbacks run outside the list's lock, so they may add timers themselves.
class TimerQueue
{
public:
    using Callback = std::function<void()>;

    // The system clock in 100-ns ticks since 1 January 1970.
    static int64_t Now();

    uint64_t AddTimer(float seconds, Callback callback, bool repeat);

    // Fires every due timer once: a one-shot timer is then removed, a repeating
    // one moves its deadline on by one period (a late timer catches up over
    // several passes). An empty callback raises std::bad_function_call.
    void Process();
    void Process(int64_t now);
    // The earliest deadline (system clock, 100-ns ticks); empty without timers.
    std::optional<int64_t> NextDeadline();

private:
    struct Timer
    {
        int64_t deadline;
        int64_t period;
        bool repeat;
        Callback callback;
    };

    std::mutex m_Mutex;
    std::map<uint64_t, Timer> m_Timers;
    uint64_t m_NextId = 1;
};
