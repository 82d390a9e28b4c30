#include "Kelvane2/Engine/Host/CrashHandlerSlot.h"

#include <Common/ClockScenes/WaterStepThread.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

using namespace std::chrono_literals;

namespace
{
// What a host gives its water thread: a frame mutex, whether it draws, and
// the steps it counts.
struct WaterHost
{
    std::recursive_mutex frameMutex;
    std::atomic<bool> drawing{true};
    std::atomic<int> steps{0};
    std::atomic<bool> heldTheMutex{true};
    std::atomic<bool> throwing{false};

    std::unique_ptr<WaterStepThread> MakeThread()
    {
        return std::make_unique<WaterStepThread>(
            frameMutex, std::chrono::milliseconds(20), [this] { return drawing.load(); },
            [this] {
                // The step runs with the frame mutex held: another thread cannot take it.
                std::thread other([this] {
                    if (frameMutex.try_lock())
                    {
                        heldTheMutex = false;
                        frameMutex.unlock();
                    }
                });
                other.join();
                ++steps;
                if (throwing)
                    throw std::runtime_error("a step fails");
            });
    }

    // Waits, without a deadline that a loaded machine could miss, until the count is reached.
    void WaitForSteps(int count) const
    {
        while (steps < count)
            std::this_thread::sleep_for(1ms);
    }
};
}

TEST(WaterStepThreadTest, StepsUnderTheFrameMutexOnlyWhileTheHostDraws)
{
    WaterHost host;
    host.drawing = false;
    auto thread = host.MakeThread();
    thread->Start();
    std::this_thread::sleep_for(60ms);
    EXPECT_EQ(0, host.steps);

    host.drawing = true;
    host.WaitForSteps(3);
    EXPECT_TRUE(host.heldTheMutex);

    host.drawing = false;
    // A step under way when the host paused may still end; none follows.
    std::this_thread::sleep_for(30ms);
    const int paused = host.steps;
    std::this_thread::sleep_for(60ms);
    EXPECT_EQ(paused, host.steps);
    thread->Stop();
}

TEST(WaterStepThreadTest, AThrowingStepEndsTheThreadWithADumpAndStillJoins)
{
    CrashHandlerSlot slot;
    WaterHost host;
    host.throwing = true;
    auto thread = host.MakeThread();
    thread->Start();
    host.WaitForSteps(1);
    while (slot.dumps == 0)
        std::this_thread::sleep_for(1ms);
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(1, host.steps);
    EXPECT_EQ(1, slot.dumps);
    thread.reset();
}

TEST(WaterStepThreadTest, DeletingItDuringTheIdleNapReturnsPromptly)
{
    WaterHost host;
    host.drawing = false;
    auto thread = host.MakeThread();
    thread->Start();
    std::this_thread::sleep_for(15ms);
    const auto before = std::chrono::steady_clock::now();
    thread.reset();
    // One nap of 10 ms at most; the wide margin is for a loaded machine, where
    // waking a thread alone can take tens of milliseconds; a nap that ignored
    // the stop, or a long sleep, still shows.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 250ms);
}
