#pragma once

#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

namespace Orbelline3D
{
// Calls visit(unit) for every texture unit of every pass of every technique
// of every material the material manager holds.
template <typename Visit>
void ForEachLoadedTextureUnit(Visit visit)
{
    Ogre::ResourceManager::ResourceMapIterator resources =
        Ogre::MaterialManager::getSingleton().getResourceIterator();
    while (resources.hasMoreElements())
    {
        auto* material = static_cast<Ogre::Material*>(resources.getNext().get());
        for (Ogre::Technique* technique : material->getTechniques())
            for (Ogre::Pass* pass : technique->getPasses())
                for (Ogre::TextureUnitState* unit : pass->getTextureUnitStates())
                    visit(unit);
    }
}
}
