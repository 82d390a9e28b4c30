#include "Lotavane/Waterfall/TParticleOptions.h"

#include <TuningControl.h>

namespace Lotavane3D
{
void TParticleOptions::ReadFromTuningControl(const std::string& prefix, TuningControl& tuning)
{
    const struct
    {
        const char* key;
        float* value;
    } fields[] = {
        {".ParticleLifeTimeFrom", &lifeTimeFrom},
        {".ParticleLifeTimeTo", &lifeTimeTo},
        {".ParticleStartTransparenceTime", &startTransparenceTime},
        {".ParticleEndTransparenceTime", &endTransparenceTime},
        {".ParticleMaxTransparence", &maxTransparence},
        {".AirDragCoefficient", &airDragCoefficient},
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
        {".ParticlesPerSecondFrom", &particlesPerSecondFrom},
        {".ParticlesPerSecondTo", &particlesPerSecondTo},
        {".Color.R", &colour.r},
        {".Color.G", &colour.g},
        {".Color.B", &colour.b},
    };
    for (const auto& field : fields)
        *field.value = tuning.GetParameter(prefix + field.key, 0.0f).Value;
    colour.a = 1.0f;
}
}
