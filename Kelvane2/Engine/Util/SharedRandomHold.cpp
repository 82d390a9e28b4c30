#include "SharedRandomHold.h"

#include "SharedRandomEngine.h"

SharedRandomHold::SharedRandomHold(SharedRandomEngine& engine)
    : m_Engine(engine)
    , m_Locked(!engine.HeldHere())
{
    if (!m_Locked)
        return;
    m_Engine.m_Mutex.lock();
    m_Engine.m_Holder.store(std::this_thread::get_id(), std::memory_order_relaxed);
}

SharedRandomHold::~SharedRandomHold()
{
    if (!m_Locked)
        return;
    m_Engine.m_Holder.store(std::thread::id(), std::memory_order_relaxed);
    m_Engine.m_Mutex.unlock();
}
