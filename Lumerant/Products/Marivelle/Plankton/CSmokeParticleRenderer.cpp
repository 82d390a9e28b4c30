#include "Marivelle/Plankton/CSmokeParticleRenderer.h"

#include <EngineLog.h>
#include <MaterialCloning.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreException.h>
#include <OgreGpuProgramParams.h>
#include <OgreMaterial.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

namespace Marivelle3D
{
namespace
{
const char* const kTemplate = "PlanktonParticle";

Ogre::Pass* SmokeParticleRendererFirstPass(const Ogre::Entity* entity)
{
    return entity->getSubEntity(0)->getMaterial()->getTechniques().at(0)->getPasses().at(0);
}
}

CSmokeParticleRenderer::~CSmokeParticleRenderer()
{
    DestroyGeometry();
    if (!m_MaterialName.empty())
        Ogre::MaterialManager::getSingleton().remove(m_MaterialName, Ogre::RGN_DEFAULT);
}

bool CSmokeParticleRenderer::Build()
{
    const std::string material = FormatString("Particle%d", NextUniqueNameNumber());
    if (!sceneManager || !CloneMaterial(kTemplate, material, Ogre::RGN_DEFAULT))
    {
        LogEngineMessage(FormatString("%s: no material %s or no scene.", "Marivelle3D::CSmokeParticleRenderer::Build",
                                      kTemplate));
        return false;
    }
    m_MaterialName = material;
    CreateGeometry(sceneManager, material);
    SetHideDistance();
    return GetEntity() != nullptr;
}

void CSmokeParticleRenderer::Draw()
{
    if (GetRenderList().empty() || failed)
        return;
    if (!GetEntity())
        failed = !Build();
    if (failed)
        return;
    FillVertexBuffer();
    SetColourFactor();
    Ogre::Pass* pass = SmokeParticleRendererFirstPass(GetEntity());
    if (pass->getNumTextureUnitStates() > 0)
        pass->getTextureUnitState(0)->setTextureName(textureName);
}

Ogre::GpuProgramParametersSharedPtr CSmokeParticleRenderer::VertexParameters() const
{
    Ogre::Pass* pass = SmokeParticleRendererFirstPass(GetEntity());
    return pass->hasVertexProgram() ? pass->getVertexProgramParameters() : Ogre::GpuProgramParametersSharedPtr();
}

void CSmokeParticleRenderer::SetHideDistance()
{
    if (!GetEntity())
        return;
    if (const Ogre::GpuProgramParametersSharedPtr parameters = VertexParameters())
        parameters->setNamedConstant("HideDistance", Ogre::Vector2(minimumHideDistance, maximumHideDistance));
}

void CSmokeParticleRenderer::SetColourFactor()
{
    if (!GetEntity())
        return;
    if (const Ogre::GpuProgramParametersSharedPtr parameters = VertexParameters())
        parameters->setNamedConstant("colourFactor", colourFactor);
}

void CSmokeParticleRenderer::SetColourFactor(const Ogre::Vector3& rgb)
{
    colourFactor = Ogre::ColourValue(rgb.x, rgb.y, rgb.z, 1.0f);
    SetColourFactor();
}
}
