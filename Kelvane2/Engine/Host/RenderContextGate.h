#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Lets one thread at a time use the 3D engine's GL context.
//
// The engine (OGRE 1.12 with GL3Plus) keeps no locks in its resource managers
// and render system, and a GL context is current on one thread at a time. So
// every piece of work that touches the engine's GPU state runs inside the
// gate: the GUI thread while the application sets the engine up and when it
// rebuilds windows or tears the engine down, the render thread for each frame,
// the load thread for the whole scene load. Entering makes the render
// system's current context current on the calling thread
// (RenderSystem::postExtraThreadsStarted); leaving releases it
// (RenderSystem::preExtraThreadsStarted), which flushes the thread's commands.
// One context used by one thread at a time keeps the render system's own idea
// of the current context true, so the objects it ties to a context (vertex
// array objects, frame buffers) are made and used in the right one.
//
// The render thread never waits at the gate: while another thread holds it
// the frame is skipped (during a load the loading picture presented by the
// first frame stays on screen, see BaseApplication::renderLoadingScreen).
// Making a context current costs X server round trips, so between frames the
// render thread keeps the context current and lets it go only when another
// thread waits for it (ServiceRequests, once per pass of its loop and
// whenever the request listener wakes it from a wait).
class RenderContextGate
{
public:
    // Waits for the gate and for the context, then makes the context current here.
    void Enter();
    // Enters only when the gate is free; a thread that keeps the context then
    // answers a waiting thread's request instead.
    bool TryEnter();
    void Leave();
    // Frees the gate but keeps the context current on the calling thread.
    void LeaveKeepingContext();
    // Lets a kept context go when another thread waits for it.
    void ServiceRequests();
    // Lets a kept context go (the keeping thread ends).
    void Drop();
    bool IsHeldByCaller() const;
    // Whether another thread waits for the context that the calling thread keeps.
    bool IsRequestedOfCaller() const;
    // Called on a thread that starts to wait for a kept context, so that the
    // keeper can be woken to answer; it must not use the gate. Set before
    // other threads use the gate.
    void SetRequestListener(std::function<void()> listener) { m_RequestListener = std::move(listener); }

    // Holds the gate for a scope.
    class Scope
    {
    public:
        explicit Scope(RenderContextGate& gate);
        ~Scope();

        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        RenderContextGate& m_Gate;
    };

private:
    void AcquireContext();
    void ReleaseKeptContext();

    std::mutex m_Gate;
    std::atomic<std::thread::id> m_Owner{};
    std::mutex m_KeeperMutex;
    std::condition_variable m_KeeperReleased;
    // The thread on which the context stays current while the gate is free;
    // written under m_KeeperMutex.
    std::atomic<std::thread::id> m_Keeper{};
    std::atomic<bool> m_Wanted{false};
    std::function<void()> m_RequestListener;
};
