#include "Common/Particles/TListParticleOptions.h"

void TListParticleOptions::LinkSharedParameters(const std::string& prefix, TuningControl* tuning)
{
    SetTuningControl(tuning);
    const struct
    {
        const char* suffix;
        float value;
    } defaults[] = {
        {".ParticleLifeTimeFrom", 10.0f},          {".ParticleLifeTimeTo", 15.0f},
        {".ParticleStartTransparenceTime", 3.0f},  {".ParticleEndTransparenceTime", 3.0f},
        {".ParticleMaxTransparence", 1.0f},        {".ParticleStartSizeFrom", 10.0f},
        {".ParticleStartSizeTo", 50.0f},           {".ParticleStartAngleFrom", 0.0f},
        {".ParticleStartAngleTo", 6.2831855f},     {".ParticleAngleSpeedFrom", 1.0f},
        {".ParticleAngleSpeedTo", 2.0f},           {".ParticleMoveSpeedFrom", 100.0f},
        {".ParticleMoveSpeedTo", 200.0f},          {".ParticleNoiseMoveStrength_x", 50.0f},
        {".ParticleNoiseMoveStrength_y", 0.0f},    {".ParticleNoiseMoveStrength_z", 50.0f},
        {".ParticleNoiseMoveFrequency", 0.3f},     {".WindowWidth", 5000.0f},
    };
    for (const auto& entry : defaults)
        GetParameter(prefix + entry.suffix, entry.value);

    AddParameterLink(prefix + ".ParticleLifeTimeFrom", prefix + ".ParticleLifeTimeTo", [this](float from, float to) {
        lifeTimeFrom = from;
        lifeTimeTo = to;
    });
    AddParameterLink(prefix + ".ParticleStartTransparenceTime", prefix + ".ParticleEndTransparenceTime",
                     [this](float start, float end) {
                         startTransparenceTime = start;
                         endTransparenceTime = end;
                     });
    AddParameterLink(prefix + ".ParticleMaxTransparence", [this](float value) { maxTransparence = value; });
    AddParameterLink(prefix + ".ParticleStartSizeFrom", prefix + ".ParticleStartSizeTo", [this](float from, float to) {
        startSizeFrom = from;
        startSizeTo = to;
    });
    AddParameterLink(prefix + ".ParticleStartAngleFrom", prefix + ".ParticleStartAngleTo",
                     [this](float from, float to) {
                         startAngleFrom = from;
                         startAngleTo = to;
                     });
    AddParameterLink(prefix + ".ParticleAngleSpeedFrom", prefix + ".ParticleAngleSpeedTo",
                     [this](float from, float to) {
                         angleSpeedFrom = from;
                         angleSpeedTo = to;
                     });
    AddParameterLink(prefix + ".ParticleMoveSpeedFrom", prefix + ".ParticleMoveSpeedTo", [this](float from, float to) {
        moveSpeedFrom = from;
        moveSpeedTo = to;
    });
    const std::string strength = prefix + ".ParticleNoiseMoveStrength_";
    AddParameterLink(strength + "x", strength + "y", strength + "z",
                     [this](float x, float y, float z) { noiseMoveStrength = Ogre::Vector3(x, y, z); });
    AddParameterLink(prefix + ".ParticleNoiseMoveFrequency", [this](float value) { noiseMoveFrequency = value; });
    AddParameterLink(prefix + ".WindowWidth", [this](float value) { windowWidth = value; });
}

float ParticleFadeTransparency(float age, float fadeIn, float fadeOut, float lifetime)
{
    if (age < fadeIn)
        return age / fadeIn;
    if (age > lifetime - fadeOut)
        return (lifetime - age) / fadeOut;
    return 1.0f;
}
