#include "Marivelle/Marivelle/SetEntityAmbient.h"

#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

namespace Marivelle3D
{
void SetEntityAmbient(Ogre::Entity* entity, const Ogre::ColourValue& colour)
{
    for (Ogre::SubEntity* subEntity : entity->getSubEntities())
    {
        const Ogre::MaterialPtr& material = subEntity->getMaterial();
        if (!material || material->getNumTechniques() == 0)
            continue;
        Ogre::Technique* technique = material->getTechnique(0);
        if (technique->getNumPasses() == 0)
            continue;
        technique->getPass(0)->setAmbient(colour);
    }
}
}
