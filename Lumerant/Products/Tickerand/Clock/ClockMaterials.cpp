#include "Tickerand/Clock/ClockMaterials.h"

#include <SceneGraphUtil.h>

#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

namespace Tickerand3D
{
namespace
{
const Ogre::uint8 kArrowQueue = 100;
const Ogre::uint8 kOccluderQueue = 10;

Ogre::Pass* FirstPass(const Ogre::MaterialPtr& material)
{
    return material->getTechnique(0)->getPass(0);
}

Ogre::Pass* FirstPass(Ogre::Entity* entity)
{
    return FirstPass(entity->getSubEntity(0)->getMaterial());
}
}

void SetEntityTextureScroll(Ogre::SceneManager* sceneManager, const std::string& pattern, float u, float v)
{
    for (Ogre::Entity* entity : FindEntities(pattern, sceneManager))
    {
        Ogre::Pass* pass = FirstPass(entity);
        pass->setSceneBlending(Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE);
        pass->getTextureUnitState(0)->setScrollAnimation(u, v);
    }
}

void BlendShadowMaterials()
{
    for (const Ogre::MaterialPtr& material : FindMaterials("^.*shad 0[0-9]{1}$"))
    {
        Ogre::Pass* pass = FirstPass(material);
        pass->setSceneBlending(Ogre::SBF_DEST_COLOUR, Ogre::SBF_SOURCE_COLOUR);
        pass->setLightingEnabled(false);
    }
}

void DrawArrowsLast(Ogre::SceneManager* sceneManager)
{
    for (Ogre::Entity* entity : FindEntities("Arrow_.+", sceneManager))
        entity->setRenderQueueGroup(kArrowQueue);
}

void DrawOccludersFirst(Ogre::SceneManager* sceneManager)
{
    for (Ogre::Entity* entity : FindEntities(".*_occ", sceneManager))
    {
        entity->setRenderQueueGroup(kOccluderQueue);
        Ogre::Pass* pass = FirstPass(entity);
        pass->setDepthWriteEnabled(true);
        pass->setColourWriteEnabled(false);
        pass->setSceneBlending(Ogre::SBF_ZERO, Ogre::SBF_ZERO);
    }
    if (sceneManager->hasEntity("Plata_back01"))
    {
        Ogre::Entity* plate = sceneManager->getEntity("Plata_back01");
        plate->setRenderQueueGroup(kOccluderQueue);
        Ogre::Pass* pass = FirstPass(plate);
        pass->setDepthWriteEnabled(true);
        pass->setSceneBlending(Ogre::SBF_ONE, Ogre::SBF_ZERO);
    }
}
}
