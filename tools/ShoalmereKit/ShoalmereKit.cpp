#include "ShoalmereKit.h"

#include <KitVectors.h>

#include "ShoalmereTextures.h"

#include <SceneFileBuilder.h>
#include <ShapeMesh.h>
#include <KitSounds.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

namespace ShoalmereKit
{
namespace
{
using namespace KitVectors;
using F = SceneFileBuilder;
using Vec = ShapeMesh::Vec;

using KitVectors::kPi;
constexpr Vec kUp{0.0f, 0.0f, 1.0f};
// The foam templates wait far below the sea floor, never seen.
constexpr float kTemplateDepth = -3000.0f;

// A stem with a two-digit number, as the scene names its numbered objects.
std::string FormatName(const std::string& stem, int number)
{
    return stem + (number < 10 ? "0" : "") + std::to_string(number);
}

// The shore's height above the base of "Sand01": dunes rising toward the
// land (-Y), a wide flat shore the waves run over, then a drop to the floor.
float SandHeight(float x, float y)
{
    if (y < -1200.0f)
        return -2.0f + (-1200.0f - y) * 0.06f + 8.0f * std::sin(x * 0.002f) * std::min(1.0f, (-1200.0f - y) / 500.0f);
    if (y < 2500.0f)
        return -2.0f - 0.0032f * (y + 1200.0f);
    return std::max(-220.0f, -13.84f - (y - 2500.0f) * 0.2f);
}

// A node (or a camera or light) at eye whose -Z looks at target, +Z of the scene up.
F::Matrix LookAt(const Vec& eye, const Vec& target)
{
    const Vec forward = Normalised(Add(target, eye, -1.0f));
    const Vec right = Normalised(Cross(forward, kUp));
    const Vec up = Cross(right, forward);
    return {right[0], right[1],   right[2],   0.0f, up[0],  up[1],  up[2],  0.0f,
            -forward[0], -forward[1], -forward[2], 0.0f, eye[0], eye[1], eye[2], 1.0f};
}

// A surface over a grid of x and y, raised by height, its front up.
ShapeMesh Surface(const std::vector<float>& xs, const std::vector<float>& ys,
                  const std::function<float(float, float)>& height, float uvScale)
{
    ShapeMesh shape;
    for (float y : ys)
        for (float x : xs)
            shape.AddVertex({x, y, height(x, y)}, kUp, x / uvScale, y / uvScale);
    const uint32_t columns = static_cast<uint32_t>(xs.size());
    for (uint32_t row = 0; row + 1 < ys.size(); ++row)
    {
        for (uint32_t column = 0; column + 1 < columns; ++column)
        {
            const uint32_t at = row * columns + column;
            shape.AddQuad(at, at + 1, at + columns + 1, at + columns, kUp);
        }
    }
    shape.ComputeNormals();
    return shape;
}

std::vector<float> Steps(float from, float to, float step)
{
    std::vector<float> values;
    for (float value = from; value < to + step * 0.5f; value += step)
        values.push_back(value);
    return values;
}

// A flat quad in the XY plane around the origin, its front up: the foam templates (four vertices, six indices).
ShapeMesh FlatQuad(float width, float depth)
{
    ShapeMesh quad;
    const uint32_t a = quad.AddVertex({-width / 2, -depth / 2, 0}, kUp, 0, 1);
    const uint32_t b = quad.AddVertex({-width / 2, depth / 2, 0}, kUp, 0, 0);
    const uint32_t c = quad.AddVertex({width / 2, depth / 2, 0}, kUp, 1, 0);
    const uint32_t d = quad.AddVertex({width / 2, -depth / 2, 0}, kUp, 1, 1);
    quad.AddQuad(a, b, c, d, kUp);
    return quad;
}

// A ring of sides around an axis through the points, each ring of its radius; outward faces.
ShapeMesh Tube(const std::vector<Vec>& axis, const std::vector<float>& radii, int sides, float vRepeat)
{
    ShapeMesh tube;
    for (size_t i = 0; i < axis.size(); ++i)
    {
        const Vec along = Normalised(Add(axis[std::min(i + 1, axis.size() - 1)], axis[i > 0 ? i - 1 : 0], -1.0f));
        const Vec side = Normalised(std::fabs(along[2]) > 0.9f ? Cross(along, Vec{1, 0, 0}) : Cross(along, kUp));
        const Vec other = Cross(side, along);
        for (int k = 0; k <= sides; ++k)
        {
            const float angle = 2.0f * kPi * float(k) / float(sides);
            const Vec out = Add(Add({0, 0, 0}, side, std::cos(angle)), other, std::sin(angle));
            tube.AddVertex(Add(axis[i], out, radii[i]), out, float(k) / float(sides),
                           vRepeat * float(i) / float(axis.size() - 1));
        }
    }
    const uint32_t ring = static_cast<uint32_t>(sides + 1);
    for (uint32_t i = 0; i + 1 < axis.size(); ++i)
    {
        for (uint32_t k = 0; k < ring - 1; ++k)
        {
            const uint32_t a = i * ring + k;
            const Vec outward = tube.Vertices()[a].normal;
            tube.AddQuad(a, a + 1, a + ring + 1, a + ring, outward);
        }
    }
    return tube;
}

// Fronds of a palm crown: ribbons drooping from the crown, their upper side front.
ShapeMesh Fronds(const std::vector<float>& azimuths, float length, float lift, float droop)
{
    ShapeMesh fronds;
    constexpr int kSegments = 8;
    for (float azimuth : azimuths)
    {
        const Vec direction{std::cos(azimuth), std::sin(azimuth), 0.0f};
        const Vec side = Cross(direction, kUp);
        const uint32_t first = static_cast<uint32_t>(fronds.VertexCount());
        for (int s = 0; s <= kSegments; ++s)
        {
            const float t = float(s) / kSegments;
            const Vec spine = Add(Add({0, 0, 0}, direction, length * t), kUp, lift * t - droop * t * t);
            const float half = 20.0f + 55.0f * std::sqrt(std::sin(kPi * std::min(t, 0.98f)));
            // Folded along the midrib: the edges hang a little lower.
            fronds.AddVertex(Add(Add(spine, side, -half), kUp, -0.25f * half), kUp, t, 0.0f);
            fronds.AddVertex(spine, kUp, t, 0.5f);
            fronds.AddVertex(Add(Add(spine, side, half), kUp, -0.25f * half), kUp, t, 1.0f);
        }
        for (uint32_t s = 0; s < kSegments; ++s)
        {
            const uint32_t at = first + s * 3;
            fronds.AddQuad(at, at + 1, at + 4, at + 3, kUp);
            fronds.AddQuad(at + 1, at + 2, at + 5, at + 4, kUp);
        }
    }
    fronds.ComputeNormals();
    return fronds;
}

// Clumps of crossed upright blades standing on the shore.
ShapeMesh GrassClumps(const std::vector<std::array<float, 2>>& spots)
{
    ShapeMesh grass;
    for (const auto& spot : spots)
    {
        const float base = SandHeight(spot[0], spot[1]) - 6.0f;
        for (int k = 0; k < 3; ++k)
        {
            const float angle = kPi * float(k) / 3.0f + spot[0] * 0.01f;
            const Vec across{60.0f * std::cos(angle), 60.0f * std::sin(angle), 0.0f};
            const Vec facing = Cross(across, kUp);
            const Vec foot{spot[0], spot[1], base};
            const uint32_t a = grass.AddVertex(Add(foot, across, -1.0f), facing, 0, 1);
            const uint32_t b = grass.AddVertex(Add(Add(foot, across, -1.0f), kUp, 110.0f), facing, 0, 0);
            const uint32_t c = grass.AddVertex(Add(Add(foot, across), kUp, 110.0f), facing, 1, 0);
            const uint32_t d = grass.AddVertex(Add(foot, across), facing, 1, 1);
            grass.AddQuad(a, b, c, d, facing);
        }
    }
    return grass;
}

// A scallop: a domed fan from its hinge, ridged by its texture.
ShapeMesh ShellFan(float radius)
{
    ShapeMesh shell;
    constexpr int kRays = 12;
    const uint32_t hinge = shell.AddVertex({0, 0, 1}, kUp, 0.5f, 1.0f);
    for (int ring = 1; ring <= 2; ++ring)
    {
        const float r = radius * float(ring) / 2.0f;
        const float z = ring == 1 ? radius * 0.28f : radius * 0.05f;
        for (int k = 0; k <= kRays; ++k)
        {
            const float angle = (-0.45f + 0.9f * float(k) / kRays) * kPi;
            shell.AddVertex({r * std::sin(angle), r * std::cos(angle), z}, kUp,
                            0.5f + 0.5f * std::sin(angle) * r / radius, 1.0f - std::cos(angle) * r / radius);
        }
    }
    const uint32_t inner = hinge + 1;
    const uint32_t outer = inner + kRays + 1;
    for (uint32_t k = 0; k < kRays; ++k)
    {
        shell.AddTriangle(hinge, inner + k, inner + k + 1, kUp);
        shell.AddQuad(inner + k, outer + k, outer + k + 1, inner + k + 1, kUp);
    }
    shell.ComputeNormals();
    return shell;
}

void AddCamera(F& builder, const std::string& name, float fovY, float aspect,
               const std::vector<std::pair<Vec, Vec>>& keys)
{
    ScenePack::Camera& camera =
        builder.AddCamera(name, "", LookAt(keys[0].first, keys[0].second), F::Perspective(fovY, aspect, 20.0f, 120000.0f));
    // A path's keys lie a millisecond apart: it plays at the control's move speed.
    for (size_t key = 1; key < keys.size(); ++key)
        F::AddFrame(*camera.mutable_object(), int(key), LookAt(keys[key].first, keys[key].second));
}

// A view gliding from one place to another, looking from one target to another, in eleven keys.
std::vector<std::pair<Vec, Vec>> Glide(const Vec& eyeFrom, const Vec& eyeTo, const Vec& targetFrom, const Vec& targetTo)
{
    std::vector<std::pair<Vec, Vec>> keys;
    for (int k = 0; k <= 10; ++k)
    {
        const float t = float(k) / 10.0f;
        keys.emplace_back(Add(Add({0, 0, 0}, eyeFrom, 1.0f - t), eyeTo, t),
                          Add(Add({0, 0, 0}, targetFrom, 1.0f - t), targetTo, t));
    }
    return keys;
}

void AddShore(F& builder)
{
    std::vector<float> ys = Steps(-4500.0f, -1250.0f, 250.0f);
    for (float y : Steps(-1200.0f, 2400.0f, 300.0f))
        ys.push_back(y);
    for (float y : Steps(2500.0f, 4000.0f, 250.0f))
        ys.push_back(y);
    const ShapeMesh sand = Surface(Steps(-7000.0f, 7000.0f, 350.0f), ys, SandHeight, 400.0f);
    sand.AddTo(builder, "Sand01", "Bump_Sand 01");

    for (int i = 1; i <= 12; ++i)
    {
        const float x = -2400.0f + float(i - 1) * 436.0f;
        const float y = 60.0f + 140.0f * std::sin(float(i) * 1.7f);
        builder.AddNode(FormatName("Dummy_foam", i), "Sand01", F::Translation(x, y, 0.0f));
    }

    // The foam layer over the wet shore, landward of the sea's edge at v = 0.
    const ShapeMesh layer = Surface(Steps(-7000.0f, 7000.0f, 700.0f), Steps(-1400.0f, 300.0f, 170.0f),
                                    [](float x, float y) { return SandHeight(x, y) + 1.5f; }, 1.0f);
    ShapeMesh strip;
    for (const WriterVertex& vertex : layer.Vertices())
        strip.AddVertex(vertex.position, vertex.normal, vertex.position[0] / 600.0f,
                        (300.0f - vertex.position[1]) / 1700.0f);
    for (size_t i = 0; i < layer.Indices().size(); i += 3)
        strip.AddTriangle(layer.Indices()[i], layer.Indices()[i + 1], layer.Indices()[i + 2], kUp);
    strip.AddTo(builder, "Foam_post01", "Foam_post 01", F::Identity(), "Sand01");

    GrassClumps({{900, -2300}, {1150, -2150}, {1400, -2400}, {1650, -2050}, {-1600, -2500}, {1250, -1900}})
        .AddTo(builder, "Grass01", "Grass 01", F::Identity(), "Sand01");

    std::vector<Vec> log;
    for (int k = 0; k <= 4; ++k)
    {
        const float x = 420.0f + 130.0f * float(k);
        const float y = -1520.0f + 25.0f * float(k) + 18.0f * std::sin(float(k));
        log.push_back({x, y, SandHeight(x, y) + 8.0f});
    }
    Tube(log, {15, 14, 13, 12, 8}, 7, 2.0f).AddTo(builder, "Branch01", "Branch 01", F::Identity(), "Sand01");

    ShellFan(45.0f).AddTo(builder, "Shell01", "Bump_Shell 01_Shell01",
                          F::Translation(180.0f, -1750.0f, SandHeight(180.0f, -1750.0f)), "Sand01");
    ShellFan(32.0f).AddTo(builder, "Shell02", "Bump_Shell 01",
                          F::Translation(-260.0f, -1350.0f, SandHeight(-260.0f, -1350.0f)), "Sand01");
    Tube({{620, -1050, 0}, {700, -1040, 0}, {712, -1038, 0}, {745, -1032, 0}}, {13, 13, 6, 6}, 8, 1.0f)
        .AddTo(builder, "Bottle01", "Bump_Glass 01", F::Translation(0, 0, SandHeight(650.0f, -1050.0f) + 9.0f), "Sand01");

    // The palm crown's shadow on the dune, toward the camera (the sun stands over the sea).
    ShapeMesh shadow;
    const float corners[4][2] = {{-1150, -2150}, {-1150, -1550}, {-450, -1550}, {-450, -2150}};
    const float uv[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    uint32_t at[4];
    for (int k = 0; k < 4; ++k)
        at[k] = shadow.AddVertex({corners[k][0], corners[k][1], SandHeight(corners[k][0], corners[k][1]) + 2.0f}, kUp,
                                 uv[k][0], uv[k][1]);
    shadow.AddQuad(at[0], at[1], at[2], at[3], kUp);
    shadow.AddTo(builder, "Sand_Shadow01", "Snad_Shadow 01_Sand_Shadow01", F::Identity(), "Sand01");
}

void AddPalm(F& builder)
{
    std::vector<Vec> trunk;
    std::vector<float> radii;
    for (int k = 0; k <= 10; ++k)
    {
        const float t = float(k) / 10.0f;
        trunk.push_back({160.0f * t * t, 60.0f * t * t, 15.0f + 900.0f * t});
        radii.push_back(30.0f - 13.0f * t);
    }
    Tube(trunk, radii, 8, 6.0f).AddTo(builder, "Palm_trunk01", "Palm_trunk 01", F::Translation(-950.0f, -1650.0f, 0.0f));
    const F::Matrix crown = F::Translation(-950.0f + 160.0f, -1650.0f + 60.0f, 905.0f);
    Fronds({0.2f, 1.25f, 2.3f, 3.35f, 4.4f, 5.45f}, 430.0f, 120.0f, 380.0f)
        .AddTo(builder, "Palm_leaves01", "Palm_leaves 01", crown);
    Fronds({0.75f, 1.95f, 3.0f, 4.0f, 5.0f}, 360.0f, 160.0f, 300.0f)
        .AddTo(builder, "Palm_leaves02", "Palm_leaves 01", crown);
}

void AddSeaAndSky(F& builder)
{
    ShapeMesh water;
    {
        const uint32_t a = water.AddVertex({-60000, -4000, 0}, kUp, 0, 1);
        const uint32_t b = water.AddVertex({-60000, 58000, 0}, kUp, 0, 0);
        const uint32_t c = water.AddVertex({60000, 58000, 0}, kUp, 1, 0);
        const uint32_t d = water.AddVertex({60000, -4000, 0}, kUp, 1, 1);
        water.AddQuad(a, b, c, d, kUp);
    }
    water.AddTo(builder, "Water01", "Water 01");

    Surface(Steps(-60000.0f, 60000.0f, 120000.0f), Steps(2800.0f, 58000.0f, 55200.0f),
            [](float, float) { return -240.0f; }, 800.0f)
        .AddTo(builder, "Bottom01", "Bottom 01");
    ShapeMesh rocks;
    for (const Vec& at : {Vec{-1800, 4200, -240}, Vec{900, 5200, -240}, Vec{2600, 3900, -240}, Vec{-400, 7000, -240}})
    {
        const ShapeMesh rock = Tube({at, Add(at, kUp, 60.0f), Add(at, kUp, 90.0f)}, {150, 110, 20}, 7, 1.0f);
        const uint32_t first = static_cast<uint32_t>(rocks.VertexCount());
        for (const WriterVertex& vertex : rock.Vertices())
            rocks.AddVertex(vertex.position, vertex.normal, vertex.textureSets[0][0], vertex.textureSets[0][1]);
        for (size_t i = 0; i < rock.Indices().size(); i += 3)
            rocks.AddTriangle(first + rock.Indices()[i], first + rock.Indices()[i + 1], first + rock.Indices()[i + 2],
                              rock.Vertices()[rock.Indices()[i]].normal);
    }
    rocks.AddTo(builder, "Bottom02", "Bottom 02");

    // The sky: a cylinder around the scene with a cap, seen from within.
    ShapeMesh sky;
    constexpr int kSides = 24;
    constexpr float kRadius = 60000.0f;
    for (int k = 0; k <= kSides; ++k)
    {
        const float angle = 2.0f * kPi * float(k) / kSides;
        const Vec out{std::cos(angle), std::sin(angle), 0.0f};
        sky.AddVertex({kRadius * out[0], kRadius * out[1], -3000.0f}, out, 3.0f * float(k) / kSides, 1.0f);
        sky.AddVertex({kRadius * out[0], kRadius * out[1], 26000.0f}, out, 3.0f * float(k) / kSides, 0.05f);
    }
    const uint32_t top = sky.AddVertex({0, 0, 34000.0f}, kUp, 0.5f, 0.0f);
    for (uint32_t k = 0; k < kSides; ++k)
    {
        const Vec inward{-std::cos(2.0f * kPi * (float(k) + 0.5f) / kSides),
                         -std::sin(2.0f * kPi * (float(k) + 0.5f) / kSides), 0.0f};
        sky.AddQuad(2 * k, 2 * k + 1, 2 * k + 3, 2 * k + 2, inward);
        sky.AddTriangle(2 * k + 1, top, 2 * k + 3, {0, 0, -1});
    }
    sky.AddTo(builder, "Sky01", "Sky 01");

    ShapeMesh sun;
    {
        const Vec toward = Normalised({0.0f, -1.0f, -0.25f});
        const Vec across{1, 0, 0};
        const Vec up = Cross(toward, across);
        const Vec centre{12000.0f, 56000.0f, 14000.0f};
        const uint32_t a = sun.AddVertex(Add(Add(centre, across, -2500.0f), up, -2500.0f), toward, 0, 1);
        const uint32_t b = sun.AddVertex(Add(Add(centre, across, -2500.0f), up, 2500.0f), toward, 0, 0);
        const uint32_t c = sun.AddVertex(Add(Add(centre, across, 2500.0f), up, 2500.0f), toward, 1, 0);
        const uint32_t d = sun.AddVertex(Add(Add(centre, across, 2500.0f), up, -2500.0f), toward, 1, 1);
        sun.AddQuad(a, b, c, d, toward);
    }
    sun.AddTo(builder, "Sun01", "Sun 01");

    ScenePack::Light& light = builder.AddLight("Direct01", "", ScenePack::Light::DIRECTIONAL,
                                               LookAt({12000.0f, 56000.0f, 14000.0f}, {0, 0, 0}));
    light.mutable_diffuse()->set_r(1.0f);
    light.mutable_diffuse()->set_g(0.96f);
    light.mutable_diffuse()->set_b(0.88f);
    light.mutable_specular()->set_r(1.0f);
    light.mutable_specular()->set_g(1.0f);
    light.mutable_specular()->set_b(1.0f);
}

void AddFoamTemplates(F& builder)
{
    const float sizes[4][2] = {{140, 90}, {110, 110}, {160, 70}, {90, 90}};
    for (int i = 0; i < 4; ++i)
        FlatQuad(sizes[i][0], sizes[i][1])
            .AddTo(builder, FormatName("Foam", i + 1), i % 2 == 0 ? "Foam 01" : "Foam 02",
                   F::Translation(400.0f * float(i), 0.0f, kTemplateDepth));
    const float pieces[3][2] = {{40, 40}, {30, 50}, {50, 30}};
    for (int i = 0; i < 3; ++i)
        FlatQuad(pieces[i][0], pieces[i][1])
            .AddTo(builder, FormatName("Foam_piece", i + 1), "Foam_piece 01",
                   F::Translation(400.0f * float(i), 600.0f, kTemplateDepth));
}

void AddViews(F& builder)
{
    const float wide = 0.70f;
    const float wider = 0.62f;
    AddCamera(builder, "Camera01_01", 0.785f, 16.0f / 9.0f, {{{0, -2750, 300}, {0, 900, -20}}});
    AddCamera(builder, "Camera01_02", wide, 16.0f / 9.0f,
              Glide({-1700, -2300, 240}, {-500, -1800, 170}, {400, 1200, 0}, {800, 1500, 0}));
    AddCamera(builder, "Camera01_03", 0.785f, 16.0f / 9.0f,
              Glide({1500, -2600, 420}, {700, -2100, 300}, {-600, 1000, 0}, {-200, 1400, 0}));
    AddCamera(builder, "Camera02_01", wider, 32.0f / 9.0f, {{{0, -3000, 330}, {0, 1000, -20}}});
    AddCamera(builder, "Camera02_02", wider, 32.0f / 9.0f,
              Glide({-900, -2700, 280}, {300, -2500, 260}, {0, 1200, 0}, {200, 1200, 0}));
    AddCamera(builder, "Camera03_01", wider, 48.0f / 9.0f, {{{0, -3200, 360}, {0, 1000, -20}}});
}

// The bump materials the scene file describes; the scene's templates give them their programs.
void AddBumpMaterials(F& builder)
{
    builder.AddMaterial("Bump_Sand 01", {{"Diffuse", {"Sand.png"}}, {"Bump", {"SandBump.png"}}});
    for (const char* shell : {"Bump_Shell 01_Shell01", "Bump_Shell 01"})
        builder.AddMaterial(shell, {{"Diffuse", {"Shell.png"}}, {"Bump", {"ShellBump.png"}},
                                    {"EnvAlpha", {"Environment.dds"}}});
    builder.AddMaterial("Bump_Glass 01", {{"Diffuse", {"Glass.png"}}, {"Bump", {"ShellBump.png"}},
                                          {"EnvAlpha", {"Environment.dds"}}});
}

bool WriteScene(const std::string& path)
{
    F builder;
    AddBumpMaterials(builder);
    AddShore(builder);
    AddPalm(builder);
    AddSeaAndSky(builder);
    AddFoamTemplates(builder);
    AddViews(builder);
    return builder.Write(path);
}

bool WriteSounds(const std::string& folder)
{
    // The shore's wash under the music; a wave breaking at each fall.
    std::vector<KitSoundFile> sounds = {{"ambient.ogg", KitSound::Seashore, 4.0},
                                        {"shoalmere.ogg", KitSound::MusicSea, 8.0}};
    for (int i = 1; i <= 5; ++i)
        sounds.push_back({FormatName("wavesound", i) + ".ogg", KitSound::Surf, 1.0});
    return KitSounds::Write(folder, sounds);
}
}

bool Write(const std::string& folder)
{
    std::error_code error;
    for (const char* sub : {"Textures", "Sounds"})
        std::filesystem::create_directories(folder + "/" + sub, error);
    return WriteScene(folder + "/Shoalmere.SSS") && ShoalmereTextures::Write(folder + "/Textures") &&
           WriteSounds(folder + "/Sounds");
}
}
