#pragma once

#include "Common/Particles/ParticleQuads.h"
#include "Common/Effects/WaterParticles/CWaterParticleCollection.h"
#include "Common/Effects/WaterParticles/TWaterParticle.h"

#include <cstdint>
#include <vector>

class CWaterParticleEmitter;
class CWaterParticleRenderer;
class TWaterParticleOptions;

// Drops in one vector that only grows: dead ones are reborn in place first.
class CWaterParticleSimpleList : public CWaterParticleCollection
{
public:
    CWaterParticleSimpleList(CWaterParticleEmitter* emitter, TWaterParticleOptions* options,
                             CWaterParticleRenderer* renderer);

    void Update(float dt) override;
    // Up to the buffer's room (2,000 drops), with the renderer's atlas layout.
    void Render(Ogre::HardwareVertexBuffer& buffer) override;
    Ogre::AxisAlignedBox Reach(float sizeScale, float margin) const override
    {
        return ParticleQuads::Reach(m_Particles, sizeScale, margin);
    }
    size_t Size() const override { return m_Particles.size(); }

    std::vector<TWaterParticle>& GetParticles() { return m_Particles; }
    const std::vector<ParticleQuads::AtlasCell>& GetAtlasTable() const { return m_Table; }

private:
    CWaterParticleEmitter* m_Emitter;
    TWaterParticleOptions* m_Options;
    CWaterParticleRenderer* m_Renderer;
    std::vector<TWaterParticle> m_Particles;
    // The layout the table was built for.
    uint64_t m_TableAcross = 0;
    uint64_t m_TableDown = 0;
    std::vector<ParticleQuads::AtlasCell> m_Table;
};
