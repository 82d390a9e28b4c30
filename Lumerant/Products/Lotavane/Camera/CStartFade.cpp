#include "Lotavane/Camera/CStartFade.h"

#include <algorithm>

namespace Lotavane3D
{
void CStartFade::Start(float blackTime)
{
    m_Half = blackTime * 0.5f;
    m_Clock.Restart(m_Half);
}

float CStartFade::Level()
{
    m_Clock.Advance();
    if (m_Half <= 0.0f)
        return 1.0f;
    const float elapsed = m_Clock.elapsed;
    return elapsed > m_Half ? std::min((elapsed - m_Half) / m_Half, 1.0f) : (m_Half - elapsed) / m_Half;
}
}
