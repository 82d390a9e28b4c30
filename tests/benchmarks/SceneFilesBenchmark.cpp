#include "CSpline.h"
#include "SceneFileParser.h"

#include "Scene.pb.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

// One CSpline::GetPoint on a winding 200-point path; each call rebuilds its
// segment's length table.
static void BM_SplineGetPoint(benchmark::State& state)
{
    CSpline spline(10);
    for (int i = 0; i < 200; ++i)
        spline.AddPoint(Ogre::Vector3(std::cos(i * 0.3f) * 20, i * 0.5f, std::sin(i * 0.3f) * 20), false);
    const float total = spline.GetKeys().back().value;
    float distance = 0;
    Ogre::Vector3 point;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(spline.GetPoint(distance, point));
        distance = std::fmod(distance + 0.37f, total);
    }
}
BENCHMARK(BM_SplineGetPoint);

// Parsing a scene file of 200 animated objects with 2000-vertex meshes (about 10 MB).
static void BM_ParseSceneFile(benchmark::State& state)
{
    ScenePack::Scene scene;
    for (int i = 0; i < 200; ++i)
    {
        ScenePack::GeomObject* geom = scene.add_geomobject();
        geom->mutable_object()->set_name("Object" + std::to_string(i));
        for (int frame = 0; frame < 30; ++frame)
        {
            ScenePack::MatrixFrame* key = geom->mutable_object()->add_matrixframe();
            key->set_time(frame * 33);
            for (int v = 0; v < 16; ++v)
                key->mutable_matrix()->add_values(static_cast<float>(v));
        }
        ScenePack::Mesh* mesh = geom->add_meshframe()->add_mesh();
        mesh->set_numvertices(2000);
        mesh->set_vertices(std::string(2000 * 24, '\x11'));
        mesh->set_numindices(6000);
        mesh->set_indices(std::string(6000 * 2, '\x01'));
        geom->mutable_meshframe(0)->set_time(0);
    }
    const std::string bytes = scene.SerializeAsString();
    for (auto _ : state)
    {
        ScenePack::Scene parsed;
        ParseSceneFile(parsed, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        benchmark::DoNotOptimize(parsed.geomobject_size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ParseSceneFile)->Unit(benchmark::kMillisecond);
