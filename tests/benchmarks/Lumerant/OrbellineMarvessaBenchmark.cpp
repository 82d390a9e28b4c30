// A frame of the globe in the Marvessa mode (its merged buildings updated for
// the view, the routes, wheels, pumps, planes and ships; 1280x720) against a
// bare OGRE loop drawing the same loaded content.
#include "Lumerant/Products/Orbelline/GlobeSceneRun.h"

#include "SceneFrameRatio.h"

#include "Orbelline/App/Orbelline.h"
#include "Orbelline/Entities/OrbellineEntitiesManager.h"

#include <benchmark/benchmark.h>

namespace
{
// The globe as the Marvessa edition starts it.
class MarvessaGlobe : public Orbelline3D::COrbelline
{
public:
    bool createScene() override
    {
        if (!COrbelline::createScene())
            return false;
        SetMode("Marvessa", 1);
        return buildingsManager != nullptr;
    }
};

void BM_OrbellineMarvessaFrame(benchmark::State& state)
{
    EnterTestWorkingFolder();
    RunSceneFrameRatio(state, new MarvessaGlobe(), GlobeSceneRun::KitOptions({}, 1, 1280, 720));
}
BENCHMARK(BM_OrbellineMarvessaFrame)->Unit(benchmark::kMicrosecond);
}
