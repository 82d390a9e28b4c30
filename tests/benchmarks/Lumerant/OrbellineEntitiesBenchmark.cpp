// The globe's entity managers, with 10,000 trees merged by a tree manager
// into 500 entities: a frame of the manager (Update, then drawing) against
// a bare loop drawing the same merged entities whole ("ratio", ours over
// bare), and Update timed early and late in a long run of frames
// ("late_over_early": per-frame work that grows with running time shows
// above 1).
#include "Orbelline/Entities/TreesEntityManager.h"

#include <GLRenderRoot.h>
#include <TestMesh.h>
#include <TuningControl.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMesh.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubMesh.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

namespace
{
constexpr float kRadius = 18531.69f;
constexpr int kSide = 100; // trees per row and per column

using Clock = std::chrono::steady_clock;

// A cone of a tree: four triangles over a square, two units wide, four high.
TexturedPart TreeCone()
{
    TexturedPart part;
    part.material = "Diffuse";
    part.positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}, {0, 0, 4}};
    part.indices = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4};
    return part;
}

struct Forest
{
    Forest()
        : render(GLRenderRoot::Shown(256, 256))
    {
        Ogre::SceneManager* scene = render.GetSceneManager();
        render.AddBaseResources();
        MakeTexturedMesh("BenchmarkTreeMesh", {TreeCone()});
        for (const char* name : {"Trees.LOD.1.RadiusFactor", "Trees.LOD.2.RadiusFactor"})
            tuning.GetParameter(name, 0.5f);
        trees = std::make_unique<Orbelline3D::TreesEntityManager>(scene, &tuning, "Trees");
        // A patch of 100 by 100 trees reaching past the camera's horizon.
        for (int row = 0; row < kSide; ++row)
            for (int column = 0; column < kSide; ++column)
            {
                const float longitude = -1.0f + 2.0f * column / kSide, latitude = -1.0f + 2.0f * row / kSide;
                const Ogre::Vector3 up(std::sin(longitude) * std::cos(latitude),
                                       -std::cos(longitude) * std::cos(latitude), std::sin(latitude));
                Ogre::Entity* tree = scene->createEntity("BenchmarkTree" + std::to_string(row * kSide + column),
                                                         "BenchmarkTreeMesh");
                scene->getRootSceneNode()
                    ->createChildSceneNode(up * kRadius, Ogre::Vector3::UNIT_Z.getRotationTo(up))
                    ->attachObject(tree);
                trees->AddEntity(tree);
            }
        trees->m_LevelsActive = true;
        trees->CreateGeometry("Trees_leaves_EEM_");
        trees->SetRenderQueueGroup(98);

        Ogre::Camera* camera = render.GetCamera();
        camera->setNearClipDistance(10.0f);
        camera->setFarClipDistance(100000.0f);
        camera->getParentSceneNode()->setPosition(0.0f, -kRadius - 8000.0f, 0.0f);
        camera->getParentSceneNode()->lookAt(Ogre::Vector3::ZERO, Ogre::Node::TS_WORLD);
    }

    // Every merged entity shown with the level-0 triangles of all its trees.
    void ShowWhole()
    {
        for (size_t group = 0; group < trees->GetInstances().size(); ++group)
        {
            Ogre::Entity* entity = trees->GetLevels()[0][group];
            Ogre::IndexData* data = entity->getMesh()->getSubMesh(0)->indexData;
            std::vector<uint16_t> indices;
            for (const Orbelline3D::EntityInstance& tree : trees->GetInstances()[group])
                indices.insert(indices.end(), tree.indexLists[0].begin(), tree.indexLists[0].end());
            data->indexBuffer->writeData(0, indices.size() * 2, indices.data(), true);
            data->indexCount = indices.size();
            entity->setVisible(true);
        }
    }

    double SecondsOfUpdates(int frames)
    {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < frames; ++i)
            trees->Update(render.GetCamera(), 0.0f);
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    GLRenderRoot render;
    TuningControl tuning;
    std::unique_ptr<Orbelline3D::TreesEntityManager> trees;
};

void BM_OrbellineTreesFrame(benchmark::State& state)
{
    Forest forest;
    double ours = 0.0;
    double bare = 0.0;
    for (auto _ : state)
    {
        Clock::time_point start = Clock::now();
        forest.trees->Update(forest.render.GetCamera(), 0.0f);
        forest.render.RenderFrame();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        ours += seconds;
        state.SetIterationTime(seconds);

        forest.ShowWhole();
        start = Clock::now();
        forest.render.RenderFrame();
        bare += std::chrono::duration<double>(Clock::now() - start).count();
    }
    state.counters["ratio"] = bare > 0.0 ? ours / bare : 0.0;
    state.counters["drawn"] = static_cast<double>(forest.trees->GetDrawnCount());
    state.counters["entities"] = static_cast<double>(forest.trees->GetLevels()[0].size());
}
BENCHMARK(BM_OrbellineTreesFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OrbellineTreesUpdateOverTime(benchmark::State& state)
{
    Forest forest;
    for (auto _ : state)
    {
        const double early = forest.SecondsOfUpdates(1000);
        forest.SecondsOfUpdates(10000);
        const double late = forest.SecondsOfUpdates(1000);
        state.SetIterationTime(late / 1000);
        state.counters["late_over_early"] = early > 0.0 ? late / early : 0.0;
    }
}
BENCHMARK(BM_OrbellineTreesUpdateOverTime)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
}
