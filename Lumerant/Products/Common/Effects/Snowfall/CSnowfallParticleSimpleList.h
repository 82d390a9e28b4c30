#pragma once

#include "Common/Effects/Snowfall/CSnowfallParticleCollection.h"
#include "Common/Effects/Snowfall/TSnowfallParticle.h"

#include <vector>

namespace Snow
{
class CSnowfallParticleEmitter;
class TSnowfallParticleOptions;

// Flakes in one vector that only grows: dead ones are reborn in place first.
// The fill draws the first live flakes up to the renderer's room; the live
// ones past them keep falling without their drawn state (fade, wrapped
// position), which they take again at the step that draws them.
class CSnowfallParticleSimpleList : public CSnowfallParticleCollection
{
public:

    CSnowfallParticleSimpleList(CSnowfallParticleEmitter* emitter, TSnowfallParticleOptions* options);

    void Update(float dt) override;
    // Up to the buffer's room (30,000 flakes), the atlas cells clamped to the 2 x 2 table.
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
