#pragma once

#include <vector>

namespace Ogre
{
class Camera;
class SceneManager;
}

namespace Lotavane3D
{
// The pond's cameras of the scene: "Camera" followed by exactly two
// characters, in ascending order of name.
std::vector<Ogre::Camera*> CollectPondCameras(Ogre::SceneManager* scene);
}
