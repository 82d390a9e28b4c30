// The harbour village loaded from its kit under the scene harness, with the
// village templates its host adds, for the family's tests.
#pragma once

#include "Lumerant/TestSupport/SceneKits.h"
#include "Villages/Hathercombe/Hathercombe.h"

#include <HathercombeKit.h>

#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

// A village on the kit of its host class, with the village templates the host adds.
inline SceneHarnessOptions VillageOptions(const std::string& host)
{
    SceneHarnessOptions options;
    // The audio library reads its output once per process: every village of
    // the test program plays into the recording, so any of them has sounds.
    options.recordSound = true;
    options.folders.push_back(TestPaths::BinDir() + "/Resources/Base/Materials/Village");
    options.AddContentFolder(SceneKits::FolderOf(host));
    return options;
}

inline SceneHarnessOptions HathercombeOptions()
{
    return VillageOptions("HathercombeWallpaper");
}

// The village, or null when it did not load; extra folders come before the kit's.
inline std::unique_ptr<SceneHarness> LoadHathercombe(SceneHarnessOptions options = HathercombeOptions())
{
    EnterTestWorkingFolder();
    auto harness = std::make_unique<SceneHarness>(new Hathercombe(), options);
    if (!harness->Load())
        return nullptr;
    return harness;
}

inline Hathercombe& Village(const SceneHarness& harness)
{
    return *static_cast<Hathercombe*>(harness.App());
}

// The values text as a values file of its own that the options name.
inline void UseValuesText(SceneHarnessOptions& options, const std::string& values)
{
    const std::string folder = TestPaths::MakeTempDir("village-values");
    std::ofstream(folder + "/variant_values.txt") << values;
    options.folders.insert(options.folders.begin(), folder);
    options.options["values.txt"] = "variant_values.txt";
}

// The kit's values with the lines given replacing (or adding to) the kit's.
inline void UseValues(SceneHarnessOptions& options, const std::string& lines)
{
    UseValuesText(options, HathercombeKit::Values() + lines);
}

// How many lines of the log hold the text.
inline size_t LinesWith(const LogCapture& log, const std::string& text)
{
    const std::vector<std::string>& lines = log.Lines();
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(),
                                             [&text](const std::string& line) { return line.find(text) != std::string::npos; }));
}
