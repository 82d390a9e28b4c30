// The watermill among the haymeadows loaded from its kit under the scene
// harness, with the folders its host adds, for the family's tests.
#pragma once

#include "RuddermoorHarness.h"
#include "Villages/Watermill/HaymarrowWallpaper.h"

#include <HaymarrowKit.h>

// The mill as its host makes it, its waters at hand.
class HostedHaymarrow : public Haymarrow
{
public:
    using WatermillBase::m_water;
};

// The moor mill's folders on this kit, with the kit's values and the lines given (a later line wins).
inline SceneHarnessOptions HaymarrowOptions(const std::string& lines = std::string())
{
    SceneHarnessOptions options = RuddermoorOptions(SceneKits::FolderOf("HaymarrowWallpaper"));
    // A tenth of a second a frame: the axe comes down 70 frames in.
    options.step = 0.1f;
    if (lines.empty())
        return options;
    const std::string folder = TestPaths::MakeTempDir("haymarrow-values");
    std::ofstream(folder + "/variant_values.txt") << HaymarrowKit::Values() << lines;
    options.folders.insert(options.folders.begin(), folder);
    options.options["values.txt"] = "variant_values.txt";
    return options;
}

// The mill, or null when it did not load.
inline std::unique_ptr<SceneHarness> LoadHaymarrow(HostedHaymarrow* mill,
                                                   const SceneHarnessOptions& options = HaymarrowOptions())
{
    return LoadRuddermoor(mill, options);
}
