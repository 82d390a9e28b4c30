#pragma once

#include "Orbelline/Navigation/OrbellineCamera.h"
#include "Orbelline/Navigation/OrbellineCameraManager.h"
#include "Orbelline/StarrySky/LensFlaresSystem.h"
#include "Orbelline/StarrySky/SolarSystem.h"
#include "Orbelline/StarrySky/Sun.h"
#include "StillCamera.h"

#include <Common/LMBaseApplication.h>

#include <CSceneLoader.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <OgreCamera.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <memory>
#include <string>

// A camera controller that stands where the test puts its node and
// reports the turn of its last frame as the test sets it.
class TurningCamera : public StillCamera
{
public:
    using StillCamera::StillCamera;
    const Ogre::Quaternion& GetFrameRotation() override { return frameRotation; }
    Ogre::Quaternion frameRotation = Ogre::Quaternion::IDENTITY;
};

// The globe's sky as the globe scene runs it: the kit's sun and solar
// system, the sun updated every frame, its visibility and flares when
// render-queue group 97 starts, the camera of a camera manager (the orbit
// camera's slot unless the test says otherwise).
class SolarSystemScene : public LMBaseApplication
{
public:
    explicit SolarSystemScene(bool withSun = true, int cameraType = Orbelline3D::kOrbitalCamera)
        : m_WithSun(withSun)
        , m_CameraType(cameraType)
    {
    }

    bool LoadScene() override
    {
        if (m_WithSun)
            CSceneLoader().Load("sun.SSS", sceneManager);
        CSceneLoader().Load("planets.SSS", sceneManager);
        return sceneManager->hasEntity("PLANET_Moon");
    }

    bool InitScene() override
    {
        cameras = std::make_unique<Orbelline3D::COrbellineCameraManager>(camera);
        view = new TurningCamera(camera, nullptr);
        cameras->AddCamera(view, static_cast<Orbelline3D::OrbellineCameraType>(m_CameraType));
        cameras->SwitchToCamera(m_CameraType);
        sun.Init(sceneManager, &tuning);
        solarSystem.Init(sceneManager, &tuning);
        return true;
    }

    void UpdateScene(const Ogre::FrameEvent&) override
    {
        sun.Update(*cameras, animationSpeed);
        solarSystem.Update(&sun);
    }

    void renderQueueStarted(Ogre::uint8 group, const Ogre::String& invocation, bool& skip) override
    {
        LMBaseApplication::renderQueueStarted(group, invocation, skip);
        if (group != 97)
            return;
        sun.UpdateObturation(*cameras, occluder, -1);
        if (!sun.IsDisabled() && sun.GetLensFlares())
            sun.GetLensFlares()->Update(sun.GetObturation());
    }

    // The camera stands at position and looks at target, +Z up, and sees
    // as far as the sky.
    void Look(const Ogre::Vector3& position, const Ogre::Vector3& target)
    {
        camera->setNearClipDistance(100.0f);
        camera->setFarClipDistance(0.0f);
        camera->setFOVy(Ogre::Degree(60.0f));
        Ogre::SceneNode* node = camera->getParentSceneNode();
        node->setPosition(position);
        node->setFixedYawAxis(true, Ogre::Vector3::UNIT_Z);
        node->lookAt(target, Ogre::Node::TS_WORLD, Ogre::Vector3::NEGATIVE_UNIT_Z);
        node->_update(true, true);
    }

    std::unique_ptr<Orbelline3D::COrbellineCameraManager> cameras;
    TurningCamera* view = nullptr;
    Orbelline3D::CSun sun;
    Orbelline3D::CSolarSystem solarSystem;
    Orbelline3D::SkyOccluder occluder;
    float animationSpeed = 1.0f;

private:
    bool m_WithSun;
    int m_CameraType;
};

// The harness's options for the kit at a date.
inline SceneHarnessOptions SolarSystemOptions(std::chrono::system_clock::time_point date)
{
    SceneHarnessOptions options;
    options.AddContentFolder(TestPaths::BinDir() + "/Resources/OrbellineLite");
    options.date = date;
    return options;
}
