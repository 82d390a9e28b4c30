#pragma once

#include "Lumerant/TestSupport/SceneKits.h"
#include "Town/Quessaly/Quessaly.h"

#include <Common/Camera/CCameraControl.h>

#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <memory>
#include <string>

// The snowy town under the harness as its host sets it up: the base
// textures, the effect templates, the town systems' and the starry sky's
// materials beside the kit (with its values file).
inline SceneHarnessOptions QuessalyOptions()
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.folders = {TestPaths::BinDir() + "/Resources/Base/Effects",
                       TestPaths::BinDir() + "/Resources/Base/Materials/Town",
                       TestPaths::BinDir() + "/Resources/Effects/StarrySky"};
    options.AddContentFolder(SceneKits::FolderOf("QuessalyWallpaper"));
    return options;
}

// Quessaly with its protected parts at hand.
class OpenQuessaly : public Quessaly
{
public:
    using Quessaly::AddTransRotModifiers;
    using Quessaly::m_additionalUnitControllers;
    using Quessaly::m_carSystem;
    using Quessaly::m_iceLights;
    using Quessaly::m_mainUnitController;
    using Quessaly::m_sceneFiles;
    using Quessaly::m_sunLight;
    using Quessaly::tuning;
    using Quessaly::windowsChanged;
    using Quessaly::soundManager;
    using Quessaly::sounds;
    using Quessaly::sceneManager;

    // The current camera stays where it is: no flights, no switches.
    void HoldCamera() { m_CameraControl.reset(); }
};

// Null when the town does not load.
inline std::unique_ptr<SceneHarness> LoadQuessaly(Quessaly* town, const SceneHarnessOptions& options = QuessalyOptions())
{
    auto harness = std::make_unique<SceneHarness>(town, options);
    if (!harness->Load())
        return nullptr;
    return harness;
}
