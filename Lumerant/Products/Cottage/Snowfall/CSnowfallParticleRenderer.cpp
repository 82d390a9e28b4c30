#include "Cottage/Snowfall/CSnowfallParticleRenderer.h"

#include "Cottage/Snowfall/CSnowfallParticleSimpleList.h"

#include <EngineLookups.h>

#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTextureUnitState.h>

#include <algorithm>

namespace Cottage3D
{
namespace
{
const char* const kMaterialName = "SnowfallParticle";
constexpr uint64_t kAtlasSide = 2;
}

void CSnowfallParticleRenderer::AddParametersToTuningControl(const std::string& prefix, TuningControl* tuning)
{
    SetTuningControl(tuning);
    atlas.Link(*this, prefix);
}

void CSnowfallParticleRenderer::SetTexture(const Ogre::TexturePtr& flakeTexture)
{
    texture = flakeTexture;
    if (!material || !material->isLoaded() || !texture)
        return;
    Ogre::Pass* pass = FindFirstPass(material);
    if (pass && pass->getNumTextureUnitStates() > 0)
        pass->getTextureUnitState(0)->setTexture(texture);
}

void CSnowfallParticleRenderer::InitMaterial()
{
    material = Ogre::MaterialManager::getSingleton().getByName(kMaterialName, Ogre::RGN_AUTODETECT);
    if (!material)
        return;
    material->load();
    SetTexture(texture);
}

ParticleAtlasLayout CSnowfallParticleRenderer::AtlasChoices() const
{
    return ParticleAtlasLayout{std::min(atlas.across, kAtlasSide), std::min(atlas.down, kAtlasSide), atlas.used};
}

void CSnowfallParticleRenderer::Render()
{
    if (!collection || !sceneManager)
        return;
    if (!m_Geometry.Exists() && (!material || !material->isLoaded()))
        InitMaterial();
    const Ogre::HardwareVertexBufferSharedPtr buffer = m_Geometry.Prepare(sceneManager, "Snowfall", kQuads, kMaterialName);
    if (!buffer)
        return;
    // Only the live flakes' quads are written: the mesh draws those.
    m_Geometry.SetDrawnQuads(collection->Render(*buffer));
}
}
