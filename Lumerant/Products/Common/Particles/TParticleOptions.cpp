#include "Common/Particles/TParticleOptions.h"

void TParticleOptions::AddParametersToTuningControl(const std::string& prefix, TuningControl* tuning)
{
    SetTuningControl(tuning);
    const struct
    {
        const char* suffix;
        float* value;
    } links[] = {
        {".ParticleLifeTimeFrom", &lifeTimeFrom},
        {".ParticleLifeTimeTo", &lifeTimeTo},
        {".ParticleStartTransparenceTime", &startTransparenceTime},
        {".ParticleEndTransparenceTime", &endTransparenceTime},
        {".ParticleMaxTransparence", &maxTransparence},
        {".AirDragCoefficient", &airDragCoefficient},
        {".ParticleAppearTimeFrom", &appearTimeFrom},
        {".ParticleAppearTimeTo", &appearTimeTo},
        {".ParticleStartSizeFrom", &startSizeFrom},
        {".ParticleStartSizeTo", &startSizeTo},
        {".ParticleSizeSpeedFrom", &sizeSpeedFrom},
        {".ParticleSizeSpeedTo", &sizeSpeedTo},
        {".ParticleStartAngleFrom", &startAngleFrom},
        {".ParticleStartAngleTo", &startAngleTo},
        {".ParticleAngleSpeedFrom", &angleSpeedFrom},
        {".ParticleAngleSpeedTo", &angleSpeedTo},
        {".ParticleMoveSpeedFrom", &moveSpeedFrom},
        {".ParticleMoveSpeedTo", &moveSpeedTo},
        {".ParticleNoiseMoveStrength_x", &noiseMoveStrength.x},
        {".ParticleNoiseMoveStrength_y", &noiseMoveStrength.y},
        {".ParticleNoiseMoveStrength_z", &noiseMoveStrength.z},
        {".ParticleNoiseMoveFrequency", &noiseMoveFrequency},
        {".ParticleNoiseMoveScale", &noiseMoveScale},
        {".WindowWidth", &windowWidth},
    };
    for (const auto& link : links)
    {
        if (!windowWidthTuned && link.value == &windowWidth)
            continue;
        float* value = link.value;
        AddParameterLink(prefix + link.suffix, [value](float linked) { *value = linked; });
    }
}
