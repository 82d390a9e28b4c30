#pragma once

#include "Orbelline/StarrySky/StarrySkyOrbelline.h"
#include "ShadingConstants.h"

#include <Common/LMBaseApplication.h>

#include <CSceneLoader.h>
#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>

#include <memory>

// The sky as the globe scene runs it: the kit's space spheres and planets,
// the globe's star field wanted, one update a frame for the viewport drawn.
class StarrySkyScene : public LMBaseApplication
{
public:
    bool LoadScene() override
    {
        CSceneLoader().Load("space.SSS", sceneManager);
        CSceneLoader().Load("planets.SSS", sceneManager);
        return sceneManager->hasEntity("Space01");
    }

    bool InitScene() override
    {
        sky = std::make_unique<Orbelline3D::CStarrySky>(&tuning, "en");
        sky->globeStarsHidden = false;
        sky->InitStars(sceneManager);
        sky->InitSolarSystem();
        return true;
    }

    void UpdateScene(const Ogre::FrameEvent& event) override
    {
        sky->Update(event.timeSinceLastFrame, 1.0f, skyMapView, nullptr, sceneManager->getCurrentViewport());
    }

    void destroyScene() override
    {
        sky.reset();
        LMBaseApplication::destroyScene();
    }

    // The camera at the centre of the sky looks along direction, +Z up.
    void LookAlong(const Ogre::Vector3& direction)
    {
        camera->setNearClipDistance(100.0f);
        camera->setFarClipDistance(0.0f);
        camera->setFOVy(Ogre::Degree(40.0f));
        Ogre::SceneNode* node = camera->getParentSceneNode();
        node->setPosition(Ogre::Vector3::ZERO);
        node->setFixedYawAxis(true, Ogre::Vector3::UNIT_Z);
        node->lookAt(direction, Ogre::Node::TS_WORLD, Ogre::Vector3::NEGATIVE_UNIT_Z);
        node->_update(true, true);
    }

    std::unique_ptr<Orbelline3D::CStarrySky> sky;
    bool skyMapView = false;
};

struct SkyRun
{
    explicit SkyRun(StarrySkyScene* scene = new StarrySkyScene())
        : app(scene)
        , harness(app, Options())
    {
        EnterTestWorkingFolder();
        loaded = harness.Load();
    }

    static SceneHarnessOptions Options()
    {
        SceneHarnessOptions options;
        options.AddContentFolder(TestPaths::BinDir() + "/Resources/OrbellineLite");
        options.AddContentFolder(TestPaths::BinDir() + "/Resources/OrbellineLite/Fonts");
        options.AddContentFolder(TestPaths::BinDir() + "/Resources/Effects/StarrySky");
        options.date = UtcTime(2026, 3, 20, 21, 30, 0, 250);
        return options;
    }

    float Constant(const Ogre::Entity* entity, const char* name) const
    {
        return ScalarOf(ConstantOf(VertexOf(entity->getSubEntity(0)->getMaterial()), name));
    }

    StarrySkyScene* app;
    SceneHarness harness;
    bool loaded = false;
};
