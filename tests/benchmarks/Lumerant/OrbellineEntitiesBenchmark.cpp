// The globe's entity managers, with 10,000 trees merged by a tree manager
// into 500 entities: a frame of the manager (Update, then drawing) against
// a bare loop drawing the same merged entities whole ("ratio", ours over
// bare), and Update timed early and late in a long run of frames
// ("late_over_early": per-frame work that grows with running time shows
// above 1); and the same trees made ready from a geometry cache against
// merged from their entities ("cache_over_merge").
#include "Lumerant/Products/Orbelline/GeometryCacheBytes.h"

#include "Orbelline/Entities/TreesEntityManager.h"

#include <CSceneLoader.h>

#include <GLRenderRoot.h>
#include <TestMesh.h>
#include <TuningControl.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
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
        render.AddBaseResources();
        for (const char* name : {"Trees.LOD.1.RadiusFactor", "Trees.LOD.2.RadiusFactor"})
            tuning.GetParameter(name, 0.5f);
        // A patch of 100 by 100 trees reaching past the camera's horizon.
        for (int row = 0; row < kSide; ++row)
            for (int column = 0; column < kSide; ++column)
            {
                const float longitude = -1.0f + 2.0f * column / kSide, latitude = -1.0f + 2.0f * row / kSide;
                const Ogre::Vector3 up(std::sin(longitude) * std::cos(latitude),
                                       -std::cos(longitude) * std::cos(latitude), std::sin(latitude));
                places.push_back({up * kRadius, Ogre::Vector3::UNIT_Z.getRotationTo(up)});
            }
        Plant();
        Merge();
        trees->SetRenderQueueGroup(98);

        Ogre::Camera* camera = render.GetCamera();
        camera->setNearClipDistance(10.0f);
        camera->setFarClipDistance(100000.0f);
        camera->getParentSceneNode()->setPosition(0.0f, -kRadius - 8000.0f, 0.0f);
        camera->getParentSceneNode()->lookAt(Ogre::Vector3::ZERO, Ogre::Node::TS_WORLD);
    }

    // The trees as entities of a fresh manager (merging takes their mesh with them).
    void Plant()
    {
        if (!Ogre::MeshManager::getSingleton().resourceExists("BenchmarkTreeMesh"))
            MakeTexturedMesh("BenchmarkTreeMesh", {TreeCone()});
        Ogre::SceneManager* scene = render.GetSceneManager();
        trees = std::make_unique<Orbelline3D::TreesEntityManager>(scene, &tuning, "Trees");
        for (size_t i = 0; i < places.size(); ++i)
        {
            Ogre::Entity* tree = scene->createEntity("BenchmarkTree" + std::to_string(i), "BenchmarkTreeMesh");
            scene->getRootSceneNode()->createChildSceneNode(places[i].first, places[i].second)->attachObject(tree);
            trees->AddEntity(tree);
        }
        trees->m_LevelsActive = true;
    }

    void Merge() { trees->CreateGeometry("Trees_leaves_EEM_"); }

    // The same trees as a geometry cache: groups of 20 cones in world space,
    // every level drawing all four triangles of each.
    std::vector<uint8_t> CacheOfTheTrees() const
    {
        const TexturedPart cone = TreeCone();
        CacheSpec spec;
        spec.groupCount = uint32_t((places.size() + 19) / 20);
        for (size_t first = 0; first < places.size(); first += 20)
        {
            CacheMeshSpec mesh;
            mesh.name = "BenchmarkCacheTrees" + std::to_string(first / 20);
            std::vector<CacheRecordSpec> records;
            for (size_t i = first; i < std::min(first + 20, places.size()); ++i)
            {
                const uint16_t base = uint16_t(mesh.positions.size());
                Ogre::Matrix4 transform;
                transform.makeTransform(places[i].first, Ogre::Vector3::UNIT_SCALE, places[i].second);
                CacheRecordSpec record;
                record.group = uint32_t(first / 20);
                for (size_t k = 0; k < 16; ++k)
                    record.transform[k] = transform[k / 4][k % 4];
                Ogre::AxisAlignedBox box;
                for (const Ogre::Vector3& corner : cone.positions)
                {
                    const Ogre::Vector3 world = transform * corner;
                    mesh.positions.push_back({world.x, world.y, world.z});
                    box.merge(world);
                }
                record.localBox = {-1, -1, 0, 1, 1, 4};
                record.worldBox = {box.getMinimum().x, box.getMinimum().y, box.getMinimum().z,
                                   box.getMaximum().x, box.getMaximum().y, box.getMaximum().z};
                std::vector<uint16_t> list;
                for (const uint32_t index : cone.indices)
                    list.push_back(uint16_t(base + index));
                mesh.indices.insert(mesh.indices.end(), list.begin(), list.end());
                record.lists = {list, list, list};
                records.push_back(record);
            }
            spec.meshes.push_back(mesh);
            spec.groups.push_back(records);
        }
        return CacheBytes(spec);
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
    std::vector<std::pair<Ogre::Vector3, Ogre::Quaternion>> places;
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

// Reading the forest's merged entities from a cache against merging them
// from the trees' entities (making the entities is not timed).
void BM_OrbellineTreesCacheAgainstMerge(benchmark::State& state)
{
    Forest forest;
    const std::vector<uint8_t> cache = forest.CacheOfTheTrees();
    CSceneLoader loader;
    double cached = 0.0;
    double merged = 0.0;
    for (auto _ : state)
    {
        forest.trees = std::make_unique<Orbelline3D::TreesEntityManager>(forest.render.GetSceneManager(),
                                                                         &forest.tuning, "Trees");
        Clock::time_point start = Clock::now();
        if (!forest.trees->LoadGeometryCache(cache.data(), cache.size(), "BenchmarkTrees.bin", "BaseWhite", loader))
        {
            state.SkipWithError("the cache was refused");
            return;
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        cached += seconds;
        state.SetIterationTime(seconds);

        forest.Plant();
        start = Clock::now();
        forest.Merge();
        merged += std::chrono::duration<double>(Clock::now() - start).count();
        forest.trees.reset();
    }
    state.counters["cache_over_merge"] = merged > 0.0 ? cached / merged : 0.0;
}
BENCHMARK(BM_OrbellineTreesCacheAgainstMerge)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
}
