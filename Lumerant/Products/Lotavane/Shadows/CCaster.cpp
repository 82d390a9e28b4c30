#include "Lotavane/Shadows/CCaster.h"

#include "Lotavane/Pond/PondRenderTextures.h"

#include <EngineLog.h>
#include <GlowVisibilityMask.h>
#include <ManualDraw.h>
#include <SetNamedConstantIfExists.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRenderTexture.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreViewport.h>

#include <cstdio>

namespace Lotavane3D
{
namespace
{
const char* const kShadowTechnique = "Shadow";

Ogre::Pass* ShadowPass(Ogre::SubEntity* sub)
{
    const Ogre::MaterialPtr& material = sub->getMaterial();
    Ogre::Technique* technique = material ? material->getTechnique(kShadowTechnique) : nullptr;
    return technique && technique->getNumPasses() > 0 ? technique->getPass(0) : nullptr;
}
}

CCaster::CCaster(const std::vector<Ogre::Entity*>& entities, std::pair<int, int> sizes, Ogre::Camera* camera,
                 bool isStatic, Ogre::SceneManager* sceneManager, uint32_t mask)
    : m_entities(entities)
    , m_camera(camera)
    , m_mask(mask)
    , m_static(isStatic)
    , m_sceneManager(sceneManager)
{
    const std::string name = MakeUniqueName("CasterTexture");
    for (int size : {sizes.first, sizes.second})
        if (!m_texture)
            m_texture = CreateManualRenderTexture(name, size, size);
    if (!m_texture)
    {
        char message[128];
        std::snprintf(message, sizeof(message), "Error in %s, line %u", "Lumerant/Products/Lotavane/Shadows", 25u);
        LogEngineMessage(message);
        return;
    }
    m_valid = true;
    Ogre::Viewport* viewport =
        AddManualViewport(m_texture->getBuffer()->getRenderTarget(), m_camera, Ogre::ColourValue::White, m_mask);
    viewport->setMaterialScheme(kShadowTechnique);
    PrepareShadowTechniques();
}

CCaster::~CCaster()
{
    if (m_texture)
    {
        m_texture->unload();
        Ogre::TextureManager::getSingleton().remove(m_texture);
    }
    ReleaseGlowVisibilityFlags(m_mask);
}

void CCaster::PrepareShadowTechniques()
{
    Ogre::MaterialPtr silhouette = Ogre::MaterialManager::getSingleton().getByName("KoiShadows", Ogre::RGN_AUTODETECT);
    if (silhouette)
        silhouette->load();
    for (Ogre::Entity* entity : m_entities)
    {
        entity->setVisibilityFlags(entity->getVisibilityFlags() | m_mask);
        for (Ogre::SubEntity* sub : entity->getSubEntities())
        {
            const Ogre::MaterialPtr& material = sub->getMaterial();
            if (!material || !silhouette || silhouette->getNumTechniques() == 0 || material->getTechnique(kShadowTechnique))
                continue;
            Ogre::Technique* technique = material->createTechnique();
            *technique = *silhouette->getTechnique(0);
            technique->setName(kShadowTechnique);
            // The silhouette keeps the picture's alpha.
            Ogre::Pass* own = material->getTechnique(0)->getNumPasses() ? material->getTechnique(0)->getPass(0) : nullptr;
            Ogre::Pass* pass = technique->getNumPasses() ? technique->getPass(0) : nullptr;
            if (own && pass && own->getNumTextureUnitStates() && pass->getNumTextureUnitStates())
                pass->getTextureUnitState(0)->setTextureName(own->getTextureUnitState(0)->getTextureName());
            material->load();
        }
    }
}

bool CCaster::Render()
{
    if (!m_valid)
        return false;
    m_inputs.Begin(m_camera);
    if (!m_static)
    {
        for (const Ogre::Entity* entity : m_entities)
            m_inputs.Add(entity, true);
    }
    if (!m_inputs.Changed() && m_rendered)
        return false;
    Ogre::RenderTarget* target = m_texture->getBuffer()->getRenderTarget();
    const Ogre::Affine3 view = m_camera->getViewMatrix();
    const Ogre::Matrix4 projection = m_camera->getProjectionMatrixWithRSDepth();
    Ogre::Viewport* viewport = target->getViewport(0);
    viewport->clear(Ogre::FBT_COLOUR | Ogre::FBT_DEPTH | Ogre::FBT_STENCIL, Ogre::ColourValue::White, 1.0f, 0);
    for (Ogre::Entity* entity : m_entities)
    {
        if (entity->getNumSubEntities() == 0)
            continue;
        Ogre::SubEntity* sub = entity->getSubEntity(0);
        Ogre::Pass* pass = ShadowPass(sub);
        if (!pass)
            continue;
        entity->_updateAnimation();
        DrawManually(m_sceneManager, sub, pass, viewport, view, projection);
    }
    m_rendered = true;
    return true;
}

void CCaster::SetColour(float r, float g, float b, float a)
{
    m_colour = Ogre::ColourValue(r, g, b, a);
    for (Ogre::Entity* entity : m_entities)
        for (Ogre::SubEntity* sub : entity->getSubEntities())
        {
            Ogre::Pass* pass = ShadowPass(sub);
            if (!pass || pass->getNumTextureUnitStates() == 0)
                continue;
            Ogre::TextureUnitState* unit = pass->getTextureUnitState(0);
            unit->setAlphaOperation(Ogre::LBX_SOURCE1, Ogre::LBS_TEXTURE);
            unit->setColourOperationEx(Ogre::LBX_SOURCE1, Ogre::LBS_MANUAL, Ogre::LBS_CURRENT, m_colour);
            // The silhouette program reads the unit's manual colour here.
            if (pass->hasFragmentProgram())
                SetNamedConstantIfExists(pass->getFragmentProgramParameters(), "casterColour", m_colour);
        }
}
}
