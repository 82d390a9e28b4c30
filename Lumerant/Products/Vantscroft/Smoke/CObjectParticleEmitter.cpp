#include "Vantscroft/Smoke/CObjectParticleEmitter.h"

#include "Vantscroft/Smoke/CSmokeParticle.h"

#include <PerlinNoise.h>

namespace Vantscroft3D
{
void CObjectParticleEmitter::Emit(CSmokeParticle& particle)
{
    ::CObjectParticleEmitter::Emit(particle);
    m_Clock.Advance();
    const double time = m_Clock.elapsed;
    particle.brightness =
        static_cast<float>(PerlinNoise(time, 0.3 * particle.velocity.x, 0.3 * particle.velocity.y)) * 0.2f + 0.3f;
}
}
