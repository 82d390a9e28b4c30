// The haunted watermill loaded from its kit under the scene harness, with
// the folders its host adds, for its tests.
#pragma once

#include "Lumerant/TestSupport/KitCopies.h"
#include "Lumerant/TestSupport/SceneKits.h"
#include "Villages/Watermill/CrowmantleWallpaper.h"

#include <CrowmantleKit.h>

#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>

// The scene with its waters and steps at hand.
class OpenCrowmantle : public Crowmantle
{
public:
    using Crowmantle::InitStarrySky;
    using WatermillBase::m_water;
};

// The base textures, the host's folders and the kit (or a variant of it).
inline SceneHarnessOptions CrowmantleOptions(const std::string& kit = SceneKits::FolderOf("CrowmantleWallpaper"))
{
    SceneHarnessOptions options;
    // The audio library reads its output once per process: every scene of
    // the test program plays into the recording.
    options.recordSound = true;
    for (const std::string& folder : WatermillWallpaper<Crowmantle>::OwnFolders())
        options.folders.push_back(TestPaths::BinDir() + "/" + folder);
    for (const std::string& folder : CrowmantleWallpaper::SkyFolders())
        options.folders.push_back(TestPaths::BinDir() + "/" + folder);
    options.AddContentFolder(kit);
    return options;
}

// The kit's values with the lines given added (a later line wins), as a values file of their own.
inline void UseCrowmantleValues(SceneHarnessOptions& options, const std::string& lines)
{
    const std::string folder = TestPaths::MakeTempDir("crowmantle-values");
    std::ofstream(folder + "/variant_values.txt") << CrowmantleKit::Values() << lines;
    options.folders.insert(options.folders.begin(), folder);
    options.options["values.txt"] = "variant_values.txt";
}

// A copy of the kit whose scene lacks the named objects and which lacks the named files.
inline std::string CrowmantleKitWithout(const std::set<std::string>& objects, const std::set<std::string>& files = {})
{
    return CopyKitWithout(SceneKits::FolderOf("CrowmantleWallpaper"), "Crowmantle.SSS", objects, files);
}

// The scene, or null when it did not load.
inline std::unique_ptr<SceneHarness> LoadCrowmantle(OpenCrowmantle* scene,
                                                    const SceneHarnessOptions& options = CrowmantleOptions())
{
    EnterTestWorkingFolder();
    auto harness = std::make_unique<SceneHarness>(scene, options);
    if (!harness->Load())
        return nullptr;
    return harness;
}
