#include "CPowerManager.h"

#include <algorithm>

template <>
CPowerManager* Ogre::Singleton<CPowerManager>::msSingleton = nullptr;

CPowerManager::CPowerManager() = default;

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
