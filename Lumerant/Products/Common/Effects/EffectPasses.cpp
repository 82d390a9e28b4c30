#include "Common/Effects/EffectPasses.h"

#include <OgreMaterial.h>
#include <OgreTechnique.h>

Ogre::Pass* FirstPassOrNull(const Ogre::MaterialPtr& material)
{
    if (!material || material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
        return nullptr;
    return material->getTechnique(0)->getPass(0);
}
