#pragma once

#include <OgrePrerequisites.h>

#include <string>
#include <vector>

namespace Orbelline3D
{
// The constellation artwork pack ("constellations.SSS", resource group "Sky
// Map") loaded into a scene manager of its own, for the starry sky to bind
// its constellations to (CStarrySky::InitConstellations) on entering the sky
// map. The scene and the artwork meshes go with this object: the sky's images
// keep copies of their quads, and the pack loads again on the next entry.
// Built on the thread that builds the owner's scene; not copyable.
class CConstellationScene
{
public:
    CConstellationScene();
    ~CConstellationScene();
    CConstellationScene(const CConstellationScene&) = delete;
    CConstellationScene& operator=(const CConstellationScene&) = delete;

    Ogre::SceneManager* GetSceneManager() const { return m_SceneManager; }

private:
    Ogre::SceneManager* m_SceneManager = nullptr;
};
}
