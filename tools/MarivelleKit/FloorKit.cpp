#include "FloorKit.h"

#include "OceanKit.h"

#include <KitVectors.h>
#include <SceneFileBuilder.h>
#include <ShapeMesh.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

namespace
{
using F = SceneFileBuilder;
using Vec = std::array<float, 3>;
using KitVectors::kPi;
constexpr float kFloorSide = 3000.0f;

// The sand's height at a point: long low dunes with a finer swell.
float Dune(float x, float y, float relief)
{
    return relief * (std::sin(x * 0.004f + 0.7f * std::sin(y * 0.003f)) * 12.0f + std::sin(y * 0.011f + x * 0.002f) * 4.0f);
}

// A square grid of cells on the dunes, facing up.
ShapeMesh Sand(int cells, float relief)
{
    ShapeMesh grid;
    const float half = kFloorSide / 2.0f;
    for (int j = 0; j <= cells; ++j)
    {
        for (int i = 0; i <= cells; ++i)
        {
            const float x = -half + kFloorSide * static_cast<float>(i) / cells;
            const float y = -half + kFloorSide * static_cast<float>(j) / cells;
            grid.AddVertex({x, y, Dune(x, y, relief)}, {0, 0, 1}, static_cast<float>(i) * 0.5f,
                           static_cast<float>(j) * 0.5f);
        }
    }
    for (int j = 0; j < cells; ++j)
    {
        for (int i = 0; i < cells; ++i)
        {
            const uint32_t a = static_cast<uint32_t>(j * (cells + 1) + i);
            grid.AddQuad(a, a + 1, a + cells + 2, a + cells + 1, {0, 0, 1});
        }
    }
    grid.ComputeNormals();
    return grid;
}

// A boulder: a lumpy dome of two rings and a crown, its radii varied by seed.
ShapeMesh Boulder(float radius, int seed)
{
    constexpr int kAround = 7;
    ShapeMesh rock;
    const float rings[][2] = {{1.0f, 0.0f}, {0.8f, 0.55f}, {0.4f, 0.9f}};
    for (const auto& ring : rings)
    {
        for (int k = 0; k < kAround; ++k)
        {
            const float angle = 2.0f * kPi * static_cast<float>(k) / kAround;
            const float lump = 0.8f + 0.35f * std::fabs(std::sin(static_cast<float>(seed * 7 + k) * 1.7f));
            const float r = radius * ring[0] * lump;
            rock.AddVertex({std::cos(angle) * r, std::sin(angle) * r, radius * ring[1] * 0.8f},
                           {std::cos(angle), std::sin(angle), ring[1]}, static_cast<float>(k) / kAround, ring[1]);
        }
    }
    for (int ring = 0; ring < 2; ++ring)
    {
        for (int k = 0; k < kAround; ++k)
        {
            const uint32_t a = static_cast<uint32_t>(ring * kAround + k);
            const uint32_t b = static_cast<uint32_t>(ring * kAround + (k + 1) % kAround);
            const float angle = 2.0f * kPi * (static_cast<float>(k) + 0.5f) / kAround;
            rock.AddQuad(a, b, b + kAround, a + kAround, {std::cos(angle), std::sin(angle), 0.4f});
        }
    }
    const uint32_t crown = rock.AddVertex({0.0f, 0.0f, radius * 0.85f}, {0, 0, 1}, 0.5f, 1.0f);
    for (int k = 0; k < kAround; ++k)
        rock.AddTriangle(2 * kAround + k, 2 * kAround + (k + 1) % kAround, crown, {0, 0, 1});
    rock.ComputeNormals();
    return rock;
}

struct Version
{
    const char* sceneFile;
    const char* listFile;
    const char* name;
    int cells;
    float relief;
    int boulders;
};

bool WriteVersion(const std::string& folder, const Version& version)
{
    using MarivelleKit::kFloorHeight;
    SceneFileBuilder builder;
    builder.AddMaterial("Sand 01", {{"Diffuse", {"MarivelleSand.png"}}});
    builder.AddMaterial("Rock 01", {{"Diffuse", {"MarivelleRock.png"}}});
    std::vector<std::string> names;
    names.push_back(std::string("Floor_") + version.name);
    Sand(version.cells, version.relief).AddTo(builder, names.back(), "Sand 01", F::Translation(0.0f, 0.0f, kFloorHeight));
    // Boulders scattered round the units' water, the nearest in the static camera's view.
    const Vec places[] = {{160.0f, -60.0f, 0.0f},  {-220.0f, 140.0f, 0.0f}, {60.0f, 320.0f, 0.0f},
                          {-380.0f, -200.0f, 0.0f}, {420.0f, 260.0f, 0.0f}, {-60.0f, -420.0f, 0.0f},
                          {300.0f, -380.0f, 0.0f},  {-520.0f, 420.0f, 0.0f}};
    for (int i = 0; i < version.boulders; ++i)
    {
        char name[64];
        std::snprintf(name, sizeof(name), "Rock_%s_%02d", version.name, i + 1);
        names.emplace_back(name);
        const Vec& place = places[i];
        Boulder(22.0f + 9.0f * static_cast<float>(i % 3), i)
            .AddTo(builder, name, "Rock 01",
                   F::Translation(place[0], place[1], kFloorHeight + Dune(place[0], place[1], version.relief) - 4.0f));
    }
    std::ofstream list(folder + "/" + version.listFile);
    for (const std::string& name : names)
        list << name << "\n";
    return static_cast<bool>(list) && builder.Write(folder + "/" + version.sceneFile);
}

// Pale sand with fine ripples.
std::array<float, 4> SandColour(float u, float v)
{
    const float ripple = 0.5f + 0.5f * std::sin(2.0f * kPi * (6.0f * v + 0.6f * std::sin(2.0f * kPi * u)));
    const float grain = 0.04f * std::sin(97.0f * u + 53.0f * v) * std::sin(71.0f * v - 31.0f * u);
    return {0.72f + 0.1f * ripple + grain, 0.66f + 0.09f * ripple + grain, 0.5f + 0.07f * ripple + grain, 1.0f};
}

// Grey-green stone with darker patches of growth.
std::array<float, 4> RockColour(float u, float v)
{
    const float patch = 0.5f + 0.5f * std::sin(2.0f * kPi * (3.0f * u + std::sin(2.0f * kPi * 2.0f * v)));
    return {0.36f - 0.1f * patch, 0.4f - 0.05f * patch, 0.36f - 0.08f * patch, 1.0f};
}
}

namespace MarivelleKit
{
bool WriteFloor(const std::string& folder)
{
    const Version versions[] = {{"Ocean_floor.SSS", "objs_full_floor.txt", "full", 40, 1.0f, 8},
                                {"Ocean_floor_low.SSS", "objs_low_floor.txt", "low", 16, 1.0f, 3},
                                {"Ocean_floor_lite.SSS", "objs_lite_floor.txt", "lite", 2, 0.0f, 0}};
    bool written = true;
    for (const Version& version : versions)
        written = written && WriteVersion(folder, version);
    written = written && WriteImage(folder + "/Textures/MarivelleSand.png", 128, SandColour);
    return written && WriteImage(folder + "/Textures/MarivelleRock.png", 64, RockColour);
}
}
