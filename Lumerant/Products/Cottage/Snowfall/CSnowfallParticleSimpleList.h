#pragma once

#include "Cottage/Snowfall/TSnowfallParticle.h"

#include "Common/Effects/Snowfall/CSnowfallParticleCollection.h"

#include <vector>

namespace Cottage3D
{
class CSnowfallParticleEmitter;
class TSnowfallParticleOptions;

// The cottage flakes in one vector that only grows, up to one slot per quad
// of the mesh: dead slots are reborn in place first, and new flakes beyond
// the last slot are dropped.
class CSnowfallParticleSimpleList : public Snow::CSnowfallParticleCollection
{
public:
    static constexpr size_t kMaxSlots = 30000;

    CSnowfallParticleSimpleList(CSnowfallParticleEmitter* emitter, TSnowfallParticleOptions* options);

    void Update(float dt) override;
    // The quads of the live flakes that may show to the snowfall camera
    // (FlakeSight: not those wholly behind it; all without a camera) in slot
    // order from the buffer's start; returns their count. Dead slots take no
    // quad, and nothing past is written.
    size_t Render(Ogre::HardwareVertexBuffer& buffer) override;
    size_t Size() const override { return m_Particles.size(); }

    const std::vector<TSnowfallParticle>& GetParticles() const { return m_Particles; }
    std::vector<TSnowfallParticle>& GetParticles() { return m_Particles; }

private:
    CSnowfallParticleEmitter* m_Emitter;
    TSnowfallParticleOptions* m_Options;
    std::vector<TSnowfallParticle> m_Particles;
};
}
