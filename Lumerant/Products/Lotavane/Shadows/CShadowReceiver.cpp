#include "Lotavane/Shadows/CShadowReceiver.h"

#include <SetNamedConstantIfExists.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

namespace Lotavane3D
{
namespace
{
const char* const kShadow = "Shadow";

Ogre::Pass* ShadowReceiverFirstPass(Ogre::SubEntity* sub)
{
    const Ogre::MaterialPtr& material = sub->getMaterial();
    if (!material || material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
        return nullptr;
    return material->getTechnique(0)->getPass(0);
}
}

CShadowReceiver::CShadowReceiver(const std::vector<Ogre::Entity*>& entities, Ogre::Camera* camera)
    : m_entities(entities)
    , m_camera(camera)
{
    for (Ogre::Entity* entity : m_entities)
        for (Ogre::SubEntity* sub : entity->getSubEntities())
            Prepare(sub);
}

CShadowReceiver::~CShadowReceiver()
{
    for (Ogre::Entity* entity : m_entities)
        for (Ogre::SubEntity* sub : entity->getSubEntities())
            if (Ogre::TextureUnitState* unit = ShadowUnit(sub))
                unit->setProjectiveTexturing(false);
    m_texture.reset();
}

Ogre::TextureUnitState* CShadowReceiver::ShadowUnit(Ogre::SubEntity* sub)
{
    Ogre::Pass* pass = ShadowReceiverFirstPass(sub);
    if (!pass)
        return nullptr;
    if (Ogre::TextureUnitState* unit = pass->getTextureUnitState(kShadow))
        return unit;
    Ogre::Pass* shadowPass = pass->getParent()->getPass(kShadow);
    return shadowPass ? shadowPass->getTextureUnitState(kShadow) : nullptr;
}

void CShadowReceiver::Prepare(Ogre::SubEntity* sub)
{
    Ogre::Pass* pass = ShadowReceiverFirstPass(sub);
    if (!pass || pass->getTextureUnitState(kShadow))
        return;
    Ogre::LayerBlendOperationEx operation = Ogre::LBX_MODULATE;
    Ogre::Pass* target = pass;
    if (pass->getNumTextureUnitStates() >= 4 && !pass->hasVertexProgram())
    {
        Ogre::Technique* technique = pass->getParent();
        if (technique->getPass(kShadow))
            return;
        // A separate pass that multiplies what the first drew.
        target = technique->createPass();
        target->setName(kShadow);
        target->setSceneBlending(Ogre::SBF_DEST_COLOUR, Ogre::SBF_ZERO);
        target->setCullingMode(Ogre::CULL_ANTICLOCKWISE);
        target->setDepthWriteEnabled(false);
        target->setFog(true, Ogre::FOG_NONE, Ogre::ColourValue::White, 0.001f, 0.0f, 1.0f);
        if (const Ogre::TextureUnitState* alpha = pass->getTextureUnitState("Alpha"))
        {
            Ogre::TextureUnitState* copy = target->createTextureUnitState(alpha->getTextureName(),
                                                                          alpha->getTextureCoordSet());
            copy->setName("Alpha");
            copy->setColourOperationEx(Ogre::LBX_SOURCE1, Ogre::LBS_MANUAL, Ogre::LBS_CURRENT, Ogre::ColourValue::White);
            copy->setAlphaOperation(Ogre::LBX_SOURCE1, Ogre::LBS_TEXTURE);
            operation = Ogre::LBX_BLEND_CURRENT_ALPHA;
        }
        else
        {
            target->setCullingMode(Ogre::CULL_NONE);
            operation = Ogre::LBX_SOURCE1;
        }
    }
    Ogre::TextureUnitState* unit = target->createTextureUnitState();
    unit->setName(kShadow);
    unit->setTextureAddressingMode(Ogre::TextureUnitState::TAM_BORDER);
    unit->setTextureBorderColour(Ogre::ColourValue::White);
    unit->setProjectiveTexturing(true, m_camera);
    unit->setColourOperationEx(operation, Ogre::LBS_TEXTURE, Ogre::LBS_CURRENT);
}

void CShadowReceiver::SetTexture(const Ogre::TexturePtr& texture)
{
    if (!texture)
        return;
    if (texture != m_texture)
    {
        m_texture = texture;
        for (Ogre::Entity* entity : m_entities)
            for (Ogre::SubEntity* sub : entity->getSubEntities())
                if (Ogre::TextureUnitState* unit = ShadowUnit(sub))
                    unit->setTextureName(texture->getName());
    }
    const Ogre::Matrix4 projection = m_camera->getProjectionMatrix() * Ogre::Matrix4(m_camera->getViewMatrix());
    if (projection == m_lastProjection)
        return;
    m_lastProjection = projection;
    for (Ogre::Entity* entity : m_entities)
        for (Ogre::SubEntity* sub : entity->getSubEntities())
            if (Ogre::Pass* pass = ShadowReceiverFirstPass(sub); pass && pass->hasVertexProgram())
                SetNamedConstantIfExists(pass->getVertexProgramParameters(), "matShadowProjection", projection);
}
}
