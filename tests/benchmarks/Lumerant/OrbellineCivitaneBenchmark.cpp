// A frame of the globe in the Civitane mode (update, the people manager's
// culling and index rewrite, a 1280x720 render) against a bare OGRE loop
// drawing the same loaded content.
#include "Lumerant/Products/Orbelline/GlobeSceneRun.h"

#include "SceneFrameRatio.h"

#include "Orbelline/App/Orbelline.h"

#include <HostTestTools.h>
#include <SceneHarness.h>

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
    RunSceneFrameRatio(state, new CivitaneGlobe(), GlobeSceneRun::KitOptions({}, 1, 1280, 720));
}
BENCHMARK(BM_OrbellineCivitaneFrame)->Unit(benchmark::kMicrosecond);
}
