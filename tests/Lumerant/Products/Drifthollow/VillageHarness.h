// The village loaded from its kit under the scene harness, for the family's tests.
#pragma once

#include "Lumerant/TestSupport/SceneKits.h"
#include "Drifthollow/Drifthollow/Drifthollow.h"

#include <HostTestTools.h>
#include <SceneHarness.h>

#include <memory>

// The village (the scene given, else a new one) on its kit, or null when it did not load.
inline std::unique_ptr<SceneHarness> LoadVillage(SceneHarnessOptions options = SceneHarnessOptions(),
                                                 Drifthollow* scene = nullptr)
{
    EnterTestWorkingFolder();
    options.AddContentFolder(SceneKits::FolderOf("DrifthollowWallpaper"));
    auto harness = std::make_unique<SceneHarness>(scene ? scene : new Drifthollow(), options);
    if (!harness->Load())
        return nullptr;
    return harness;
}

inline Drifthollow& Village(const SceneHarness& harness)
{
    return *static_cast<Drifthollow*>(harness.App());
}
