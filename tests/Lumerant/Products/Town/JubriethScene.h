#pragma once

#include "Lumerant/TestSupport/SceneKits.h"
#include "Town/Jubrieth/Jubrieth.h"

#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <memory>
#include <string>

// The seaside town under the harness as its host sets it up: the base
// textures, the water templates and the town systems' materials beside the
// kit (with its values file).
inline SceneHarnessOptions JubriethOptions()
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.folders = {TestPaths::BinDir() + "/Resources/Base/Effects",
                       TestPaths::BinDir() + "/Resources/Base/Materials/Town"};
    options.AddContentFolder(SceneKits::FolderOf("JubriethWallpaper"));
    return options;
}

// Jubrieth with its protected parts at hand.
class OpenJubrieth : public Jubrieth
{
public:
    using Jubrieth::m_additionalUnitControllers;
    using Jubrieth::m_carSystem;
    using Jubrieth::m_clockSounds;
    using Jubrieth::m_hornSounds;
    using Jubrieth::m_lastHornTime;
    using Jubrieth::m_mainUnitController;
    using Jubrieth::m_sceneFiles;
    using Jubrieth::m_townSound;
    using Jubrieth::SoundCarHorn;
    using Jubrieth::InitGlass;
    using Jubrieth::UpdateClockTower;
};

// Null when the town does not load.
inline std::unique_ptr<SceneHarness> LoadJubrieth(Jubrieth* town, const SceneHarnessOptions& options = JubriethOptions())
{
    auto harness = std::make_unique<SceneHarness>(town, options);
    if (!harness->Load())
        return nullptr;
    return harness;
}
