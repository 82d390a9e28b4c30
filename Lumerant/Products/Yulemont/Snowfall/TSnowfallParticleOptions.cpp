#include "Yulemont/Snowfall/TSnowfallParticleOptions.h"

namespace Yulemont3D
{
void TSnowfallParticleOptions::AddParametersToTuningControl(const std::string& prefix, TuningControl* tuning)
{
    SetTuningControl(tuning);
    CreateSharedParameters(prefix);
    const struct
    {
        const char* suffix;
        float value;
    } defaults[] = {
        {".AirDragCoefficient", 0.0f},   {".ParticleAppearTimeFrom", 0.01f}, {".ParticleAppearTimeTo", 0.05f},
        {".ParticleSizeSpeedFrom", 0.0f}, {".ParticleSizeSpeedTo", 0.0f},    {".ParticleNoiseMoveScale", 0.0f},
        {".Gravity", -9.8f},
    };
    for (const auto& entry : defaults)
        GetParameter(prefix + entry.suffix, entry.value);
    TParticleOptions::AddParametersToTuningControl(prefix, tuning);
    AddParameterLink(prefix + ".Gravity", [this](float value) { gravity = value; });
}
}
