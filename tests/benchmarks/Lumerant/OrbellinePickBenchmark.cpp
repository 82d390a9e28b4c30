// The globe's pick objects, highlight geometry and grass: the exact ray test
// of a geometry pick object of 10,000 triangles, welding 2,000 helper
// squares into one mesh with its border chains, and the kit's two grass
// areas generated against the same areas read from their cache.
#include "Lumerant/Products/Orbelline/GrassKit.h"

#include "Orbelline/Highlight/ObjectHighlighter.h"
#include "Orbelline/Picker/GeomObject.h"

#include <BlobCursor.h>
#include <RandomGenerators.h>
#include <SceneFileBuilder.h>
#include <TuningControl.h>

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

using Orbelline3D::CObjectPicker;

namespace
{
// A pick geometry body of a grid of squares (two triangles each) side by side along x.
std::shared_ptr<CObjectPicker::CGeomObject> Strip(int squares, float x0)
{
    std::vector<uint8_t> bytes;
    SceneFileBuilder::AppendFloats(bytes, {x0, 0, 0, x0 + squares, 1, 0, 0, 0, 0});
    SceneFileBuilder::AppendU32(bytes, static_cast<uint32_t>(4 * squares));
    for (int i = 0; i < squares; ++i)
        SceneFileBuilder::AppendFloats(bytes, {x0 + i, 0, 0, x0 + i + 1, 0, 0, x0 + i + 1, 1, 0, x0 + i, 1, 0});
    SceneFileBuilder::AppendU32(bytes, static_cast<uint32_t>(6 * squares));
    for (uint32_t i = 0; i < static_cast<uint32_t>(squares); ++i)
        for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u})
            SceneFileBuilder::AppendU32(bytes, 4 * i + corner);
    BlobCursor cursor(bytes.data(), bytes.size(), "strip");
    return std::make_shared<CObjectPicker::CGeomObject>(cursor, std::unordered_set<uint32_t>{1}, Ogre::Vector3::ZERO,
                                                        Ogre::Quaternion::IDENTITY, Ogre::Vector3::UNIT_SCALE);
}

void BM_IntersectTenThousandTriangles(benchmark::State& state)
{
    const auto strip = Strip(5000, 0.0f);
    strip->SetScale(0.0f, 1.0f);
    // Through the last triangle: every triangle is tried.
    const Ogre::Ray ray(Ogre::Vector3(4999.2f, 0.7f, 5.0f), Ogre::Vector3::NEGATIVE_UNIT_Z);
    for (auto _ : state)
        benchmark::DoNotOptimize(strip->Intersect(ray, 0, 0));
}
BENCHMARK(BM_IntersectTenThousandTriangles)->Unit(benchmark::kMicrosecond);

void BM_MergeAndOutlineTwoThousandHelpers(benchmark::State& state)
{
    CObjectPicker::ObjectList helpers;
    for (int i = 0; i < 2000; ++i)
        helpers.push_back(Strip(1, static_cast<float>(i)));
    std::vector<Ogre::Vector3> vertices;
    std::vector<uint16_t> indices;
    Orbelline3D::CObjectHighlighter::BorderLines lines;
    for (auto _ : state)
    {
        Orbelline3D::CObjectHighlighter::MergeHelperMeshes(helpers, vertices, indices);
        Orbelline3D::CObjectHighlighter::ExtractBorderLines(vertices, indices, lines);
        benchmark::DoNotOptimize(lines.points.data());
    }
    state.counters["vertices"] = static_cast<double>(vertices.size());
}
BENCHMARK(BM_MergeAndOutlineTwoThousandHelpers)->Unit(benchmark::kMillisecond);

// The kit's two areas of 10,000 copies each: generated (argument 0) or read from their cache (1).
void BM_KitGrassAreas(benchmark::State& state)
{
    GLRenderRoot render(GLRenderRoot::Shown(64, 64));
    LoadGrassKit(render);
    TuningControl tuning;
    std::vector<uint8_t> cache;
    {
        Orbelline3D::COrbellineGrass grass(&tuning, render.GetSceneManager());
        GenerateKitGrass(grass);
        const std::string path = TestPaths::MakeTempDir("GrassBenchmark") + "/grass.bin";
        grass.SaveInstances(path);
        std::ifstream file(path, std::ios::binary);
        cache.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    for (auto _ : state)
    {
        SharedRandom().seed(5489);
        Orbelline3D::COrbellineGrass grass(&tuning, render.GetSceneManager());
        if (state.range(0) == 0)
            GenerateKitGrass(grass);
        else
            grass.LoadInstances(cache.data(), cache.size(), "grass.bin", Ogre::RGN_DEFAULT);
        benchmark::DoNotOptimize(grass.m_Areas.data());
    }
}
BENCHMARK(BM_KitGrassAreas)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
}
