#include "Yulemont/Snowfall/CSnowfallParticleRenderer.h"

#include "Yulemont/Snowfall/TSnowfallParticle.h"

#include "Common/Particles/ParticleQuads.h"

#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <algorithm>

namespace Yulemont3D
{
namespace
{
const char* const kMaterial = "SnowfallParticle";
}

void CSnowfallParticleRenderer::AddParametersToTuningControl(const std::string& prefix, TuningControl* tuning)
{
    SetTuningControl(tuning);
    atlas.Link(*this, prefix);
    tint.Link(*this, prefix);
}

void CSnowfallParticleRenderer::SetTexture(const Ogre::TexturePtr& flakes)
{
    texture = flakes;
    PutTexture();
}

void CSnowfallParticleRenderer::PutTexture() const
{
    if (!material || !texture)
        return;
    Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
    if (pass->getNumTextureUnitStates() > 0)
        pass->getTextureUnitState(0)->setTexture(texture);
}

void CSnowfallParticleRenderer::Render(const std::vector<TSnowfallParticle>& particles)
{
    if (!material)
    {
        material = Ogre::MaterialManager::getSingleton().getByName(kMaterial, Ogre::RGN_AUTODETECT);
        if (!material)
            return;
        material->load();
        PutTexture();
    }
    if (!sceneManager)
        return;
    const Ogre::HardwareVertexBufferSharedPtr buffer = m_Geometry.Prepare(sceneManager, "Snowfall", kQuads, kMaterial);
    if (!buffer)
        return;
    // The flakes' atlas is read as 2 x 2: larger layouts share its cells.
    static const std::vector<ParticleQuads::AtlasCell> table = ParticleQuads::BuildAtlasTable(2, 2);
    ParticleQuads::FillVertexBuffer(particles, *buffer, table, [](const TSnowfallParticle& particle) {
        return std::min<uint64_t>(particle.atlasRow, 1) + 2 * std::min<uint64_t>(particle.atlasColumn, 1);
    });
    Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
    if (pass->hasVertexProgram())
        tint.Apply(pass->getVertexProgramParameters());
}
}
