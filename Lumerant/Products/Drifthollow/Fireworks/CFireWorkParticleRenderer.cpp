#include "Drifthollow/Fireworks/CFireWorkParticleRenderer.h"

#include "Drifthollow/Fireworks/CFireWorkParticle.h"

#include <MaterialCloning.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>

namespace
{
const char* const kBaseMaterial = "Snow";

void ApplyTexture(const Ogre::MaterialPtr& material, const Ogre::TexturePtr& texture)
{
    if (!material || !texture || material->getNumTechniques() == 0)
        return;
    Ogre::Technique* technique = material->getTechnique(0);
    if (technique->getNumPasses() == 0 || technique->getPass(0)->getNumTextureUnitStates() == 0)
        return;
    technique->getPass(0)->getTextureUnitState(0)->setTexture(texture);
}
}

void CFireWorkParticleRenderer::AddParticle(CFireWorkParticle* particle)
{
    if (m_Quads.GetRenderList().size() < kMaxParticles)
        m_Quads.Add(particle);
}

void CFireWorkParticleRenderer::SetTexture(const Ogre::TexturePtr& texture)
{
    m_Texture = texture;
    ApplyTexture(m_Material, m_Texture);
}

void CFireWorkParticleRenderer::CreateGeometry()
{
    DestroyGeometry();
    if (!sceneManager)
        return;
    const std::string name = FormatString("Fireworks%i", NextUniqueNameNumber());
    if (CloneMaterial(kBaseMaterial, name, "General"))
        m_Material = Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_AUTODETECT);
    ApplyTexture(m_Material, m_Texture);
    m_Quads.CreateGeometry(sceneManager, m_Material ? name : std::string("BaseWhiteNoLighting"), kMaxParticles,
                           kRenderQueue);
    if (Ogre::Entity* entity = m_Quads.GetEntity())
        entity->setVisibilityFlags(1);
}

void CFireWorkParticleRenderer::DestroyGeometry()
{
    m_Quads.DestroyGeometry();
    if (m_Material)
        Ogre::MaterialManager::getSingleton().remove(m_Material);
    m_Material.reset();
}
