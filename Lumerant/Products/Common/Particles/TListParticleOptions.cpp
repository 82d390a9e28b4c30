#include "Common/Particles/TListParticleOptions.h"

void TListParticleOptions::CreateSharedParameters(const std::string& prefix)
{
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
}

void TListParticleOptions::LinkSharedParameters(const std::string& prefix, TuningControl* tuning)
{
    SetTuningControl(tuning);
    CreateSharedParameters(prefix);

    LinkRange(prefix + ".ParticleLifeTimeFrom", prefix + ".ParticleLifeTimeTo", lifeTimeFrom, lifeTimeTo);
    LinkRange(prefix + ".ParticleStartTransparenceTime", prefix + ".ParticleEndTransparenceTime",
              startTransparenceTime, endTransparenceTime);
    AddParameterLink(prefix + ".ParticleMaxTransparence", [this](float value) { maxTransparence = value; });
    LinkRange(prefix + ".ParticleStartSizeFrom", prefix + ".ParticleStartSizeTo", startSizeFrom, startSizeTo);
    LinkRange(prefix + ".ParticleStartAngleFrom", prefix + ".ParticleStartAngleTo", startAngleFrom, startAngleTo);
    LinkRange(prefix + ".ParticleAngleSpeedFrom", prefix + ".ParticleAngleSpeedTo", angleSpeedFrom, angleSpeedTo);
    LinkRange(prefix + ".ParticleMoveSpeedFrom", prefix + ".ParticleMoveSpeedTo", moveSpeedFrom, moveSpeedTo);
    const std::string strength = prefix + ".ParticleNoiseMoveStrength_";
    AddParameterLink(strength + "x", strength + "y", strength + "z",
                     [this](float x, float y, float z) { noiseMoveStrength = Ogre::Vector3(x, y, z); });
    AddParameterLink(prefix + ".ParticleNoiseMoveFrequency", [this](float value) { noiseMoveFrequency = value; });
    AddParameterLink(prefix + ".WindowWidth", [this](float value) { windowWidth = value; });
}

void TListParticleOptions::LinkRange(const std::string& fromName, const std::string& toName, float& from, float& to)
{
    AddParameterLink(fromName, toName, [&from, &to](float low, float high) {
        from = low;
        to = high;
    });
}
