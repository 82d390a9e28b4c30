#include "Common/Materials/PassLookup.h"

#include <OgreMaterial.h>
#include <OgreTechnique.h>

Ogre::Pass* FindFirstPass(const Ogre::Material* material)
{
    if (!material || material->getNumTechniques() == 0)
        return nullptr;
    const Ogre::Technique* technique = material->getTechnique(0);
    return technique->getNumPasses() == 0 ? nullptr : technique->getPass(0);
}
