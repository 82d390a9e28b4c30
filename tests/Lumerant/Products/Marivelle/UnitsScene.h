#pragma once

#include "Marivelle/Camera/MechFishCameraControl.h"
#include "Marivelle/Camera/StaticControlledCamera.h"
#include "Marivelle/Units/DolphinManager.h"
#include "Marivelle/Units/Unit.h"

#include <BaseApplication.h>
#include <CGlobalTimer.h>
#include <CSceneLoader.h>
#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>
#include <TuningControl.h>

#include <OgreCamera.h>
#include <OgreSceneManager.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

// The kit's units scene under the harness: "Units.SSS" loaded into the main
// scene over open-water blue, the engine camera set for distances of the
// sea; each frame runs everyFrame (the test's own stepping).
class UnitsScene : public BaseApplication
{
public:
    UnitsScene()
        : BaseApplication("en")
    {
    }
    ~UnitsScene() override
    {
        if (onDestroyed)
            onDestroyed();
    }

    bool createScene() override
    {
        CSceneLoader loader;
        loader.Load("Units.SSS", sceneManager);
        for (const std::string& file : extraFiles)
            loader.Load(file.c_str(), sceneManager);
        camera->setNearClipDistance(1.0f);
        camera->setFarClipDistance(4000.0f);
        // The background the main scene's viewports get when it is shown.
        tuning.SetParameter("BackgroundColor.r", kWater.r);
        tuning.SetParameter("BackgroundColor.g", kWater.g);
        tuning.SetParameter("BackgroundColor.b", kWater.b);
        if (onCreated)
            onCreated();
        return true;
    }

    void frameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event) override
    {
        if (firstWindowOfFrame && everyFrame)
            everyFrame(event);
    }

    static inline const Ogre::ColourValue kWater{0.05f, 0.27f, 0.42f};
    // Further scene files loaded after the kit's.
    std::vector<std::string> extraFiles;
    // Runs once the files are loaded, as the scene's own set-up.
    std::function<void()> onCreated;
    // Runs as the scene goes, while its engine still stands.
    std::function<void()> onDestroyed;
    std::function<void(const Ogre::FrameEvent&)> everyFrame;
};

// The kit the build writes for the open sea.
inline std::string MarivelleKitFolder()
{
    return TestPaths::BinDir() + "/Resources/Marivelle";
}

// The units scene on the kit under the harness, in a fresh working folder,
// without the scene's values file.
inline std::unique_ptr<SceneHarness> LoadUnitsScene(UnitsScene* scene,
                                                    SceneHarnessOptions options = SceneHarnessOptions())
{
    EnterTestWorkingFolder();
    options.AddContentFolder(MarivelleKitFolder());
    // The parts start from their own defaults, not from the scene's values.
    options.options.emplace("values.txt", "NoValues.txt");
    auto harness = std::make_unique<SceneHarness>(scene, options);
    if (!harness->Load())
        return nullptr;
    return harness;
}

// Sets tuning values ("Marivelles." is put in front of names that start with ".").
inline void SetValues(TuningControl& tuning, std::initializer_list<std::pair<std::string, float>> values)
{
    for (const auto& [name, value] : values)
        tuning.SetParameter(name.front() == '.' ? "Marivelles" + name : name, value);
}

// A flock that shows: an area in front of the dynamic camera, three levels,
// fins and head that move, a body wave that can be seen.
inline void SetFlockValues(TuningControl& tuning)
{
    SetValues(tuning, {{".Area.Dimension.x", 600.0f}, {".Area.Dimension.y", 500.0f}, {".Area.Dimension.z", 200.0f},
                       {".Area.Position.z", 30.0f}, {".Boids.SetToAll.FlockDirectionCheckRadius", 120.0f},
                       {".Boids.SetToAll.FlockDirectionFactor", 0.5f}, {".Boids.SetToAll.CollisionCheckRadius", 40.0f},
                       {".Parameters.InitialHeight", 5.0f}, {".Parameters.Anim.AnimationSpeed", 0.5f},
                       {".Parameters.Anim.PositionFactor", 0.35f}, {".Parameters.Anim.SinFactor", 0.25f},
                       {".Parameters.Anim.Attenuation", 6.0f}, {".PlaneNoise.StrZ", 10.0f},
                       {".PlaneNoise.Scale", 0.004f}, {".Parts.FinDown.Strength.z", 0.4f},
                       {".Parts.FinDown.Frequency.z", 1.5f}, {".Parts.FinUp.Strength.x", 0.1f},
                       {".Parts.FinUp.Frequency.x", 1.0f}, {".Parts.Head01.Strength.x", 0.1f},
                       {".Parts.Head01.Frequency.x", 0.7f}});
}

// The fish camera's values in the scenes' tests: a 2 s start fade, 1 s fades
// around a switch and a quick zoom cycle.
inline void SetFishCameraValues(TuningControl& tuning)
{
    SetValues(tuning, {{"Camera.BlackTime", 2.0f},
                       {"Camera.ControlledCamera.TimeToStaticSwap", 1.0f},
                       {"Camera.ControlledCamera.TimeToSwap", 1.0f},
                       {"Camera.Parameters.Zoom.UnzoomedTimeMin", 0.5f},
                       {"Camera.Parameters.Zoom.UnzoomedTimeMax", 0.5f},
                       {"Camera.Parameters.Zoom.ZoomedTimeMin", 0.5f},
                       {"Camera.Parameters.Zoom.ZoomedTimeMax", 0.5f},
                       {"Camera.Parameters.Zoom.ZoomTimeMin", 0.3f},
                       {"Camera.Parameters.Zoom.ZoomTimeMax", 0.3f},
                       {"Camera.Parameters.Zoom.ZoomFOVMin", 0.7f},
                       {"Camera.Parameters.Zoom.ZoomFOVMax", 0.8f}});
}

// The kit's dolphin and its clones as a flock: count + 1 units, unitsPerLevel
// on each level, 25 units apart in height, the camera cylinder as obstacle.
inline std::unique_ptr<Marivelle3D::DolphinManager> MakeFlock(UnitsScene& scene, int clones, int unitsPerLevel = 6)
{
    auto manager = std::make_unique<Marivelle3D::DolphinManager>();
    manager->SetTuningControl(&scene.tuning);
    manager->LoadParameters(0);
    manager->AddUnitPrototypes(scene.sceneManager, clones, "Dolphin01");
    manager->CreateUnits(&scene.tuning, scene.sceneManager, unitsPerLevel);
    manager->SetLevelHeight(25.0f);
    manager->AddCylinderObstacle(scene.sceneManager, "Camera_Cylinder01");
    manager->LoadParameters(0);
    return manager;
}

// The fish camera as the open sea sets it up: "Camera01" dynamic, "Camera02"
// static, its fader, its values, a first target of the flock, started.
inline std::unique_ptr<Marivelle3D::MechFishCameraControl> MakeFishCamera(UnitsScene& scene,
                                                                          Marivelle3D::UnitManager* flock)
{
    auto control = std::make_unique<Marivelle3D::MechFishCameraControl>();
    control->SetCamera(scene.sceneManager->getCamera("Camera01"), scene.sceneManager->getCamera("Camera02"));
    control->InitOverlay();
    control->LoadParameters(&scene.tuning);
    control->SelectRandomTarget(flock);
    control->Activate();
    return control;
}

// Moves the engine clock on without drawing a frame: the body bending runs
// once per clock value.
inline void AdvanceEngineClock(float seconds)
{
    CGlobalTimer& timer = CGlobalTimer::getSingleton();
    timer.SetTime(timer.total + seconds);
}

// Ends a frame as drawing it does: the scene graph brought up to date, so the
// body's marker nodes stand where their units were drawn and the next frame
// bends each body from there along its path.
inline void DrawnFrame(Ogre::SceneManager* sceneManager)
{
    sceneManager->getRootSceneNode()->_update(true, false);
}

// The process-wide controlled camera for the length of a test.
struct ControlledCameraScope
{
    explicit ControlledCameraScope(Ogre::SceneManager* sceneManager)
        : camera(Marivelle3D::CreateControlledCamera(sceneManager))
    {
    }
    ~ControlledCameraScope() { Marivelle3D::DestroyControlledCamera(); }
    ControlledCameraScope(const ControlledCameraScope&) = delete;
    ControlledCameraScope& operator=(const ControlledCameraScope&) = delete;

    Marivelle3D::StaticControlledCamera* camera;
};
