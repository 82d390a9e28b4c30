#include "Orbelline/Camera/FovBlend.h"

#include <algorithm>

namespace Orbelline3D
{
CFovBlend::CFovBlend()
{
    m_Clock.Restart(1.0f);
}

void CFovBlend::Start(float from)
{
    m_From = from;
    m_Clock.Restart(0.0f);
    m_Done = false;
}

float CFovBlend::Blend(float target)
{
    if (m_Done)
        return target;
    m_Clock.Advance();
    const float t = std::clamp(m_Clock.elapsed, 0.0f, 1.0f);
    m_Done = m_Clock.elapsed >= 1.0f;
    return (1.0f - t) * m_From + t * target;
}
}
