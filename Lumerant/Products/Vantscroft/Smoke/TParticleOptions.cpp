#include "Vantscroft/Smoke/TParticleOptions.h"

namespace Vantscroft3D
{
void TParticleOptions::AddParametersToTuningControl(const std::string& prefix, TuningControl* tuning)
{
    ::TParticleOptions::AddParametersToTuningControl(prefix, tuning);
    AddParameterLink(prefix + ".ParticleWindDirectionX", [this](float value) { windDirection.x = value; });
    AddParameterLink(prefix + ".ParticleWindDirectionY", [this](float value) { windDirection.y = value; });
    AddParameterLink(prefix + ".ParticleWindDirectionZ", [this](float value) { windDirection.z = value; });
    AddParameterLink(prefix + ".ParticleWindSpeed", [this](float value) { windSpeed = value; });
    AddParameterLink(prefix + ".ParticleAcceleration", [this](float value) { acceleration = value; });
}
}
