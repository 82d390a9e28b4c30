#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

// The thread that steps a clock scene's water every 20 ms, beside the render
// thread. It idles in 10-ms naps while its host does not draw (not yet
// rendering, or paused) and takes the host's frame mutex for each step, so
// that the render thread never reads half-stepped heights. A step that
// throws ends the thread through the worker crash filter (a minidump, then
// the water stands still while the scene goes on). Stop, or the destructor,
// joins it before the host lets the application go.
class WaterStepThread
{
public:
    // ready: whether the host draws now; step: one step of the water.
    WaterStepThread(std::recursive_mutex& frameMutex, std::function<bool()> ready, std::function<void()> step);
    ~WaterStepThread();
    WaterStepThread(const WaterStepThread&) = delete;
    WaterStepThread& operator=(const WaterStepThread&) = delete;

    void Start();
    void Stop();

    // Time between two steps, and the nap while the host does not draw.
    static constexpr std::chrono::milliseconds StepInterval{20};
    static constexpr std::chrono::milliseconds IdleNap{10};

private:
    void Run();

    std::recursive_mutex& m_FrameMutex;
    std::function<bool()> m_Ready;
    std::function<void()> m_Step;
    std::atomic<bool> m_Running{false};
    std::thread m_Thread;
};
