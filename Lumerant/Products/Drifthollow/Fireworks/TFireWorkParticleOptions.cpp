#include "Drifthollow/Fireworks/TFireWorkParticleOptions.h"

void Drifthollow3D::TFireWorkParticleOptions::AddParametersToTuningControl(const std::string& prefix,
                                                                          TuningControl* tuning)
{
    SetTuningControl(tuning);
    const struct
    {
        const char* key;
        float TFireWorkParticleOptions::*field;
    } links[] = {
        {".ParticleLifeTimeFrom", &TFireWorkParticleOptions::ParticleLifeTimeFrom},
        {".ParticleLifeTimeTo", &TFireWorkParticleOptions::ParticleLifeTimeTo},
        {".ParticleStartTransparenceTime", &TFireWorkParticleOptions::ParticleStartTransparenceTime},
        {".ParticleEndTransparenceTime", &TFireWorkParticleOptions::ParticleEndTransparenceTime},
        {".ParticleMaxTransparence", &TFireWorkParticleOptions::ParticleMaxTransparence},
        {".AirDragCoefficient", &TFireWorkParticleOptions::AirDragCoefficient},
        {".ParticleStartSizeFrom", &TFireWorkParticleOptions::ParticleStartSizeFrom},
        {".ParticleStartSizeTo", &TFireWorkParticleOptions::ParticleStartSizeTo},
        {".ParticleSizeSpeedFrom", &TFireWorkParticleOptions::ParticleSizeSpeedFrom},
        {".ParticleSizeSpeedTo", &TFireWorkParticleOptions::ParticleSizeSpeedTo},
        {".ParticleStartAngleFrom", &TFireWorkParticleOptions::ParticleStartAngleFrom},
        {".ParticleStartAngleTo", &TFireWorkParticleOptions::ParticleStartAngleTo},
        {".ParticleMoveSpeedFrom", &TFireWorkParticleOptions::ParticleMoveSpeedFrom},
        {".ParticleMoveSpeedTo", &TFireWorkParticleOptions::ParticleMoveSpeedTo},
        {".GravitationFractor", &TFireWorkParticleOptions::GravitationFractor},
    };
    for (const auto& link : links)
    {
        float TFireWorkParticleOptions::*field = link.field;
        AddParameterLink(prefix + link.key, [this, field](float value) { this->*field = value; });
    }
}
