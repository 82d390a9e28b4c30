#pragma once

#include <functional>
#include <mutex>
#include <vector>

class TuningControl;

// Keeps a scene's tuning links on its render thread: once attached to the
// scene's tree, a value changed on any thread queues the calls of its links
// (their values read at the change), and RunPending, called by the scene at
// the start of its frame work (render thread, under the host's frame mutex),
// makes them in the order of the changes. Attach after the scene is built,
// so that the links' first calls while it loads run at once; the queue
// detaches itself from the tree when it goes.
class FrameLinkQueue
{
public:
    FrameLinkQueue() = default;
    ~FrameLinkQueue();
    FrameLinkQueue(const FrameLinkQueue&) = delete;
    FrameLinkQueue& operator=(const FrameLinkQueue&) = delete;

    void Attach(TuningControl& tuning);
    void Detach();
    void RunPending();

private:
    TuningControl* m_Tuning = nullptr;
    std::mutex m_Mutex;
    std::vector<std::function<void()>> m_Pending;
};
