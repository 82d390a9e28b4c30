#include "Common/Effects/Steam/CSteamParticleRenderer.h"

#include "Common/Effects/Shared/EffectMaterial.h"
#include "Common/Effects/Steam/CSteamParticleSimpleList.h"

#include <util.h>

#include <OgreMaterialManager.h>
#include <OgreTextureUnitState.h>

namespace Wraithmoor3D
{
namespace
{
const char* const kOwner = "CSteamParticleRenderer";
const char* const kMaterial = "SteamParticle";
constexpr Ogre::uint8 kRenderQueue = 60;
}

CSteamParticleRenderer::~CSteamParticleRenderer()
{
    DestroyGeometry();
}

void CSteamParticleRenderer::SetTexture(const Ogre::TexturePtr& steam)
{
    texture = steam;
    if (!texture || !material)
        return;
    if (Ogre::TextureUnitState* unit = EffectFirstUnit(material, kOwner))
        unit->setTexture(texture);
}

void CSteamParticleRenderer::CreateGeometry()
{
    if (!material)
    {
        material = Ogre::MaterialManager::getSingleton().getByName(kMaterial, Ogre::RGN_AUTODETECT);
        if (!material)
        {
            m_LogOnce(std::string(kOwner) + " error: no material \"" + kMaterial + "\"; the steam is not drawn.");
            return;
        }
        SetTexture(texture);
    }
    if (!sceneManager || m_Geometry.Exists())
        return;
    static const std::vector<ParticleQuadGeometry::Element> layout = {
        {0, Ogre::VET_FLOAT3, Ogre::VES_POSITION, 0},
        {12, Ogre::VET_FLOAT3, Ogre::VES_NORMAL, 0},
        {24, Ogre::VET_UBYTE4_NORM, Ogre::VES_DIFFUSE, 0},
        {28, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 0},
        {36, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 1},
    };
    m_Geometry.Create(sceneManager, MakeUniqueName("SteamParticles"), kQuads, CSteamParticleSimpleList::kVertexSize,
                      layout, material->getName(), kRenderQueue, true);
}

void CSteamParticleRenderer::UpdateShaderParameters()
{
    CreateGeometry();
    if (!material)
        return;
    if (collection && m_Geometry.Exists())
        m_Geometry.SetDrawnQuads(collection->Render(*m_Geometry.GetVertexBuffer()));
    if (const Ogre::GpuProgramParametersSharedPtr parameters = EffectVertexParameters(material))
        colours.Apply(parameters);
}

void CSteamParticleRenderer::DestroyGeometry()
{
    m_Geometry.Destroy();
}

void CSteamParticleRenderer::AddParametersToTuningControl(const std::string& prefix, TuningControl* tuning)
{
    SetTuningControl(tuning);
    atlas.Link(*this, prefix);
    colours.Link(*this, prefix);
}
}
