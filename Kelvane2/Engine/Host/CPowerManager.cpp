#include "CPowerManager.h"

#include "CGlobalTimer.h"

#include <algorithm>

template <>
CPowerManager* Ogre::Singleton<CPowerManager>::msSingleton = nullptr;

CPowerManager::CPowerManager()
{
    RestartIdleClock();
}

void CPowerManager::Init(TuningControl* tuning)
{
    ClearParameterLinks();
    m_TuningControl = tuning;
    if (!tuning)
        return;
    // A tree without the keys keeps the current values.
    tuning->GetParameter("PowerManager.WaitTime", waitTime);
    tuning->GetParameter("PowerManager.DecelerationSpeed", decelerationSpeed);
    AddParameterLink("PowerManager.WaitTime", [this](float seconds) { waitTime = seconds; });
    AddParameterLink("PowerManager.DecelerationSpeed", [this](float speed) { decelerationSpeed = speed; });
}

void CPowerManager::Leave(TuningControl* tuning)
{
    if (m_TuningControl != tuning)
        return;
    ClearParameterLinks();
    m_TuningControl = nullptr;
}

void CPowerManager::AddParticipant(CPowerManagerObject* object)
{
    if (std::find(m_Participants.begin(), m_Participants.end(), object) == m_Participants.end())
        m_Participants.push_back(object);
}

void CPowerManager::RemoveParticipant(CPowerManagerObject* object)
{
    m_Participants.erase(std::remove(m_Participants.begin(), m_Participants.end(), object), m_Participants.end());
}

bool CPowerManager::IsAnyAnimating() const
{
    return std::any_of(m_Participants.begin(), m_Participants.end(),
                       [](CPowerManagerObject* object) { return object->IsAnimating(); });
}

void CPowerManager::RestartIdleClock()
{
    const CGlobalTimer* timer = CGlobalTimer::getSingletonPtr();
    m_HasIdleReference = timer != nullptr;
    idleReference = timer ? timer->total : 0.0;
    idleTime = 0.0f;
    active = true;
    timeFactor = 1.0f;
}

void CPowerManager::Update()
{
    const CGlobalTimer* timer = CGlobalTimer::getSingletonPtr();
    // A clock made after the reference was taken counts from its own start.
    if (!timer || !m_HasIdleReference || timer->total < idleReference || IsAnyAnimating())
    {
        RestartIdleClock();
        return;
    }
    idleTime = static_cast<float>(timer->total - idleReference);
    active = idleTime <= waitTime;
    if (active)
        timeFactor = 1.0f;
    else
        timeFactor = std::max(0.0f, timeFactor - decelerationSpeed * timer->delta);
}
