#pragma once

#include "Common/Particles/CObjectParticleEmitter.h"

#include <LocalClock.h>

namespace Vantscroft3D
{
struct CSmokeParticle;

// Births the smoke puffs on the disc around a chimney's node, as the shared
// emitter does, and shades each one grey by noise of the emitter's own clock
// and the puff's start velocity.
class CObjectParticleEmitter : public ::CObjectParticleEmitter
{
public:
    void Emit(CSmokeParticle& particle);

private:
    LocalClock m_Clock;
};
}
