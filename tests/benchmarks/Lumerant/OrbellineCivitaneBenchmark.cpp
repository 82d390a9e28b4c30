// A frame of the globe in the Civitane mode (update, the people manager's
// culling and index rewrite, a 1280x720 render) against a bare OGRE loop
// drawing the same loaded content.
#include "SceneFrameRatio.h"

#include "Orbelline/App/Orbelline.h"
#include "Orbelline/Entities/OrbellineEntitiesManager.h"

#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <benchmark/benchmark.h>

namespace
{
// The globe as the Civitane edition's host starts it.
class CivitaneGlobe : public Orbelline3D::COrbelline
{
public:
    bool createScene() override
    {
        if (!COrbelline::createScene())
            return false;
        SetMode("Civitane", 4);
        return peopleManager != nullptr;
    }
};

void BM_OrbellineCivitaneFrame(benchmark::State& state)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.width = 1280;
    options.height = 720;
    const std::string resources = TestPaths::BinDir() + "/Resources/";
    options.AddContentFolder(resources + "OrbellineLite");
    options.folders.push_back(resources + "OrbellineLite/Fonts");
    options.folders.push_back(resources + "Effects/StarrySky");
    options.options.emplace("values.txt", "values.txt");
    RunSceneFrameRatio(state, new CivitaneGlobe(), options);
}
BENCHMARK(BM_OrbellineCivitaneFrame)->Unit(benchmark::kMicrosecond);
}
