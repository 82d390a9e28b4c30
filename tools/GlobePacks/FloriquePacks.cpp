#include "FloriquePacks.h"

#include "GeometryCacheWriter.h"
#include "GrassPacks.h"
#include "OrbellinePackWriter.h"

#include <ImageFiles.h>
#include <KitVectors.h>
#include <LandMask.h>
#include <MeshBytesWriter.h>
#include <SceneFileBuilder.h>
#include <ShapeMesh.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <vector>

namespace FloriquePacks
{
namespace
{
using Vec = ShapeMesh::Vec;
using F = SceneFileBuilder;

using KitVectors::kPi;
// A tree's height in the globe's units: large enough to be seen from orbit.
constexpr float kTreeHeight = 1000.0f;
constexpr int kTrunkLevels = 3;

// The forests: centre longitude and latitude, radius in degrees and trees.
struct Forest
{
    const char* name;
    float longitude;
    float latitude;
    float radius;
    int trees;
    // Share of conifers, the rest round broadleaf crowns.
    float conifers;
};

const Forest kForests[] = {
    {"Amazonia", -60.0f, -10.0f, 9.0f, 70, 0.0f},  {"Congo", 22.0f, 2.0f, 8.0f, 50, 0.1f},
    {"Taiga", 95.0f, 60.0f, 10.0f, 60, 1.0f},     {"Boreal", -105.0f, 55.0f, 10.0f, 60, 0.9f},
    {"Europe", 22.0f, 50.0f, 7.0f, 40, 0.5f},      {"Appalachia", -80.5f, 37.5f, 6.0f, 30, 0.3f},
    {"China", 104.0f, 32.0f, 7.0f, 30, 0.4f},
};

// One tree: where it stands and how it looks.
struct Tree
{
    int number;
    F::Matrix matrix;
    bool conifer;
    bool noLOD;
    bool twoParts;
};

Vec Normalised(const Vec& v)
{
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return {v[0] / length, v[1] / length, v[2] / length};
}

Vec Cross(const Vec& a, const Vec& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// A small generator of its own, so the kit comes out the same every time.
float Next(uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 16777216.0f;
}

// Stands a tree at the place: local z along the globe's normal, turned by
// angle about it, scaled.
F::Matrix FloriquePacksStanding(float longitude, float latitude, float angle, float scale)
{
    const Vec base = OrbellinePack::Surface(latitude, longitude, 0.0f);
    const Vec up = Normalised(base);
    const Vec east = Normalised(Cross({0.0f, 0.0f, 1.0f}, up));
    const Vec north = Cross(up, east);
    const float c = std::cos(angle), s = std::sin(angle);
    const Vec x = {c * east[0] + s * north[0], c * east[1] + s * north[1], c * east[2] + s * north[2]};
    const Vec y = Cross(up, x);
    F::Matrix m = F::Identity();
    for (int row = 0; row < 3; ++row)
    {
        m[0 + row] = x[row] * scale;
        m[4 + row] = y[row] * scale;
        m[8 + row] = up[row] * scale;
        m[12 + row] = base[row];
    }
    return m;
}

std::vector<Tree> PlantForests()
{
    std::vector<Tree> trees;
    uint32_t state = 73;
    for (const Forest& forest : kForests)
    {
        int planted = 0;
        for (int attempt = 0; planted < forest.trees && attempt < forest.trees * 20; ++attempt)
        {
            const float r = forest.radius * std::sqrt(Next(state));
            const float a = 2.0f * kPi * Next(state);
            const float latitude = forest.latitude + r * std::sin(a);
            const float longitude = forest.longitude + r * std::cos(a) / std::cos(latitude * kPi / 180.0f);
            if (EarthData::LandMask::Earth().LandAt(longitude, latitude) < 0.9f)
                continue;
            const float scale = 0.8f + 0.4f * Next(state);
            const bool conifer = Next(state) < forest.conifers;
            const int number = static_cast<int>(trees.size()) + 1;
            trees.push_back({number, FloriquePacksStanding(longitude, latitude, 2.0f * kPi * Next(state), scale),
                             conifer, false, false});
            ++planted;
        }
    }
    // One tree keeps its whole crown at every distance, one has a crown of two parts.
    trees[0].noLOD = true;
    trees[1].twoParts = true;
    return trees;
}

// A ring of n corners at height z and radius r, u along the ring, v given.
std::vector<uint32_t> FloriquePacksRing(ShapeMesh& mesh, int n, float z, float r, float v, float normalZ = 0.0f)
{
    std::vector<uint32_t> ring;
    for (int i = 0; i <= n; ++i)
    {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
        const Vec normal = Normalised({std::cos(a), std::sin(a), normalZ});
        ring.push_back(mesh.AddVertex({r * std::cos(a), r * std::sin(a), z}, normal,
                                      static_cast<float>(i) / static_cast<float>(n), v));
    }
    return ring;
}

void JoinRings(ShapeMesh& mesh, const std::vector<uint32_t>& lower, const std::vector<uint32_t>& upper, int n)
{
    for (int i = 0; i < n; ++i)
    {
        const float a = 2.0f * kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
        mesh.AddQuad(lower[i], lower[i + 1], upper[i + 1], upper[i], {std::cos(a), std::sin(a), 0.0f});
    }
}

// The trunk: a tapering prism of sides faces up into the crown.
ShapeMesh FloriquePacksTrunk(int sides)
{
    ShapeMesh mesh;
    const float h = kTreeHeight;
    const auto bottom = FloriquePacksRing(mesh, sides, 0.0f, 0.06f * h, 1.0f);
    const auto top = FloriquePacksRing(mesh, sides, 0.62f * h, 0.035f * h, 0.0f);
    JoinRings(mesh, bottom, top, sides);
    return mesh;
}

// Four boughs rising from the trunk, each a tapering blade seen from both sides.
ShapeMesh Branches()
{
    ShapeMesh mesh;
    const float h = kTreeHeight;
    for (int k = 0; k < 4; ++k)
    {
        const float a = kPi * 0.5f * static_cast<float>(k) + 0.4f;
        const Vec along = {std::cos(a), std::sin(a), 0.0f};
        const Vec side = {-std::sin(a), std::cos(a), 0.0f};
        const float w = 0.025f * h, reach = 0.26f * h, z0 = 0.32f + 0.06f * static_cast<float>(k % 2);
        const uint32_t p = mesh.AddVertex({side[0] * w, side[1] * w, z0 * h}, {0, 0, 1}, 0.0f, 1.0f);
        const uint32_t q = mesh.AddVertex({-side[0] * w, -side[1] * w, z0 * h}, {0, 0, 1}, 1.0f, 1.0f);
        const uint32_t t = mesh.AddVertex({along[0] * reach, along[1] * reach, (z0 + 0.2f) * h}, {0, 0, 1}, 0.5f,
                                          0.0f);
        mesh.AddTriangle(p, q, t, {0.0f, 0.0f, 1.0f});
        mesh.AddTriangle(p, t, q, {0.0f, 0.0f, -1.0f});
    }
    return mesh;
}

// A broadleaf crown: a squat ball of leaves.
ShapeMesh RoundCrown()
{
    ShapeMesh mesh;
    const float h = kTreeHeight;
    constexpr int kSides = 8, kBands = 5;
    std::vector<std::vector<uint32_t>> rings;
    for (int b = 0; b <= kBands; ++b)
    {
        const float polar = kPi * static_cast<float>(b) / kBands;
        const float r = 0.3f * h * std::sin(polar) + 0.001f;
        rings.push_back(FloriquePacksRing(mesh, kSides, 0.68f * h - 0.25f * h * std::cos(polar), r,
                             static_cast<float>(b) / kBands, -std::cos(polar)));
    }
    for (int b = 0; b < kBands; ++b)
        JoinRings(mesh, rings[b], rings[b + 1], kSides);
    return mesh;
}

// A conifer crown: three stacked cones, narrower upwards.
ShapeMesh ConeCrown()
{
    ShapeMesh mesh;
    const float h = kTreeHeight;
    constexpr int kSides = 8;
    for (int tier = 0; tier < 3; ++tier)
    {
        const float z = (0.3f + 0.22f * static_cast<float>(tier)) * h;
        const float r = (0.26f - 0.06f * static_cast<float>(tier)) * h;
        const auto skirt = FloriquePacksRing(mesh, kSides, z, r, 1.0f, 0.6f);
        const auto tip = FloriquePacksRing(mesh, kSides, z + 0.36f * h, 0.002f * h, 0.0f, 0.6f);
        JoinRings(mesh, skirt, tip, kSides);
        const auto under = FloriquePacksRing(mesh, kSides, z, r, 0.5f, -1.0f);
        const uint32_t centre = mesh.AddVertex({0.0f, 0.0f, z + 0.02f * h}, {0, 0, -1}, 0.5f, 0.5f);
        for (int i = 0; i < kSides; ++i)
            mesh.AddTriangle(under[i], under[i + 1], centre, {0.0f, 0.0f, -1.0f});
    }
    return mesh;
}

// Blossoms at the top of a crown: the second part of the two-part tree.
ShapeMesh Blossoms()
{
    ShapeMesh mesh;
    const float h = kTreeHeight;
    for (int k = 0; k < 5; ++k)
    {
        const float a = 2.0f * kPi * static_cast<float>(k) / 5.0f;
        mesh.AddBox({0.18f * h * std::cos(a), 0.18f * h * std::sin(a), 0.9f * h}, {0.04f * h, 0.04f * h, 0.04f * h});
    }
    return mesh;
}

// Triangles by level: every triangle at level 0, fewer further away.
std::vector<std::vector<uint32_t>> Levels(const ShapeMesh& mesh, int levels)
{
    const uint32_t triangles = static_cast<uint32_t>(mesh.Indices().size() / 3);
    std::vector<std::vector<uint32_t>> lists;
    for (int level = 0; level < levels; ++level)
    {
        std::vector<uint32_t>& list = lists.emplace_back();
        const uint32_t kept = std::max(1u, triangles * static_cast<uint32_t>(levels - level) / levels);
        for (uint32_t t = 0; t < kept; ++t)
            list.push_back(3 * t);
    }
    return lists;
}

// The cache's row-major form of a scene file's column-major matrix.
GeometryCacheWriter::Transform RowMajor(const F::Matrix& m)
{
    GeometryCacheWriter::Transform out{};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            out[row * 4 + column] = m[column * 4 + row];
    return out;
}

std::string FloriquePacksNumbered(const char* format, int number)
{
    char name[64];
    std::snprintf(name, sizeof(name), format, number);
    return name;
}

std::string CrownName(const Tree& tree)
{
    if (tree.noLOD)
        return FloriquePacksNumbered("Trees_leaves01_noLOD_%03d", tree.number);
    return FloriquePacksNumbered(tree.twoParts ? "Trees_leaves02_%03d" : "Trees_leaves01_%03d", tree.number);
}

// Leaves: mottled deep greens with gaps, darker toward the bottom, so that
// forests stand out from the land.
RgbaImage FloriquePacksLeaves()
{
    RgbaImage image = BlankImage(64, 64, 0);
    uint32_t state = 7;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
        {
            const float n = Next(state);
            const float shade = 0.7f + 0.3f * n;
            PutPixel(image, x, y, 0.08f * shade, (y < 32 ? 0.36f : 0.24f) * shade, 0.06f * shade,
                     n < 0.08f ? 0.0f : 1.0f);
        }
    return image;
}

// Bark: brown with dark vertical furrows.
RgbaImage Bark()
{
    RgbaImage image = BlankImage(32, 32, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
        {
            const float furrow = (x % 6) < 2 ? 0.6f : 1.0f;
            PutPixel(image, x, y, 0.42f * furrow, 0.28f * furrow, 0.16f * furrow);
        }
    return image;
}

RgbaImage Blossom()
{
    RgbaImage image = BlankImage(8, 8, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            PutPixel(image, x, y, 0.98f, 0.72f, 0.82f);
    return image;
}

bool WriteTreePackAndCaches(const std::string& folder, const std::vector<Tree>& trees)
{
    SceneFileBuilder builder;
    builder.AddMaterial("TreeLeaves01", {{"Diffuse", {"TreeLeaves.png"}}});
    builder.AddMaterial("TreeBranches01", {{"Diffuse", {"TreeBark.png"}}});
    builder.AddMaterial("TreeBarks01", {{"Diffuse", {"TreeBark.png"}}});
    builder.AddMaterial("TreeBlossom01", {{"Diffuse", {"TreeBlossom.png"}}});
    GeometryCacheWriter crowns("Trees_leaves_EEM_", kTrunkLevels, {{"Diffuse", "TreeLeaves.png"}}, 128);
    GeometryCacheWriter branches("Trees_braches_EEM_", kTrunkLevels, {{"Diffuse", "TreeBark.png"}}, 0);
    GeometryCacheWriter trunks("Trees_trunks_EEM_", kTrunkLevels, {{"Diffuse", "TreeBark.png"}}, 0);

    const ShapeMesh round = RoundCrown(), cone = ConeCrown(), boughs = Branches(), blossoms = Blossoms();
    const ShapeMesh trunkLevels[kTrunkLevels] = {FloriquePacksTrunk(6), FloriquePacksTrunk(4), FloriquePacksTrunk(3)};
    for (const Tree& tree : trees)
    {
        const ShapeMesh& crown = tree.conifer ? cone : round;
        ScenePack::GeomObject& leaves = crown.AddTo(builder, CrownName(tree), "TreeLeaves01", tree.matrix);
        if (tree.twoParts)
            MeshBytesWriter::FillMesh(*leaves.mutable_meshframe(0)->add_mesh(), "TreeBlossom01",
                                      ShapeMesh::kVertexFormat, blossoms.Vertices(), blossoms.Indices());
        boughs.AddTo(builder, FloriquePacksNumbered("Trees_branches01_%03d", tree.number), "TreeBranches01",
                     tree.matrix);
        for (int level = 0; level < kTrunkLevels; ++level)
            trunkLevels[level].AddTo(builder,
                                     FloriquePacksNumbered("Trees_barks%03d_LOD", tree.number) + std::to_string(level),
                                     "TreeBarks01", tree.matrix);

        const GeometryCacheWriter::Transform transform = RowMajor(tree.matrix);
        crowns.Add(crown, transform, tree.noLOD, Levels(crown, kTrunkLevels));
        branches.Add(boughs, transform, false, Levels(boughs, kTrunkLevels));
        // The trunk's levels are the fewer sides of its lower levels' prisms,
        // drawn from the level-0 mesh: its first faces.
        std::vector<std::vector<uint32_t>> trunkLists;
        for (int level = 0; level < kTrunkLevels; ++level)
        {
            const size_t faces = trunkLevels[level].Indices().size() / 3;
            std::vector<uint32_t>& list = trunkLists.emplace_back(faces);
            std::iota(list.begin(), list.end(), 0u);
            for (uint32_t& first : list)
                first *= 3;
        }
        trunks.Add(trunkLevels[0], transform, false, trunkLists);
    }
    return builder.Write(folder + "/trees.SSS") && crowns.Write(folder + "/TreesCrowns.bin") &&
           branches.Write(folder + "/TreesBranches.bin") && trunks.Write(folder + "/TreesTrunks.bin");
}

// A patch of the globe's surface over a forest, for picking it.
ShapeMesh ForestPatch(const Forest& forest)
{
    ShapeMesh mesh;
    constexpr int kSides = 12;
    const Vec centre = OrbellinePack::Surface(forest.latitude, forest.longitude, 5.0f);
    const uint32_t middle = mesh.AddVertex(centre, Normalised(centre), 0.5f, 0.5f);
    std::vector<uint32_t> rim;
    for (int i = 0; i <= kSides; ++i)
    {
        const float a = 2.0f * kPi * static_cast<float>(i) / kSides;
        const float latitude = forest.latitude + forest.radius * std::sin(a);
        const float longitude = forest.longitude + forest.radius * std::cos(a) / std::cos(latitude * kPi / 180.0f);
        const Vec p = OrbellinePack::Surface(latitude, longitude, 5.0f);
        rim.push_back(mesh.AddVertex(p, Normalised(p), 0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)));
    }
    for (int i = 0; i < kSides; ++i)
        mesh.AddTriangle(middle, rim[i], rim[i + 1], Normalised(centre));
    return mesh;
}

// The trees' own fog, after the globe kit's lines of the mode's values
// file: light, far behind the globe's, so that forests keep their green.
bool AppendTreeFog(const std::string& path)
{
    std::ofstream file(path, std::ios::app);
    for (const char* group : {"Default", "Scattering"})
    {
        const char* const levels[] = {"Min", "Mid", "Max"};
        for (int level = 0; level < 3; ++level)
            file << "Fog." << group << ".Trees." << levels[level] << "Start " << 90000 + 10000 * level << "\n"
                 << "Fog." << group << ".Trees." << levels[level] << "End " << 400000 + 50000 * level << "\n";
    }
    return static_cast<bool>(file);
}

bool FloriquePacksWriteHelpers(const std::string& path)
{
    SceneFileBuilder builder;
    for (const Forest& forest : kForests)
        ForestPatch(forest).AddTo(builder, std::string("HTRS_") + forest.name, "ObjectFill");
    return builder.Write(path);
}
}

bool Write(const std::string& folder)
{
    const std::string textures = folder + "/Textures/";
    return WritePng(textures + "TreeLeaves.png", FloriquePacksLeaves()) &&
           WritePng(textures + "TreeBark.png", Bark()) && WritePng(textures + "TreeBlossom.png", Blossom()) &&
           WriteTreePackAndCaches(folder, PlantForests()) && FloriquePacksWriteHelpers(folder + "/trees_helpers.SSS") &&
           GrassPacks::WriteModePacks(folder) && AppendTreeFog(folder + "/Florique.txt");
}
}
