#include "Common/WaterParticles/TWaterParticleOptions.h"

void TWaterParticleOptions::AddParametersToTuningControl(const std::string& prefix, TuningControl* tuning)
{
    SetTuningControl(tuning);
    GetParameter(prefix + ".AirDragCoefficient", 0.0f);
    GetParameter(prefix + ".ParticleAppearTimeFrom", 0.01f);
    GetParameter(prefix + ".ParticleAppearTimeTo", 0.05f);
    GetParameter(prefix + ".ParticleSizeSpeedFrom", 0.0f);
    GetParameter(prefix + ".ParticleSizeSpeedTo", 0.0f);
    GetParameter(prefix + ".ParticleNoiseMoveScale", 0.0f);
    GetParameter(prefix + ".Gravity", -9.8f);
    LinkSharedParameters(prefix, tuning);
    AddParameterLink(prefix + ".AirDragCoefficient", [this](float value) { airDragCoefficient = value; });
    AddParameterLink(prefix + ".ParticleAppearTimeFrom", prefix + ".ParticleAppearTimeTo",
                     [this](float from, float to) {
                         appearTimeFrom = from * appearTimeFactor;
                         appearTimeTo = to * appearTimeFactor;
                     });
    LinkRange(prefix + ".ParticleSizeSpeedFrom", prefix + ".ParticleSizeSpeedTo", sizeSpeedFrom, sizeSpeedTo);
    AddParameterLink(prefix + ".ParticleNoiseMoveScale", [this](float value) { noiseMoveScale = value; });
    AddParameterLink(prefix + ".Gravity", [this](float value) { gravity = value; });
}
