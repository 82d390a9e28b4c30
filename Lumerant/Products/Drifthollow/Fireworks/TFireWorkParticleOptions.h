#pragma once

#include <CTuningControlListener.h>

#include <string>

namespace Drifthollow3D
{
// The settings of one firework particle system (a rocket trail or an
// explosion): life, fade, drag, size, growth and speed ranges and the weight
// of gravity. The defaults stand until the options are linked; from then on
// every field follows its tuning value (0 where the values file lacks it).
struct TFireWorkParticleOptions : CTuningControlListener
{
    // Binds the tree and links prefix + ".ParticleLifeTimeFrom" ...
    // ".GravitationFractor", each link firing at once.
    void AddParametersToTuningControl(const std::string& prefix, TuningControl* tuning);

    float ParticleLifeTimeFrom = 2.0f;
    float ParticleLifeTimeTo = 2.0f;
    float ParticleStartTransparenceTime = 0.5f;
    float ParticleEndTransparenceTime = 0.5f;
    float ParticleMaxTransparence = 1.0f;
    float AirDragCoefficient = 0.3f;
    float ParticleStartSizeFrom = 0.5f;
    float ParticleStartSizeTo = 1.0f;
    float ParticleSizeSpeedFrom = 0.0f;
    float ParticleSizeSpeedTo = 0.5f;
    // Linked, but the sparks are drawn unturned.
    float ParticleStartAngleFrom = 0.0f;
    float ParticleStartAngleTo = 6.2831855f;
    float ParticleMoveSpeedFrom = 2.0f;
    float ParticleMoveSpeedTo = 5.0f;
    float GravitationFractor = 0.0f;
};
}
