#include "RenderContextGate.h"

#include <OgreRenderSystem.h>
#include <OgreRoot.h>

namespace
{
Ogre::RenderSystem* CurrentRenderSystem()
{
    Ogre::Root* root = Ogre::Root::getSingletonPtr();
    return root && root->isInitialised() ? root->getRenderSystem() : nullptr;
}

void MakeContextCurrent()
{
    if (Ogre::RenderSystem* renderSystem = CurrentRenderSystem())
        renderSystem->postExtraThreadsStarted();
}

void ReleaseContext()
{
    if (Ogre::RenderSystem* renderSystem = CurrentRenderSystem())
        renderSystem->preExtraThreadsStarted();
}
}

void RenderContextGate::Enter()
{
    m_Gate.lock();
    AcquireContext();
}

bool RenderContextGate::TryEnter()
{
    if (!m_Gate.try_lock())
    {
        ServiceRequests();
        return false;
    }
    AcquireContext();
    return true;
}

void RenderContextGate::AcquireContext()
{
    const std::thread::id self = std::this_thread::get_id();
    bool keptHere = false;
    {
        std::unique_lock<std::mutex> lock(m_KeeperMutex);
        if (m_Keeper.load() != std::thread::id() && m_Keeper.load() != self)
        {
            m_Wanted = true;
            if (m_RequestListener)
                m_RequestListener();
            m_KeeperReleased.wait(lock, [this]() { return m_Keeper.load() == std::thread::id(); });
            m_Wanted = false;
        }
        keptHere = m_Keeper == self;
        m_Keeper = std::thread::id();
    }
    m_Owner = self;
    if (!keptHere)
        MakeContextCurrent();
}

void RenderContextGate::Leave()
{
    ReleaseContext();
    m_Owner = std::thread::id();
    m_Gate.unlock();
}

void RenderContextGate::LeaveKeepingContext()
{
    {
        std::lock_guard<std::mutex> lock(m_KeeperMutex);
        m_Keeper = std::this_thread::get_id();
    }
    m_Owner = std::thread::id();
    m_Gate.unlock();
}

void RenderContextGate::ServiceRequests()
{
    if (m_Wanted)
        ReleaseKeptContext();
}

void RenderContextGate::Drop()
{
    ReleaseKeptContext();
}

void RenderContextGate::ReleaseKeptContext()
{
    std::lock_guard<std::mutex> lock(m_KeeperMutex);
    if (m_Keeper.load() != std::this_thread::get_id())
        return;
    // The waiting thread holds the gate but touches nothing until this returns.
    ReleaseContext();
    m_Keeper = std::thread::id();
    m_KeeperReleased.notify_all();
}

bool RenderContextGate::IsHeldByCaller() const
{
    return m_Owner.load() == std::this_thread::get_id();
}

bool RenderContextGate::IsRequestedOfCaller() const
{
    return m_Wanted && m_Keeper.load() == std::this_thread::get_id();
}

RenderContextGate::Scope::Scope(RenderContextGate& gate)
    : m_Gate(gate)
{
    m_Gate.Enter();
}

RenderContextGate::Scope::~Scope()
{
    m_Gate.Leave();
}
