#include "Cottage/Snowfall/TSnowfallParticleOptions.h"

namespace Cottage3D
{
void TSnowfallParticleOptions::AddParametersToTuningControl(const std::string& prefix, TuningControl* tuning)
{
    SetTuningControl(tuning);
    GetParameter(prefix + ".AirDragCoefficient", 0.0f);
    GetParameter(prefix + ".NumParticlePerSecond", 100.0f);
    GetParameter(prefix + ".ParticleAppearTimeTo", 0.05f);
    GetParameter(prefix + ".ParticleSizeSpeedFrom", 0.0f);
    GetParameter(prefix + ".ParticleSizeSpeedTo", 0.0f);
    GetParameter(prefix + ".ParticleNoiseMoveScale", 0.0f);
    LinkSharedParameters(prefix, tuning);
    AddParameterLink(prefix + ".AirDragCoefficient", [this](float value) { airDragCoefficient = value; });
    AddParameterLink(prefix + ".NumParticlePerSecond",
                     [this](float value) { particlesPerSecond = static_cast<int32_t>(value / rateDivisor); });
    LinkRange(prefix + ".ParticleSizeSpeedFrom", prefix + ".ParticleSizeSpeedTo", sizeSpeedFrom, sizeSpeedTo);
    AddParameterLink(prefix + ".ParticleNoiseMoveScale", [this](float value) { noiseMoveScale = value; });
}
}
