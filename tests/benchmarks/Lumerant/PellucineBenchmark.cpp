// The Pellucine desk on its kit: a frame of the desk with all six faces
// loaded against a bare OGRE loop drawing the same content; and its parts on
// the kit's faces: the clock system's update while all three blocks slide,
// and the flip face's update in a flip of its minute card.
#include "SceneFrameRatio.h"

#include "Lumerant/Products/Pellucine/FacesScene.h"
#include "Pellucine/ClockSystem/ClockSystem.h"
#include "Pellucine/Flip/CFlipClockPanels.h"
#include "Pellucine/Pellucine/CPellucine.h"

#include <CGlobalTimer.h>
#include <TuningControl.h>

#include <OgreLight.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>

// Inside the family's namespace rather than using it: the benchmarks compile in
// batches, where a using-directive would reach the next family's sources.
namespace Pellucine3D
{
namespace
{

void AdvanceEngineClock(float seconds)
{
    CGlobalTimer& timer = CGlobalTimer::getSingleton();
    timer.SetTime(timer.total + seconds);
}

// The desk with every face enabled as it is built, as the host does at start.
class SixFaceDesk : public CPellucine
{
public:
    bool createScene() override
    {
        if (!CPellucine::createScene())
            return false;
        for (int face = 0; face < FaceCount; ++face)
            EnableFace(face, true);
        return true;
    }
};

void BM_PellucineFrame(benchmark::State& state)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.AddContentFolder(PellucineKitFolder());
    options.options["values.txt"] = "values.txt";
    RunSceneFrameRatio(state, new SixFaceDesk(), options);
}
BENCHMARK(BM_PellucineFrame)->Unit(benchmark::kMicrosecond);

void BM_PellucineClockSystemUpdate(benchmark::State& state)
{
    const char* const kinds[] = {"LED", "TFT", "LCD"};
    auto* scene = new FacesScene({"Pellucine_LED.SSS", "Pellucine_TFT.SSS", "Pellucine_LCD.SSS"});
    const std::unique_ptr<SceneHarness> harness = LoadFaces(scene);
    if (!harness)
    {
        state.SkipWithError("the faces did not load");
        return;
    }
    ClockSystem system;
    system.AddToTuningControl("ClockSystem", scene->tuning);
    scene->tuning.SetParameter("ClockSystem.HighPoint", 200.0f);
    scene->tuning.SetParameter("ClockSystem.LowPoint", -200.0f);
    const char* const units[] = {"hour", "min", "sec"};
    for (int unit = 0; unit < 3; ++unit)
    {
        for (const char* kind : kinds)
        {
            Ogre::SceneNode* block = scene->sceneManager->getSceneNode(std::string("Dummy_") + units[unit] + "_" + kind + "01");
            system.Blocks()[static_cast<size_t>(unit)].m_Candidates.Add(block);
            system.Extents()[block] = {50.0f, 50.0f};
        }
    }
    // No idle time: a switch follows each one at once, so the blocks always slide.
    system.m_Interval = -1.0f;
    system.Update();
    size_t moving = 0;
    for (auto _ : state)
    {
        AdvanceEngineClock(1.0f / 60.0f);
        system.Update();
        for (const ClockBlock& block : system.Blocks())
            moving += block.IsBusy() ? 1 : 0;
    }
    state.counters["moving"] = benchmark::Counter(static_cast<double>(moving), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PellucineClockSystemUpdate)->Unit(benchmark::kMicrosecond);

void BM_PellucineFlipUpdate(benchmark::State& state)
{
    auto* scene = new FacesScene({"Pellucine_Flip.SSS"});
    std::tm local{};
    local.tm_hour = 10;
    std::unique_ptr<CFlipClockPanels> panels;
    scene->onDestroyed = [&panels] {
        panels.reset();
        SharedFlipPanelTables().Clear();
    };
    const std::unique_ptr<SceneHarness> harness = LoadFaces(scene);
    if (!harness)
    {
        state.SkipWithError("the flip face did not load");
        return;
    }
    panels = std::make_unique<CFlipClockPanels>(local);
    panels->m_SharedMaterial = false;
    for (const char* prefix : {"Flip_hour", "Flip_min", "Flip_sec"})
    {
        const int unit = prefix[5] == 'h' ? 0 : prefix[5] == 'm' ? 1 : 2;
        panels->m_Units[unit].Assign(LoadPanelSet(prefix, scene->sceneManager, false));
        for (const char* node : {"_02", "_mount01"})
            panels->AddObject(static_cast<CFlipClockPanels::Unit>(unit),
                              std::make_unique<Object>(scene->sceneManager->getSceneNode(prefix + std::string(node)),
                                                       scene->sceneManager));
    }
    panels->Update();
    for (auto _ : state)
    {
        // A new minute every frame: the card starts a flip and its flap turns.
        local.tm_min = (local.tm_min + 1) % 60;
        AdvanceEngineClock(1.0f / 60.0f);
        panels->Update();
    }
}
BENCHMARK(BM_PellucineFlipUpdate)->Unit(benchmark::kMicrosecond);
}
}
