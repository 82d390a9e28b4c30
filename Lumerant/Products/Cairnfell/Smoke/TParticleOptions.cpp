#include "Cairnfell/Smoke/TParticleOptions.h"

namespace Cairnfell3D::Smoke
{
void TParticleOptions::AddParametersToTuningControl(const std::string& prefix, TuningControl* tuning)
{
    SetTuningControl(tuning);
    const struct
    {
        const char* suffix;
        float value;
    } defaults[] = {
        {".ParticleLifeTimeFrom", 2.0f},          {".ParticleLifeTimeTo", 2.0f},
        {".ParticleStartTransparenceTime", 0.5f}, {".ParticleEndTransparenceTime", 0.5f},
        {".ParticleMaxTransparence", 1.0f},       {".AirDragCoefficient", 0.3f},
        {".ParticleAppearTimeFrom", 0.01f},       {".ParticleAppearTimeTo", 0.02f},
        {".ParticleStartSizeFrom", 0.5f},         {".ParticleStartSizeTo", 1.0f},
        {".ParticleSizeAcceleration", 0.0f},      {".ParticleSizeSpeedFrom", 0.0f},
        {".ParticleSizeSpeedTo", 0.5f},           {".ParticleStartAngleFrom", 0.0f},
        {".ParticleStartAngleTo", 6.2831855f},    {".ParticleAngleSpeedFrom", -2.0f},
        {".ParticleAngleSpeedTo", 2.0f},          {".ParticleAngleAcceleration", 0.0f},
        {".ParticleMoveSpeedFrom", 2.0f},         {".ParticleMoveSpeedTo", 5.0f},
        {".ParticleNoiseMoveStrength_x", 0.0f},   {".ParticleNoiseMoveStrength_y", 0.0f},
        {".ParticleNoiseMoveStrength_z", 0.0f},   {".ParticleNoiseMoveFrequency", 0.0f},
        {".ParticleNoiseMoveScale", 0.0f},        {".ParticleWindDirectionX", 0.0f},
        {".ParticleWindDirectionY", 0.0f},        {".ParticleWindDirectionZ", 0.0f},
        {".ParticleWindSpeed", 0.0f},             {".ParticleAcceleration", 0.0f},
    };
    for (const auto& entry : defaults)
        GetParameter(prefix + entry.suffix, entry.value);

    ::TParticleOptions::AddParametersToTuningControl(prefix, tuning);
    AddParameterLink(prefix + ".ParticleSizeAcceleration", [this](float value) { sizeAcceleration = value; });
    AddParameterLink(prefix + ".ParticleAngleAcceleration", [this](float value) { angleAcceleration = value; });
    AddParameterLink(prefix + ".ParticleWindDirectionX", prefix + ".ParticleWindDirectionY",
                     prefix + ".ParticleWindDirectionZ",
                     [this](float x, float y, float z) { windDirection = Ogre::Vector3(x, y, z); });
    AddParameterLink(prefix + ".ParticleWindSpeed", [this](float value) { windSpeed = value; });
    AddParameterLink(prefix + ".ParticleAcceleration", [this](float value) { acceleration = value; });
}
}
