#pragma once

#include "FixtureAlpha/FixtureAlpha/FixtureAlpha.h"
#include "Lumerant/TestSupport/SceneKits.h"

#include <HostTestTools.h>
#include <SceneHarness.h>

#include <memory>
#include <string>

// The kit the build writes for the family's host.
inline std::string FixtureAlphaKitFolder()
{
    return SceneKits::FolderOf("FixtureAlphaWallpaper");
}

// The scene on its kit under the harness, in a fresh working folder.
inline std::unique_ptr<SceneHarness> LoadFixtureAlpha(SceneHarnessOptions options = SceneHarnessOptions())
{
    EnterTestWorkingFolder();
    options.AddContentFolder(FixtureAlphaKitFolder());
    auto harness = std::make_unique<SceneHarness>(new FixtureAlpha(), options);
    if (!harness->Load())
        return nullptr;
    return harness;
}
