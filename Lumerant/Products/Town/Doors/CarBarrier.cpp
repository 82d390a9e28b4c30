#include "Town/Doors/CarBarrier.h"

#include <SceneGraphUtil.h>

#include <OgreSceneNode.h>

namespace Town3D
{
CarBarrier::CarBarrier(Ogre::SceneManager* sceneManager, const std::string& leafPattern)
    : AutomaticDoors(sceneManager, leafPattern)
    , m_CarRoots(FindSceneNodes(".*_FA_CarClone_.*", nullptr, sceneManager))
{
}

CarBarrier::~CarBarrier() = default;

bool CarBarrier::ShouldOpen()
{
    return NearestDistance(m_CarRoots, [](const Ogre::SceneNode* node) { return node->_getDerivedPosition(); }) <
           m_CheckRadius;
}
}
