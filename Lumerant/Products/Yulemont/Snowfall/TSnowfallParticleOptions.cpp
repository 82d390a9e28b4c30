#include "Yulemont/Snowfall/TSnowfallParticleOptions.h"

namespace Yulemont3D
{
void TSnowfallParticleOptions::AddParametersToTuningControl(const std::string& prefix, TuningControl* tuning)
{
    SetTuningControl(tuning);
    const struct
    {
        const char* suffix;
        float value;
    } defaults[] = {
        {".ParticleLifeTimeFrom", 10.0f},         {".ParticleLifeTimeTo", 15.0f},
        {".ParticleStartTransparenceTime", 3.0f}, {".ParticleEndTransparenceTime", 3.0f},
        {".ParticleMaxTransparence", 1.0f},       {".AirDragCoefficient", 0.0f},
        {".ParticleAppearTimeFrom", 0.01f},       {".ParticleAppearTimeTo", 0.05f},
        {".ParticleStartSizeFrom", 10.0f},        {".ParticleStartSizeTo", 50.0f},
        {".ParticleSizeSpeedFrom", 0.0f},         {".ParticleSizeSpeedTo", 0.0f},
        {".ParticleStartAngleFrom", 0.0f},        {".ParticleStartAngleTo", 6.2831855f},
        {".ParticleAngleSpeedFrom", 1.0f},        {".ParticleAngleSpeedTo", 2.0f},
        {".ParticleMoveSpeedFrom", 100.0f},       {".ParticleMoveSpeedTo", 200.0f},
        {".ParticleNoiseMoveStrength_x", 50.0f},  {".ParticleNoiseMoveStrength_y", 0.0f},
        {".ParticleNoiseMoveStrength_z", 50.0f},  {".ParticleNoiseMoveFrequency", 0.3f},
        {".ParticleNoiseMoveScale", 0.0f},        {".WindowWidth", 5000.0f},
        {".Gravity", -9.8f},
    };
    for (const auto& entry : defaults)
        GetParameter(prefix + entry.suffix, entry.value);
    TParticleOptions::AddParametersToTuningControl(prefix, tuning);
    AddParameterLink(prefix + ".Gravity", [this](float value) { gravity = value; });
}
}
