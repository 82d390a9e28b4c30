#include "Town/Scene/FirstPass.h"

#include <OgreMaterialManager.h>
#include <OgreTechnique.h>

namespace Town3D
{
Ogre::MaterialPtr MaterialNamed(const std::string& name)
{
    return Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_AUTODETECT);
}

Ogre::Pass* FirstPass(const Ogre::MaterialPtr& material)
{
    if (!material || material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
        return nullptr;
    return material->getTechnique(0)->getPass(0);
}
}
