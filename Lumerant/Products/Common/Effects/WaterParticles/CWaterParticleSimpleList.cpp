#include "Common/Effects/WaterParticles/CWaterParticleSimpleList.h"

#include "Common/Effects/WaterParticles/CWaterParticleRenderer.h"

#include <Common/WaterParticles/CWaterParticleEmitter.h>
#include <Common/WaterParticles/TWaterParticleOptions.h>

#include <algorithm>

CWaterParticleSimpleList::CWaterParticleSimpleList(CWaterParticleEmitter* emitter, TWaterParticleOptions* options,
                                                   CWaterParticleRenderer* renderer)
    : m_Emitter(emitter)
    , m_Options(options)
    , m_Renderer(renderer)
{
}

void CWaterParticleSimpleList::Update(float dt)
{
    ParticleQuads::StepParticleList(m_Particles, m_Emitter->EmissionCount(dt), dt, [this](TWaterParticle& drop) {
        TWaterParticleStart start;
        m_Emitter->Emit(start);
        drop.Init(start, m_Options);
    });
}

void CWaterParticleSimpleList::Render(Ogre::HardwareVertexBuffer& buffer)
{
    const ParticleAtlasLayout& atlas = m_Renderer->atlas;
    if (atlas.across != m_TableAcross || atlas.down != m_TableDown)
    {
        m_Table = ParticleQuads::BuildAtlasTable(atlas.across, atlas.down);
        m_TableAcross = atlas.across;
        m_TableDown = atlas.down;
    }
    // Drops born under an earlier, larger layout use the last cell.
    const size_t last = m_Table.size() - 1;
    ParticleQuads::FillVertexBuffer(m_Particles, buffer, m_Table, [this, last](const TWaterParticle& drop) {
        return std::min<size_t>(m_TableDown * drop.atlasColumn + drop.atlasRow, last);
    });
}
