#include "Nightharrow/Interactions/AmbientModifier.h"

#include <algorithm>

namespace Nightharrow3D
{
AmbientModifier::AmbientModifier()
{
    m_Ignition.Restart(0.0f, 0.0f);
}

void AmbientModifier::AddToTuning(TuningControl* tuning, const std::string& prefix)
{
    SetTuningControl(tuning);
    GetParameter(prefix + ".MinAmbient", m_MinAmbient);
    AddParameterLink(prefix + ".MinAmbient", [this](float ambient) { m_MinAmbient = ambient; });
    GetParameter(prefix + ".IgnitionDelay", m_IgnitionDelay);
    GetParameter(prefix + ".IgnitionDuration", m_IgnitionDuration);
    AddParameterLink(prefix + ".IgnitionDelay", prefix + ".IgnitionDuration", [this](float delay, float duration) {
        m_IgnitionDelay = delay;
        m_IgnitionDuration = duration;
    });
}

void AmbientModifier::Extinguish()
{
    ApplyAmbient(0.0f);
    m_Ignition.Restart(0.0f, 0.0f);
}

float AmbientModifier::FadeTime() const
{
    return std::max(m_IgnitionDuration, kShortestFade);
}

void AmbientModifier::Ignite()
{
    m_Ignition.Restart(-(m_IgnitionDelay / FadeTime()), 1.0f / FadeTime());
}

void AmbientModifier::FadeOut()
{
    m_Ignition.Restart(std::min(ReadIgnition(), 1.0f), -1.0f / FadeTime());
}

float AmbientModifier::ReadIgnition()
{
    m_Ignition.Advance();
    return m_Ignition.elapsed;
}
}
