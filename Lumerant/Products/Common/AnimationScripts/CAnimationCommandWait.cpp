#include "CAnimationCommandWait.h"

#include <RandomGenerators.h>
#include <util.h>

CAnimationCommandWait::CAnimationCommandWait(float minimumSeconds, float maximumSeconds)
    : m_Minimum(minimumSeconds)
    , m_Maximum(maximumSeconds)
{
}

bool CAnimationCommandWait::IsFinished()
{
    m_Clock.Advance();
    return m_Clock.elapsed >= m_Duration;
}

void CAnimationCommandWait::Start(Object*)
{
    m_Clock.Restart();
    m_Duration = RandomFloat(m_Minimum, m_Maximum);
}

std::string CAnimationCommandWait::ToString()
{
    return FormatString("Wait %.1f - %.1f", static_cast<double>(m_Minimum), static_cast<double>(m_Maximum));
}
