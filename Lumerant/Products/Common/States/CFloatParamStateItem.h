#pragma once

#include "CStateItem.h"

#include <functional>
#include <map>

// One float per state, blended linearly between states and handed to a
// setter (a material or tuning value). The owner fills m_Values and sets
// m_Setter; a state without a value reads as 0.
class CFloatParamStateItem : public CStateItem
{
public:
    using CStateItem::SetState;
    // Nothing while the setter is empty.
    void SetState(int fromState, int toState, float t) override;

    std::function<void(float)> m_Setter;
    std::map<int, float> m_Values;
};
