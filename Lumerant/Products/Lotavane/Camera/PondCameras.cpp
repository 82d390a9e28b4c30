#include "Lotavane/Camera/PondCameras.h"

#include <OgreCamera.h>
#include <OgreSceneManager.h>

#include <algorithm>
#include <regex>

namespace Lotavane3D
{
std::vector<Ogre::Camera*> CollectPondCameras(Ogre::SceneManager* scene)
{
    static const std::regex kPondCamera("Camera..");
    std::vector<Ogre::Camera*> cameras;
    for (const auto& [name, camera] : scene->getCameras())
        if (std::regex_match(name, kPondCamera))
            cameras.push_back(camera);
    std::sort(cameras.begin(), cameras.end(),
              [](const Ogre::Camera* a, const Ogre::Camera* b) { return a->getName() < b->getName(); });
    return cameras;
}
}
