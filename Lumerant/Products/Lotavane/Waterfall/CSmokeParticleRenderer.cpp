#include "Lotavane/Waterfall/CSmokeParticleRenderer.h"

#include "Lotavane/Waterfall/TParticleOptions.h"

#include <EngineLog.h>
#include <MaterialCloning.h>
#include <SetNamedConstantIfExists.h>
#include <util.h>

#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>

namespace Lotavane3D
{
CSmokeParticleRenderer::~CSmokeParticleRenderer()
{
    m_quads.DestroyGeometry();
    RemoveMaterial();
}

void CSmokeParticleRenderer::RemoveMaterial()
{
    if (m_materialName.empty())
        return;
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    if (Ogre::MaterialPtr material = materials.getByName(m_materialName, Ogre::RGN_AUTODETECT))
    {
        material->unload();
        materials.remove(material);
    }
    m_materialName.clear();
}

bool CSmokeParticleRenderer::Init()
{
    try
    {
        RemoveMaterial();
        m_materialName = MakeUniqueName("Particle");
        CloneMaterialDefaultGroup("Particle", m_materialName);
        m_quads.CreateGeometry(sceneManager, m_materialName);
        return m_quads.FillIndexBuffer();
    }
    catch (const Ogre::Exception& error)
    {
        LogEngineMessage("CSmokeParticleRenderer::Init: " + error.getDescription());
        m_quads.DestroyGeometry();
        return false;
    }
}

void CSmokeParticleRenderer::FillVertices()
{
    m_quads.FillVertexBuffer();
    Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(m_materialName);
    if (!material || material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
        return;
    Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
    if (pass->getNumTextureUnitStates() > 0 && pass->getTextureUnitState(0)->getTextureName() != textureName)
        pass->getTextureUnitState(0)->setTextureName(textureName);
    if (options && pass->hasFragmentProgram())
        SetNamedConstantIfExists(pass->getFragmentProgramParameters(), "particleColour", options->colour);
}
}
