// The shadow pictures for a 1280x720 window on the framework's test pack:
// thirty boxes floating over the receiver floor cast into a picture asked
// 1024 square, one box moving a little at every update so that every update
// in view draws. One update with the camera above the floor looking down at
// it and one with the camera turned away to the sky, each followed by a
// one-pixel read of the window so that the drawing is done, paired update by
// update. "out_of_view_ratio" is out of view over in view (the aim: below
// 0.05); "allocations" the heap allocations of an update in view once warm
// (the aim: none).
#include "benchmarks/Lumerant/PictureView.h"

#include <Common/Shadows/CDepthShadows.h>
#include <Common/Shadows/ProjectedShadowPass.h>
#include <Common/Shadows/UnitBlobShadows.h>

#include <CRandomBlur.h>

#include <OgreSceneNode.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The camera over the receiver floor looking down, the boxes over the floor;
// an update nudges the first box back and forth.
class FloorShadows
{
public:
    explicit FloorShadows(const PictureView& view)
    {
        Ogre::SceneNode* node = view.camera->getParentSceneNode();
        node->setPosition(5400.0f, 9400.0f, 4000.0f);
        node->setOrientation(Ogre::Quaternion::IDENTITY);
        for (int i = 0; i < 30; ++i)
        {
            const Ogre::Vector3 at(4300.0f + 300.0f * float(i % 6), 8300.0f + 300.0f * float(i / 6), 1500.0f);
            casters.push_back(view.Add(Box({-60, -60, -60}, {60, 60, 60}, "Solid"), at));
        }
    }

    void Nudge()
    {
        casters.front()->getParentSceneNode()->translate(m_Forth ? 1.0f : -1.0f, 0.0f, 0.0f);
        m_Forth = !m_Forth;
    }

    std::vector<Ogre::Entity*> casters;

private:
    bool m_Forth = true;
};

// A projected-shadow pass of the pack's shadow camera, its picture asked 1024
// square and its colour read in the scope.
std::unique_ptr<ProjectedShadowPass> FloorPass(const PictureView& view, const char* colourScope, bool blur)
{
    ProjectedShadowPass::Settings settings;
    settings.camera = "ShadowCamera";
    settings.defaultSize = 1024.0f;
    settings.colourScope = colourScope;
    settings.blur = blur;
    return std::make_unique<ProjectedShadowPass>(view.scene->sceneManager, view.camera, &view.scene->tuning, settings);
}

// Blurred as the families' kits blur it.
void BM_ProjectedShadowsInAndOutOfView(benchmark::State& state)
{
    PictureView view;
    if (!view.Ready(state))
        return;
    FloorShadows floor(view);
    const std::unique_ptr<ProjectedShadowPass> pass = FloorPass(view, "BenchProjectedShadows", true);
    if (!pass->IsActive() || !pass->GetBlur())
    {
        state.SkipWithError("no projected shadows");
        return;
    }
    pass->GetBlur()->SetTotalBlur(10);
    const std::vector<ProjectedShadowCaster> casters = {{floor.casters, {}}};
    view.Measure(state, [&] {
        floor.Nudge();
        pass->Render(casters);
        pass->Result();
    });
}
BENCHMARK(BM_ProjectedShadowsInAndOutOfView)->Unit(benchmark::kMicrosecond);

// The floor receives; the depth picture asked at its default size.
void BM_DepthShadowsInAndOutOfView(benchmark::State& state)
{
    PictureView view;
    if (!view.Ready(state))
        return;
    FloorShadows floor(view);
    Ogre::SceneManager* manager = view.scene->sceneManager;
    CDepthShadows shadows;
    shadows.Init(manager, manager->getCamera("ShadowCamera"), &view.scene->tuning, "BenchDepthShadows");
    shadows.AddReceiver(manager->getEntity("Receiver"), false, false);
    shadows.m_casters.insert(floor.casters.begin(), floor.casters.end());
    view.Measure(state, [&] {
        floor.Nudge();
        shadows.Update();
    });
}
BENCHMARK(BM_DepthShadowsInAndOutOfView)->Unit(benchmark::kMicrosecond);

// A blob under each of the thirty boxes, drawn unblurred as the snowy town draws them.
void BM_BlobShadowsInAndOutOfView(benchmark::State& state)
{
    PictureView view;
    if (!view.Ready(state))
        return;
    // The blob entity the blobs take, as the town's scene brings it.
    const std::string blob = view.Add(Square(100.0f, "Stone"), Ogre::Vector3::ZERO)->getName();
    FloorShadows floor(view);
    const std::unique_ptr<ProjectedShadowPass> pass = FloorPass(view, "BenchBlobShadows", false);
    UnitBlobShadows blobs;
    if (!pass->IsActive() || !blobs.Init(view.scene->sceneManager, *view.scene, blob))
    {
        state.SkipWithError("no blob shadows");
        return;
    }
    std::vector<Ogre::SceneNode*> figures;
    for (Ogre::Entity* caster : floor.casters)
        figures.push_back(caster->getParentSceneNode());
    view.Measure(state, [&] {
        floor.Nudge();
        blobs.Draw(*pass, figures);
    });
}
BENCHMARK(BM_BlobShadowsInAndOutOfView)->Unit(benchmark::kMicrosecond);
}
