// The harbour village on its kit: a frame against a bare OGRE loop drawing the
// same content, with the pond's three pictures drawn each frame and without
// them (values that give the pictures no size), which shows what the pond costs;
// the projected shadows' update alone with twenty units; the sunny harbour with its boats.
// The watermill on the moor on its kit the same way, the watermill among the haymeadows and the haunted
// watermill at night.
// The haunted village Ghastleigh on its kit the same way.
#include "SceneFrameRatio.h"

#include "Lumerant/TestSupport/SceneKits.h"
#include "Villages/Brightholm/Brightholm.h"
#include "Villages/Ghastleigh/Ghastleigh.h"
#include "Villages/Hathercombe/Hathercombe.h"
#include "Villages/Watermill/CrowmantleWallpaper.h"
#include "Villages/Watermill/Haymarrow.h"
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

// A watermill's folders as its host gives them, after the base textures, then its kit.
SceneHarnessOptions WatermillOptions(const std::string& host, const std::vector<std::string>& sceneFolders = {})
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    for (const std::string& folder : RuddermoorWallpaper::OwnFolders())
        options.folders.push_back(TestPaths::BinDir() + "/" + folder);
    for (const std::string& folder : sceneFolders)
        options.folders.push_back(TestPaths::BinDir() + "/" + folder);
    options.AddContentFolder(SceneKits::FolderOf(host));
    return options;
}

void BM_RuddermoorFrame(benchmark::State& state)
{
    auto* mill = new Ruddermoor();
    mill->m_sceneFile = "Ruddermoor.SSS";
    mill->m_waterParticlesOneColour = true;
    RunSceneFrameRatio(state, mill, WatermillOptions("RuddermoorWallpaper"));
}
BENCHMARK(BM_RuddermoorFrame)->Unit(benchmark::kMicrosecond);

void BM_HaymarrowFrame(benchmark::State& state)
{
    RunSceneFrameRatio(state, new Haymarrow(), WatermillOptions("HaymarrowWallpaper"));
}
BENCHMARK(BM_HaymarrowFrame)->Unit(benchmark::kMicrosecond);

void BM_CrowmantleFrame(benchmark::State& state)
{
    RunSceneFrameRatio(state, new Crowmantle(), WatermillOptions("CrowmantleWallpaper", CrowmantleWallpaper::SkyFolders()));
}
BENCHMARK(BM_CrowmantleFrame)->Unit(benchmark::kMicrosecond);

void BM_BrightholmFrame(benchmark::State& state)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.folders.push_back(TestPaths::BinDir() + "/Resources/Base/Materials/Village");
    options.AddContentFolder(SceneKits::FolderOf("BrightholmWallpaper"));
    RunSceneFrameRatio(state, new Brightholm(), options);
}
BENCHMARK(BM_BrightholmFrame)->Unit(benchmark::kMicrosecond);

// The haunted village: flames, swaying ropes, the raven, the lamps lighting the units and the glow.
void BM_GhastleighFrame(benchmark::State& state)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.folders.push_back(TestPaths::BinDir() + "/Resources/Base/Materials/Village");
    options.AddContentFolder(SceneKits::FolderOf("GhastleighWallpaper"));
    RunSceneFrameRatio(state, new Ghastleigh(), options);
}
BENCHMARK(BM_GhastleighFrame)->Unit(benchmark::kMicrosecond);

// The village whose units are repeated until twenty throw shadows.
class TwentyShadows : public Hathercombe
{
public:
    bool InitScene() override
    {
        if (!Hathercombe::InitScene())
            return false;
        for (size_t i = 0; m_unitEntityLists.size() < 20; ++i)
            m_unitEntityLists.push_back(m_unitEntityLists[i]);
        return true;
    }
    void UpdateShadows() { UpdateProjectionShadows(); }
};

void BM_VillageShadowUpdateOfTwentyUnits(benchmark::State& state)
{
    SceneHarnessOptions options = HathercombeOptions();
    options.readPixels = false;
    auto* village = new TwentyShadows();
    SceneHarness harness(village, options);
    if (!harness.Load())
    {
        state.SkipWithError("the village did not load");
        return;
    }
    harness.Frame(2);
    for (auto _ : state)
        village->UpdateShadows();
}
BENCHMARK(BM_VillageShadowUpdateOfTwentyUnits)->Unit(benchmark::kMicrosecond);
}
