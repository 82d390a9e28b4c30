#pragma once

#include <Common/LMBaseApplication.h>

#include <CGlobalTimer.h>
#include <CSceneLoader.h>
#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreSceneManager.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A family scene on the framework's test pack that records the hooks the
// base calls and what the scene looked like at each of them.
class FrameworkScene : public LMBaseApplication
{
public:
    bool LoadScene() override
    {
        calls.push_back("LoadScene");
        fogModeAtLoad = sceneManager->getFogMode();
        if (beforeLoad)
            beforeLoad();
        if (!loads)
            return false;
        CSceneLoader loader;
        loader.Load(sceneFile.c_str(), sceneManager);
        return true;
    }
    void InitCameras() override
    {
        calls.push_back("InitCameras");
        currentCameraAtInitCameras = GetCurrentCamera() == camera;
        if (controlsCameras)
            LMBaseApplication::InitCameras();
    }
    void InitGrass() override
    {
        calls.push_back("InitGrass");
        LMBaseApplication::InitGrass();
    }
    bool InitScene() override
    {
        calls.push_back("InitScene");
        skyboxAtInitScene = !GetSkyboxEntities().empty();
        if (sceneManager->hasEntity("Water_cubemap"))
            sceneManager->getEntity("Water_cubemap")->setVisible(true);
        return initialises;
    }
    void InitSounds() override
    {
        calls.push_back("InitSounds");
        if (withSound)
            initSoundManager();
    }
    void UpdateScene(const Ogre::FrameEvent&) override
    {
        ++updates;
        if (everyFrame)
            everyFrame();
    }
    void PreUpdateScene(const Ogre::FrameEvent&) override { ++preUpdates; }

    using LMBaseApplication::m_CameraFovRanges;
    using LMBaseApplication::m_FogControllerDrivesDensity;
    using LMBaseApplication::m_LightSystem;
    using LMBaseApplication::m_PerspectiveCorrectionAllowed;
    using LMBaseApplication::m_RotateSkybox;
    using LMBaseApplication::m_UseFogController;
    using LMBaseApplication::m_SkyboxFile;
    using LMBaseApplication::m_SunRaysEnabled;

    std::string sceneFile = "FrameworkTest.SSS";
    // Runs as the scene's files are loaded.
    std::function<void()> beforeLoad;
    // Runs in every frame's scene update, as a scene's own per-frame work.
    std::function<void()> everyFrame;
    bool loads = true;
    bool initialises = true;
    bool withSound = false;
    // The pack's named cameras go to the camera control (else the scene camera stays).
    bool controlsCameras = false;
    std::vector<std::string> calls;
    Ogre::FogMode fogModeAtLoad = Ogre::FOG_NONE;
    bool currentCameraAtInitCameras = false;
    bool skyboxAtInitScene = false;
    // Counted on the render thread.
    std::atomic<int> updates{0};
    std::atomic<int> preUpdates{0};
};

// The test pack's folder as the build writes it.
inline std::string FrameworkPackFolder()
{
    return TestPaths::BinDir() + "/TestData/FrameworkTest";
}

// Harness options for the test pack in the current working folder, with a
// values file of these lines (the pack's own values when empty).
inline SceneHarnessOptions FrameworkOptions(const std::string& values = std::string())
{
    SceneHarnessOptions options;
    options.folders.push_back(FrameworkPackFolder());
    if (values.empty())
    {
        options.options["values.txt"] = FrameworkPackFolder() + "/values.txt";
    }
    else
    {
        // Values files are read from the resource locations only.
        std::ofstream("test_values.txt") << values;
        options.folders.push_back(std::filesystem::current_path().string());
        options.options["values.txt"] = "test_values.txt";
    }
    return options;
}

// The pixel (column, row from the top) where a world point shows through the camera.
inline std::pair<unsigned, unsigned> ScreenPixel(const SceneHarness& harness, Ogre::Camera* camera,
                                                 const Ogre::Vector3& world)
{
    const Ogre::Vector3 clip = camera->getProjectionMatrix() * (camera->getViewMatrix() * world);
    return {static_cast<unsigned>((clip.x + 1.0f) / 2.0f * harness.Width()),
            static_cast<unsigned>((1.0f - clip.y) / 2.0f * harness.Height())};
}

// The colours (red, green, blue) of the pixels that an entity draws: those of a frame with it that change in
// a frame of the same moment without it (the engine clock stands still for the two). The entity is shown
// again afterwards.
inline std::vector<std::array<int, 3>> PixelsDrawnBy(SceneHarness& harness, Ogre::Entity* entity)
{
    CGlobalTimer& clock = CGlobalTimer::getSingleton();
    const float speed = clock.speed;
    clock.speed = 0.0f;
    harness.Frame();
    const std::vector<uint8_t> with = harness.Pixels();
    entity->setVisible(false);
    harness.Frame();
    const std::vector<uint8_t>& without = harness.Pixels();
    entity->setVisible(true);
    clock.speed = speed;
    std::vector<std::array<int, 3>> drawn;
    for (size_t at = 0; at + 3 < with.size() && at + 3 < without.size(); at += 4)
    {
        if (with[at] != without[at] || with[at + 1] != without[at + 1] || with[at + 2] != without[at + 2])
            drawn.push_back({with[at], with[at + 1], with[at + 2]});
    }
    return drawn;
}
