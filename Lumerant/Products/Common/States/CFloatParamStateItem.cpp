#include "CFloatParamStateItem.h"

void CFloatParamStateItem::SetState(int fromState, int toState, float t)
{
    if (!m_Setter)
        return;
    m_Setter((1.0f - t) * m_Values[fromState] + t * m_Values[toState]);
}
