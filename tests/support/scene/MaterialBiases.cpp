#include "MaterialBiases.h"

#include <OgreEntity.h>
#include <OgrePass.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

std::vector<float> MipmapBiasesOf(Ogre::Entity* entity)
{
    std::vector<float> biases;
    for (Ogre::SubEntity* subEntity : entity->getSubEntities())
        for (Ogre::Technique* technique : subEntity->getMaterial()->getTechniques())
            for (Ogre::Pass* pass : technique->getPasses())
                for (Ogre::TextureUnitState* unit : pass->getTextureUnitStates())
                    biases.push_back(unit->getTextureMipmapBias());
    return biases;
}
