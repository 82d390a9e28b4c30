#include <TimerQueue.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace
{
const int64_t kSecond = 10000000;
}

TEST(TimerQueueTest, IdsCountFromOneAndOneShotTimersFireOnceWhenDue)
{
    TimerQueue timers;
    int fired = 0;
    const int64_t start = TimerQueue::Now();
    EXPECT_EQ(1u, timers.AddTimer(1.0f, [&]() { ++fired; }, false));
    EXPECT_EQ(2u, timers.AddTimer(60.0f, [] {}, false));

    timers.Process(start);
    EXPECT_EQ(0, fired);
    timers.Process(start + 2 * kSecond);
    timers.Process(start + 3 * kSecond);
    EXPECT_EQ(1, fired);
}

TEST(TimerQueueTest, LateRepeatingTimerCatchesUpOnePeriodPerPass)
{
    TimerQueue timers;
    int fired = 0;
    const int64_t start = TimerQueue::Now();
    timers.AddTimer(1.0f, [&]() { ++fired; }, true);

    // The deadline passed 3.5 s ago: one firing per pass for four passes.
    const int64_t late = start + 45 * kSecond / 10;
    std::vector<int> perPass;
    for (int pass = 0; pass < 6; ++pass)
    {
        const int before = fired;
        timers.Process(late);
        perPass.push_back(fired - before);
    }
    EXPECT_EQ((std::vector<int>{1, 1, 1, 1, 0, 0}), perPass);
    timers.Process(late + kSecond);
    EXPECT_EQ(5, fired);
}

TEST(TimerQueueTest, CallbacksMayAddTimersAndRunInIdOrder)
{
    TimerQueue timers;
    std::vector<int> order;
    const int64_t start = TimerQueue::Now();
    timers.AddTimer(0.5f, [&]() {
        order.push_back(1);
        timers.AddTimer(0.0f, [&]() { order.push_back(3); }, false);
    }, false);
    timers.AddTimer(0.2f, [&]() { order.push_back(2); }, false);

    timers.Process(start + kSecond);
    // The timer added by the first callback has a higher id and is already due.
    EXPECT_EQ((std::vector<int>{1, 2, 3}), order);
}

TEST(TimerQueueTest, EmptyCallbackRaisesBadFunctionCall)
{
    TimerQueue timers;
    timers.AddTimer(0.0f, TimerQueue::Callback(), false);
    EXPECT_THROW(timers.Process(TimerQueue::Now() + kSecond), std::bad_function_call);
}

TEST(TimerQueueTest, AdditionsFromAnotherThreadWhileProcessingAreSafe)
{
    TimerQueue timers;
    std::atomic<int> fired{0};
    std::atomic<bool> adding{true};
    std::thread adder([&]() {
        for (int i = 0; i < 2000; ++i)
            timers.AddTimer(0.0f, [&]() { ++fired; }, false);
        adding = false;
    });
    while (adding)
        timers.Process(TimerQueue::Now() + kSecond);
    adder.join();
    timers.Process(TimerQueue::Now() + kSecond);
    EXPECT_EQ(2000, fired.load());
}
