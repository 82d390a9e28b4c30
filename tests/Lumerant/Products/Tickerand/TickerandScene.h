#pragma once

#include "Lumerant/TestSupport/SceneKits.h"
#include "Tickerand/Tickerand/Tickerand.h"

#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <OgreQuaternion.h>
#include <OgreVector.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

// The kit the build writes for the Tickerand host.
inline std::string TickerandKitFolder()
{
    return SceneKits::FolderOf("TickerandWallpaper");
}

// A copy of the kit that a test may change.
inline std::string CopyOfTheKit()
{
    const std::string folder = TestPaths::MakeTempDir("tickerand-kit");
    std::filesystem::copy(TickerandKitFolder(), folder,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    return folder;
}

// The scene on a kit under the harness, in a fresh working folder; null when it does not load.
inline std::unique_ptr<SceneHarness> LoadTickerand(Tickerand* scene, SceneHarnessOptions options = SceneHarnessOptions(),
                                                   const std::string& kit = TickerandKitFolder())
{
    EnterTestWorkingFolder();
    options.AddContentFolder(kit);
    auto harness = std::make_unique<SceneHarness>(scene, options);
    if (!harness->Load())
        return nullptr;
    return harness;
}

inline Tickerand* SceneOf(const SceneHarness& harness)
{
    return static_cast<Tickerand*>(harness.App());
}

// How far a node has turned about its Y axis since an orientation: 0 to 2 pi
// radians, clockwise as the clock's camera sees it.
inline float TurnAboutY(const Ogre::Quaternion& from, const Ogre::Quaternion& to)
{
    const Ogre::Vector3 twelve = (from.Inverse() * to) * Ogre::Vector3::UNIT_Z;
    const float turn = std::atan2(twelve.x, twelve.z);
    return turn < 0.0f ? turn + 6.2831853f : turn;
}
