#include "SharedRandomEngine.h"

SharedRandomEngine::SharedRandomEngine(result_type seed)
    : m_Engine(seed)
{
}

SharedRandomEngine::result_type SharedRandomEngine::operator()()
{
    if (HeldHere())
        return m_Engine();
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Engine();
}

void SharedRandomEngine::seed(result_type value)
{
    if (HeldHere())
    {
        m_Engine.seed(value);
        return;
    }
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Engine.seed(value);
}
