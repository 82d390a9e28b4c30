#include "Common/Materials/AlphaBlendedMaterials.h"

#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>

#include <algorithm>

void ForEachAlphaBlendedMaterial(const std::vector<std::string>& except, const std::function<void(Ogre::Pass&)>& change)
{
    auto materials = Ogre::MaterialManager::getSingleton().getResourceIterator();
    while (materials.hasMoreElements())
    {
        auto* material = static_cast<Ogre::Material*>(materials.getNext().get());
        if (std::find(except.begin(), except.end(), material->getName()) != except.end())
            continue;
        if (material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
            continue;
        Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
        if (pass->getSourceBlendFactor() == Ogre::SBF_SOURCE_ALPHA &&
            pass->getDestBlendFactor() == Ogre::SBF_ONE_MINUS_SOURCE_ALPHA)
            change(*pass);
    }
}
