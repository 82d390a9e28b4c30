#pragma once

#include <Common/LMBaseApplication.h>

#include <CSceneLoader.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

// The globe's test pack as a scene: the globe and its marker in front of
// the engine's default camera, which looks along +y.
class TestGlobeScene : public LMBaseApplication
{
public:
    // Where the globe's centre stands from the camera.
    static constexpr float kGlobeDistance = 4000.0f;

    bool LoadScene() override
    {
        CSceneLoader loader;
        loader.Load("TestGlobe.SSS", sceneManager);
        return sceneManager->hasEntity("Globe");
    }

    bool InitScene() override
    {
        for (const char* name : {"Globe", "Markers"})
            sceneManager->getSceneNode(name)->setPosition(0.0f, kGlobeDistance, 0.0f);
        return true;
    }
};
