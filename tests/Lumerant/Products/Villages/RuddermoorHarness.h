// The watermill on the moor loaded from its kit under the scene harness, with
// the folders its host adds, for the family's tests.
#pragma once

#include "Lumerant/TestSupport/KitCopies.h"
#include "Lumerant/TestSupport/SceneKits.h"
#include "Villages/Watermill/RuddermoorWallpaper.h"

#include <RuddermoorKit.h>

#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>

// The mill as its host makes it, its waters at hand.
class HostedRuddermoor : public Ruddermoor
{
public:
    HostedRuddermoor()
    {
        // As its host makes it.
        m_sceneFile = "Ruddermoor.SSS";
        m_waterParticlesOneColour = true;
    }
    using WatermillBase::m_water;
};

// The base textures (the water's bump map by name), the host's folders and the kit (or a variant of it).
inline SceneHarnessOptions RuddermoorOptions(const std::string& kit = SceneKits::FolderOf("RuddermoorWallpaper"))
{
    SceneHarnessOptions options;
    // The audio library reads its output once per process: every scene of
    // the test program plays into the recording.
    options.recordSound = true;
    for (const std::string& folder : RuddermoorWallpaper::OwnFolders())
        options.folders.push_back(TestPaths::BinDir() + "/" + folder);
    options.AddContentFolder(kit);
    return options;
}

// The kit's values with the lines given added (a later line wins), as a values file of their own.
inline void UseRuddermoorValues(SceneHarnessOptions& options, const std::string& lines)
{
    const std::string folder = TestPaths::MakeTempDir("ruddermoor-values");
    std::ofstream(folder + "/variant_values.txt") << RuddermoorKit::Values() << lines;
    options.folders.insert(options.folders.begin(), folder);
    options.options["values.txt"] = "variant_values.txt";
}

// A copy of the kit whose scene lacks the named objects and which lacks the named files.
inline std::string RuddermoorKitWithout(const std::set<std::string>& objects, const std::set<std::string>& files = {})
{
    return CopyKitWithout(SceneKits::FolderOf("RuddermoorWallpaper"), "Ruddermoor.SSS", objects, files);
}

// The mill (this one or another on its folders), or null when it did not load.
inline std::unique_ptr<SceneHarness> LoadRuddermoor(WatermillBase* mill,
                                                    const SceneHarnessOptions& options = RuddermoorOptions())
{
    EnterTestWorkingFolder();
    auto harness = std::make_unique<SceneHarness>(mill, options);
    if (!harness->Load())
        return nullptr;
    return harness;
}
