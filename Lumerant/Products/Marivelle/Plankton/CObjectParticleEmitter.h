#pragma once

#include "Common/Particles/CObjectParticleEmitter.h"

namespace Marivelle3D
{
// Births plankton around the emitter node: on a disc of the area radius at a
// random bearing and distance (denser near the centre) and up to the
// window's width times that distance above it, sinking or rising along the
// vertical direction, spread by the dispersion radius. At most the renderer's
// 5000 quads are born in one update, so appear times of 0 end.
class CObjectParticleEmitter : public ::CObjectParticleEmitter
{
public:
    static constexpr int kMaxBirths = 5000;

    // The particles due in dt seconds; none while stopped.
    int EmissionCount(float dt) { return ::CObjectParticleEmitter::EmissionCount(dt, kMaxBirths); }
    // Draws, in this order: bearing, height share, distance, then the size,
    // growth, the two dispersion shares, speed, angle and turn.
    void Emit(TParticle& particle) const;
};
}
