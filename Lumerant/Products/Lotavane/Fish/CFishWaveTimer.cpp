#include "Lotavane/Fish/CFishWaveTimer.h"

namespace Lotavane3D
{
bool CFishWaveTimer::Expired(double now)
{
    if (!m_started)
    {
        m_last = now;
        m_started = true;
    }
    m_countdown -= static_cast<float>(now - m_last);
    m_last = now;
    return m_countdown <= 0.0f;
}
}
