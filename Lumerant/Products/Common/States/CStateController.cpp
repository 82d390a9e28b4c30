#include "CStateController.h"

#include "CStateItem.h"

#include <Rand15.h>

#include <algorithm>

CStateController::CStateController() = default;
CStateController::~CStateController() = default;

void CStateController::AddState(const std::string& name)
{
    m_States.push_back({name, 10.0f});
}

void CStateController::AddStateItem(CStateItem* item)
{
    m_Items.push_back(item);
}

void CStateController::AddToTuningControl(TuningControl* control, const std::string& prefix)
{
    SetTuningControl(control);
    const std::string base = !prefix.empty() && prefix.back() == '.' ? prefix : prefix + ".";
    AddParameterLink(base + "TransitionTime", [this](float value) { m_TransitionTime = value; });
    for (size_t i = 0; i < m_States.size(); ++i)
    {
        const std::string name = base + "States." + m_States[i].name + ".Time";
        GetParameter(name, 20.0f);
        AddParameterLink(name, [this, i](float value) { m_States[i].holdTime = value; });
    }
}

void CStateController::TellItems(int state) const
{
    for (CStateItem* item : m_Items)
        item->SetState(state);
}

void CStateController::StartFirstState()
{
    // One of the first two states; a lone state is the only choice.
    const int drawn = Rand15() % 2;
    m_CurrentStateIndex = drawn < static_cast<int>(m_States.size()) ? drawn : 0;
    TellItems(m_CurrentStateIndex);
    m_CurrentHoldTime = m_States[m_CurrentStateIndex].holdTime * 0.5f;
}

void CStateController::Update()
{
    if (m_States.empty())
        return;
    if (m_CurrentStateIndex == -1)
    {
        StartFirstState();
        return;
    }
    if (!m_InTransition)
    {
        m_Clock.Advance();
        if (m_Clock.elapsed >= m_CurrentHoldTime)
        {
            m_InTransition = true;
            m_Clock.Restart();
        }
        return;
    }
    const int next = (m_CurrentStateIndex + 1) % static_cast<int>(m_States.size());
    m_Clock.Advance();
    if (m_Clock.elapsed >= m_TransitionTime)
    {
        m_InTransition = false;
        m_Clock.Restart();
        m_CurrentHoldTime = m_States[next].holdTime;
        m_CurrentStateIndex = next;
        TellItems(next);
        return;
    }
    const float t = std::min(m_Clock.elapsed / m_TransitionTime, 1.0f);
    for (CStateItem* item : m_Items)
        item->SetState(m_CurrentStateIndex, next, t);
}
