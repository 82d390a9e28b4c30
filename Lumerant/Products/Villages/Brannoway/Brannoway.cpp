#include "Villages/Brannoway/Brannoway.h"

#include <EngineLookups.h>
#include <SceneGraphUtil.h>

#include <OgreEntity.h>
#include <OgrePass.h>
#include <OgreSubEntity.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>

Brannoway::Brannoway()
{
    m_sceneFile = "brannoway.SSS";
    m_musicFile = "music01.ogg";
}

bool Brannoway::createScene()
{
    if (!Verdancy::createScene())
        return false;
    for (Ogre::Entity* decoration : FindEntities("(Hearts|Ribbons).*", sceneManager))
    {
        const bool ribbon = decoration->getName().rfind("Ribbons", 0) == 0;
        for (Ogre::SubEntity* part : decoration->getSubEntities())
        {
            Ogre::Pass* pass = FindFirstPass(part->getMaterial());
            if (!pass)
                continue;
            pass->setSceneBlending(Ogre::SBT_REPLACE);
            if (!ribbon || pass->getNumTextureUnitStates() == 0)
                continue;
            // Its own sampler: the unit may share one with other pictures.
            Ogre::TextureUnitState* unit = pass->getTextureUnitState(0);
            const Ogre::SamplerPtr sampler = Ogre::TextureManager::getSingleton().createSampler();
            *sampler = *unit->getSampler();
            sampler->setFiltering(Ogre::TFO_NONE);
            unit->setSampler(sampler);
        }
    }
    return true;
}
