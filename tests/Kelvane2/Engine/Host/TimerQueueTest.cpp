#include <TimerQueue.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <set>
#include <thread>
#include <vector>

namespace
{
const int64_t kTimerQueueSecond = 10000000;

// A timer list on a clock the test sets.
class TimerQueueTest : public ::testing::Test
{
protected:
    std::atomic<int64_t> m_Now{1700000000 * kTimerQueueSecond};
    TimerQueue m_Timers{[this] { return m_Now.load(); }};
};
}

TEST_F(TimerQueueTest, IdsCountFromOneAndOneShotTimersFireOnceWhenDue)
{
    int fired = 0;
    const int64_t start = m_Now;
    EXPECT_EQ(1u, m_Timers.AddTimer(1.0f, [&]() { ++fired; }, false));
    EXPECT_EQ(2u, m_Timers.AddTimer(60.0f, [] {}, false));

    m_Timers.Process(start);
    EXPECT_EQ(0, fired);
    m_Timers.Process(start + 2 * kTimerQueueSecond);
    m_Timers.Process(start + 3 * kTimerQueueSecond);
    EXPECT_EQ(1, fired);
}

TEST_F(TimerQueueTest, ATimerIsDueAtItsDeadlineExactly)
{
    // 0.25 s and 1.5 s are exact in microseconds: the deadlines are start + 2.5e6 and + 1.5e7 ticks.
    std::vector<int> fired;
    m_Timers.AddTimer(0.25f, [&]() { fired.push_back(1); }, false);
    m_Timers.AddTimer(1.5f, [&]() { fired.push_back(2); }, true);

    m_Now += kTimerQueueSecond / 4 - 1;
    m_Timers.Process();
    EXPECT_TRUE(fired.empty());
    m_Now += 1;
    m_Timers.Process();
    EXPECT_EQ(std::vector<int>{1}, fired);

    m_Now += 5 * kTimerQueueSecond / 4 - 1;
    m_Timers.Process();
    EXPECT_EQ(std::vector<int>{1}, fired);
    m_Now += 1;
    m_Timers.Process();
    EXPECT_EQ((std::vector<int>{1, 2}), fired);
    // The next period ends 1.5 s later, again exactly.
    m_Now += 3 * kTimerQueueSecond / 2;
    m_Timers.Process();
    EXPECT_EQ((std::vector<int>{1, 2, 2}), fired);
}

TEST_F(TimerQueueTest, LateRepeatingTimerCatchesUpOnePeriodPerPass)
{
    int fired = 0;
    const int64_t start = m_Now;
    m_Timers.AddTimer(1.0f, [&]() { ++fired; }, true);

    // The deadline passed 3.5 s ago: one firing per pass for four passes.
    const int64_t late = start + 45 * kTimerQueueSecond / 10;
    std::vector<int> perPass;
    for (int pass = 0; pass < 6; ++pass)
    {
        const int before = fired;
        m_Timers.Process(late);
        perPass.push_back(fired - before);
    }
    EXPECT_EQ((std::vector<int>{1, 1, 1, 1, 0, 0}), perPass);
    m_Timers.Process(late + kTimerQueueSecond);
    EXPECT_EQ(5, fired);
}

TEST_F(TimerQueueTest, CallbacksMayAddTimersAndRunInIdOrder)
{
    std::vector<int> order;
    m_Timers.AddTimer(0.5f, [&]() {
        order.push_back(1);
        m_Timers.AddTimer(0.0f, [&]() { order.push_back(3); }, false);
    }, false);
    m_Timers.AddTimer(0.2f, [&]() { order.push_back(2); }, false);

    m_Now += kTimerQueueSecond;
    m_Timers.Process();
    // The timer added by the first callback has a higher id and is already due.
    EXPECT_EQ((std::vector<int>{1, 2, 3}), order);
}

TEST_F(TimerQueueTest, EmptyCallbackRaisesBadFunctionCall)
{
    m_Timers.AddTimer(0.0f, TimerQueue::Callback(), false);
    EXPECT_THROW(m_Timers.Process(), std::bad_function_call);
}

TEST_F(TimerQueueTest, AdditionsFromSeveralThreadsWhileProcessingAreSafe)
{
    const int threads = 4;
    const int perThread = 5000;
    std::atomic<int> fired{0};
    std::atomic<int> adding{threads};
    std::vector<std::vector<uint64_t>> ids(threads);
    std::vector<std::thread> adders;
    for (int t = 0; t < threads; ++t)
    {
        adders.emplace_back([&, t]() {
            for (int i = 0; i < perThread; ++i)
                ids[t].push_back(m_Timers.AddTimer(0.0f, [&]() { ++fired; }, false));
            --adding;
        });
    }
    while (adding > 0)
        m_Timers.Process();
    for (std::thread& adder : adders)
        adder.join();
    m_Timers.Process();

    std::set<uint64_t> unique;
    for (const std::vector<uint64_t>& added : ids)
        unique.insert(added.begin(), added.end());
    EXPECT_EQ(static_cast<size_t>(threads * perThread), unique.size()) << "every timer has an id of its own";
    EXPECT_EQ(1u, *unique.begin());
    EXPECT_EQ(static_cast<uint64_t>(threads * perThread), *unique.rbegin());
    EXPECT_EQ(threads * perThread, fired.load());
}
