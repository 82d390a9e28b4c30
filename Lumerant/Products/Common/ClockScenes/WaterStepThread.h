#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

// The thread that steps a clock scene's water at a fixed interval of wall
// time, beside the render thread. It idles in 10-ms naps while its host does not draw (not yet
// rendering, or paused) and takes the host's frame mutex for each step, so
// that the render thread never reads half-stepped heights. A step that
// throws ends the thread through the worker crash filter (a minidump, then
// the water stands still while the scene goes on). Stop, or the destructor,
// joins it before the host lets the application go.
class WaterStepThread
{
public:
    // ready: whether the host draws now; step: one step of the water, due
    // every interval.
    WaterStepThread(std::recursive_mutex& frameMutex, std::chrono::microseconds interval, std::function<bool()> ready,
                    std::function<void()> step);
    ~WaterStepThread();
    WaterStepThread(const WaterStepThread&) = delete;
    WaterStepThread& operator=(const WaterStepThread&) = delete;

    void Start();
    void Stop();

    // The nap while the host does not draw.
    static constexpr std::chrono::milliseconds IdleNap{10};

private:
    void Run();

    std::recursive_mutex& m_FrameMutex;
    std::chrono::microseconds m_Interval;
    std::function<bool()> m_Ready;
    std::function<void()> m_Step;
    std::atomic<bool> m_Running{false};
    std::thread m_Thread;
};
