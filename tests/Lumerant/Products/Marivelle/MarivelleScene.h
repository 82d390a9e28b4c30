#pragma once

#include "UnitsScene.h"

#include "Marivelle/Marivelle/CMarivelle.h"

#include <CSceneLoader.h>
#include <SceneHarness.h>

#include <OgreFrameListener.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

// The open sea recording what it loads and how it steps its units.
class RecordingMarivelle : public CMarivelle
{
public:
    struct UnitStep
    {
        float dt;
        float animationTime;
        bool withCamera;
    };

    std::vector<std::string> loaded;
    std::vector<UnitStep> unitSteps;

    // One frame of dt seconds straight to the scene.
    void Frame(float dt)
    {
        Ogre::FrameEvent event{};
        event.timeSinceLastFrame = dt;
        event.timeSinceLastEvent = dt;
        frameUpdate(true, event);
    }

protected:
    void LoadSceneFile(CSceneLoader& loader, const std::string& file) override
    {
        loaded.push_back(file);
        CMarivelle::LoadSceneFile(loader, file);
    }
    void UpdateUnits(float dt, float animationTime, Ogre::Camera* camera) override
    {
        unitSteps.push_back({dt, animationTime, camera != nullptr});
        CMarivelle::UpdateUnits(dt, animationTime, camera);
    }
};

// The open sea on its kit under the harness, in a fresh working folder, with
// the scene's options and its number of units and floor detail set as the
// host sets them.
inline std::unique_ptr<SceneHarness> LoadMarivelle(RecordingMarivelle* scene,
                                                   const std::map<std::string, std::string>& sceneOptions = {},
                                                   SceneHarnessOptions options = SceneHarnessOptions())
{
    EnterTestWorkingFolder();
    options.AddContentFolder(MarivelleKitFolder());
    for (const auto& [name, value] : sceneOptions)
        options.options[name] = value;
    auto harness = std::make_unique<SceneHarness>(scene, options);
    if (!harness->Load())
        return nullptr;
    return harness;
}
