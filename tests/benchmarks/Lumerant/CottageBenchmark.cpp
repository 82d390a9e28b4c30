// The cottages on their kit: a frame of the night cottage (cameras, water,
// flames, people with their projected shadows, stars, birds), of the day
// cottage (heads, butterflies, depth shadows, the sun) and of the two snow
// cottages (snowfall, ice, smoke, sparkles, weather) against a bare OGRE loop
// drawing the same content; and one step of the cottage snowfall at its
// 30,000 flakes.
#include "SceneFrameRatio.h"

#include "Lumerant/TestSupport/SceneKits.h"
#include "Cottage/Belvoren/Belvoren.h"
#include "Cottage/Morrowick/Morrowick.h"
#include "Cottage/Quillstead/Quillstead.h"
#include "Cottage/Rimeholt/Rimeholt.h"

#include "Common/Effects/Snowfall/TSnowfallParticle.h"

#include <RandomGenerators.h>
#include <TuningControl.h>

#include <OgreDefaultHardwareBufferManager.h>
#include <OgreSceneNode.h>

#include <HostTestTools.h>
#include <TestPaths.h>

#include <string>
#include <vector>

namespace
{
// The kit with the program folders and the values file of the host.
SceneHarnessOptions CottageOptions(const std::string& host, const std::string& values,
                                   const std::vector<std::string>& folders)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    for (const std::string& folder : folders)
        options.folders.push_back(TestPaths::BinDir() + "/Resources/" + folder);
    options.options["values.txt"] = values;
    options.AddContentFolder(SceneKits::FolderOf(host));
    return options;
}

void BM_MorrowickFrame(benchmark::State& state)
{
    SceneHarnessOptions options = CottageOptions("MorrowickWallpaper", "Morrowick_values.txt",
                                                 {"Base/Materials/Watermill", "Base/Effects", "Effects/StarrySky"});
    options.options["EnableShadows"] = "true";
    RunSceneFrameRatio(state, new Morrowick(), options);
}
BENCHMARK(BM_MorrowickFrame)->Unit(benchmark::kMicrosecond);

void BM_QuillsteadFrame(benchmark::State& state)
{
    RunSceneFrameRatio(state, new Quillstead(),
                       CottageOptions("QuillsteadWallpaper", "Quillstead_values.txt",
                                      {"Base/Materials/Watermill", "Base/Effects"}));
}
BENCHMARK(BM_QuillsteadFrame)->Unit(benchmark::kMicrosecond);

void BM_BelvorenFrame(benchmark::State& state)
{
    SceneHarnessOptions options = CottageOptions(
        "BelvorenWallpaper", "Belvoren_values.txt",
        {"Base/Materials/Watermill", "Base/Effects", "Effects/StarrySky", "Base/Materials/Glimmerholt"});
    options.options["EnableShadows"] = "true";
    RunSceneFrameRatio(state, new Belvoren(), options);
}
BENCHMARK(BM_BelvorenFrame)->Unit(benchmark::kMicrosecond);

void BM_RimeholtFrame(benchmark::State& state)
{
    SceneHarnessOptions options =
        CottageOptions("RimeholtWallpaper", "Rimeholt_values.txt",
                       {"Base/Materials/Watermill", "Base/Effects", "Base/Materials/Glimmerholt"});
    options.options["EnableShadows"] = "true";
    RunSceneFrameRatio(state, new Rimeholt(), options);
}
BENCHMARK(BM_RimeholtFrame)->Unit(benchmark::kMicrosecond);

// One frame's step and vertex fill of a full cottage snowfall (30,000 flakes
// falling and drifting, dead ones reborn), into a buffer in system memory.
void BM_CottageSnowfall30000(benchmark::State& state)
{
    SharedRandom().seed(1);
    Snow::SnowfallCamera() = nullptr;
    TuningControl tuning;
    Ogre::SceneNode centre(nullptr, "Dummy_Snow01");
    Cottage3D::CSnowfallParticleSystem snowfall;
    snowfall.emitter.node = &centre;
    snowfall.emitter.AddToTuningControl("Snowfall", &tuning);
    tuning.SetParameter("Snowfall.NumParticlePerSecond", 3000.0f);
    tuning.SetParameter("Snowfall.EmitterAreaRadius", 2500.0f);
    snowfall.WarmUp(150, 0.1f);
    Ogre::DefaultHardwareVertexBuffer buffer(nullptr, 32, 4 * Cottage3D::CSnowfallParticleRenderer::kQuads,
                                             Ogre::HardwareBuffer::HBU_DYNAMIC);
    for (auto _ : state)
    {
        snowfall.collection->Update(1.0f / 60.0f);
        snowfall.collection->Render(buffer);
    }
    state.counters["flakes"] = static_cast<double>(snowfall.collection->Size());
}
BENCHMARK(BM_CottageSnowfall30000)->Unit(benchmark::kMicrosecond);
}
