// The harbour village on its kit: a frame against a bare OGRE loop drawing the
// same content, with the pond's three pictures drawn each frame and without
// them (values that give the pictures no size), which shows what the pond costs.
// The watermill on the moor on its kit the same way.
#include "SceneFrameRatio.h"

#include "Lumerant/TestSupport/SceneKits.h"
#include "Villages/Hathercombe/Hathercombe.h"
#include "Villages/Watermill/RuddermoorWallpaper.h"

#include <HathercombeKit.h>
#include <HostTestTools.h>
#include <TestPaths.h>

#include <fstream>

namespace
{
SceneHarnessOptions HathercombeOptions()
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.folders.push_back(TestPaths::BinDir() + "/Resources/Base/Materials/Village");
    options.AddContentFolder(SceneKits::FolderOf("HathercombeWallpaper"));
    return options;
}

void BM_HathercombeFrame(benchmark::State& state)
{
    RunSceneFrameRatio(state, new Hathercombe(), HathercombeOptions());
}
BENCHMARK(BM_HathercombeFrame)->Unit(benchmark::kMicrosecond);

void BM_HathercombeFrameWithoutPondPictures(benchmark::State& state)
{
    SceneHarnessOptions options = HathercombeOptions();
    const std::string folder = TestPaths::MakeTempDir("village-bench");
    std::ofstream(folder + "/pondless_values.txt") << HathercombeKit::Values() << "Pond.RefractionTexture.Width 0\n";
    options.folders.insert(options.folders.begin(), folder);
    options.options["values.txt"] = "pondless_values.txt";
    RunSceneFrameRatio(state, new Hathercombe(), options);
}
BENCHMARK(BM_HathercombeFrameWithoutPondPictures)->Unit(benchmark::kMicrosecond);

void BM_RuddermoorFrame(benchmark::State& state)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.folders.push_back(TestPaths::BinDir() + "/Resources/Base/Textures");
    for (const std::string& folder : RuddermoorWallpaper::OwnFolders())
        options.folders.push_back(TestPaths::BinDir() + "/" + folder);
    options.AddContentFolder(SceneKits::FolderOf("RuddermoorWallpaper"));
    auto* mill = new Ruddermoor();
    mill->m_sceneFile = "Ruddermoor.SSS";
    mill->m_waterParticlesOneColour = true;
    RunSceneFrameRatio(state, mill, options);
}
BENCHMARK(BM_RuddermoorFrame)->Unit(benchmark::kMicrosecond);
}
