#include "Marivelle/SunRays/CausticAnimation.h"

#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

namespace Marivelle3D
{
std::vector<Ogre::String> CausticAnimation::Frames()
{
    std::vector<Ogre::String> frames;
    const Ogre::MaterialPtr rays = Ogre::MaterialManager::getSingleton().getByName("Ray 01", Ogre::RGN_AUTODETECT);
    if (!rays || rays->getNumTechniques() == 0 || rays->getTechnique(0)->getNumPasses() == 0)
        return frames;
    const Ogre::TextureUnitState* unit = rays->getTechnique(0)->getPass(0)->getTextureUnitState("Diffuse");
    if (!unit)
        return frames;
    for (unsigned int frame = 0; frame < unit->getNumFrames(); ++frame)
        frames.push_back(unit->getFrameTextureName(frame));
    return frames;
}

void CausticAnimation::Animate(Ogre::TextureUnitState* unit, const std::vector<Ogre::String>& frames)
{
    if (!unit || frames.empty())
        return;
    std::vector<Ogre::String> names = frames;
    unit->setAnimatedTextureName(names.data(), static_cast<unsigned int>(names.size()),
                                 static_cast<float>(names.size()) * kFrameSeconds);
}
}
