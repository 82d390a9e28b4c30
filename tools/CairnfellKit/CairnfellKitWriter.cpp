#include "CairnfellKitWriter.h"

#include <DdsWriter.h>
#include <QuadMesh.h>
#include <QuadPieces.h>
#include <SceneFileBuilder.h>
#include <ShapeMesh.h>
#include <ShapePieces.h>
#include <SnowKitPieces.h>
#include <KitSounds.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using F = SceneFileBuilder;
using Vec = QuadMesh::Vec;
using SnowKitPieces::Rgba;
using QuadPieces::Ball;
using QuadPieces::Box;
using QuadPieces::Card;
using QuadPieces::Sheet;
using ShapePieces::Roof;

// World z is up; the cameras look north (+y) over the railway and the snowy
// meadow to the lake, behind which a rock wall rises with the waterfall in a
// gap; cottages with smoking chimneys stand on the meadow, the frozen pool
// lies west of them.
constexpr float kRailY = 1200.0f;
constexpr float kLakeNear = 3000.0f;
constexpr float kLakeFar = 6000.0f;
constexpr float kWaterLevel = -20.0f;
constexpr float kCliffFront = 6200.0f;
constexpr float kCliffBack = 9500.0f;
constexpr float kCliffHeight = 1400.0f;
constexpr float kFallLeft = 800.0f;
constexpr float kFallRight = 2200.0f;
constexpr float kFallMiddle = (kFallLeft + kFallRight) / 2;
constexpr float kFallHalf = (kFallRight - kFallLeft) / 2;
// A train crosses the view from west to east in 40 s.
constexpr int kRunMs = 40000;
const Vec kSun = {-12000, 40000, 6000};

// A cone of radius and height standing on base, for the firs.
void Cone(F& builder, const std::string& name, const std::string& material, const Vec& base, float radius,
          float height)
{
    ShapeMesh cone;
    const int sides = 8;
    const uint32_t tip = cone.AddVertex({0, 0, height}, {0, 0, 1}, 0.5f, 0);
    for (int side = 0; side < sides; ++side)
    {
        const float a0 = 6.2831853f * static_cast<float>(side) / sides;
        const float a1 = 6.2831853f * static_cast<float>(side + 1) / sides;
        const uint32_t p0 = cone.AddVertex({radius * std::cos(a0), radius * std::sin(a0), 0}, {0, 0, 1}, 0, 1);
        const uint32_t p1 = cone.AddVertex({radius * std::cos(a1), radius * std::sin(a1), 0}, {0, 0, 1}, 1, 1);
        const float am = (a0 + a1) / 2;
        cone.AddTriangle(p0, p1, tip, {std::cos(am), std::sin(am), radius / height});
    }
    cone.ComputeNormals();
    cone.AddTo(builder, name, material, F::Translation(base[0], base[1], base[2]));
}

std::string Two(int number)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", number);
    return text;
}

void AddMeadowAndLake(F& builder)
{
    Sheet(builder, "Snow_meadow01", "Cairnfell/Snow", {0, kLakeNear / 2, 0}, 30000, kLakeNear / 2 + 200);
    Sheet(builder, "Snow_shore01", "Cairnfell/Snow", {0, (kLakeFar + kCliffFront) / 2, 0}, 30000,
          (kCliffFront - kLakeFar) / 2 + 200);
    Box(builder, "Bank_near01", "Cairnfell/Rock", {0, kLakeNear, -120}, {30000, 60, 120});
    const float lake = (kLakeNear + kLakeFar) / 2;
    const float half = (kLakeFar - kLakeNear) / 2;
    // The water's own material culls back faces: its sheet winds counter-clockwise seen from above.
    QuadMesh water;
    water.AddQuad({0, 0, 0}, {0, half, 0}, {30000, 0, 0});
    water.AddTo(builder, "Water_low_01", "Cairnfell/Lake", F::Translation(0, lake, kWaterLevel));
    // Seen only through the water: the bed and a rock on it; and only in its
    // mirror: the sky and a fir on the far shore.
    Sheet(builder, "Underwater_all_Rock01", "Cairnfell/LakeBed", {0, lake, -420}, 30000, half);
    Box(builder, "Underwater_low_Rock02", "Cairnfell/Rock", {-2500, lake - 400, -300}, {400, 300, 150});
    QuadMesh sky;
    sky.AddSphere(60000, 6, 10);
    sky.AddTo(builder, "Abovewater_all_Skybox_01", "Cairnfell/ReflectionSky");
    Cone(builder, "Abovewater_low_Tree01", "Cairnfell/Fir", {6000, kLakeFar + 100, 0}, 500, 1800);
}

void AddCliffAndFall(F& builder)
{
    const float depth = (kCliffBack - kCliffFront) / 2;
    const float middle = (kCliffFront + kCliffBack) / 2;
    const float west = -30000.0f;
    const float east = 30000.0f;
    Box(builder, "Cliff_left01", "Cairnfell/Rock", {(west + kFallLeft) / 2, middle, kCliffHeight / 2},
        {(kFallLeft - west) / 2, depth, kCliffHeight / 2});
    Box(builder, "Cliff_right01", "Cairnfell/Rock", {(kFallRight + east) / 2, middle, kCliffHeight / 2},
        {(east - kFallRight) / 2, depth, kCliffHeight / 2});
    Sheet(builder, "Snow_cliff_top01", "Cairnfell/Snow", {0, middle, kCliffHeight + 4}, 30000, depth);
    // The rock behind the fall, seen through its water.
    Box(builder, "Underwater_high_Rock01", "Cairnfell/Rock", {kFallMiddle, middle + 200, kCliffHeight / 2},
        {kFallHalf, depth - 200, kCliffHeight / 2});
    // The falling water down the rock face and the lake shore to its foot.
    QuadMesh fall;
    fall.AddQuad({0, 0, 0}, {kFallHalf, 0, 0}, {0, 0, (kCliffHeight - kWaterLevel) / 2});
    fall.AddQuad({0, -(kCliffFront - kLakeFar) / 2, -(kCliffHeight - kWaterLevel) / 2 + 1},
                 {0, (kCliffFront - kLakeFar) / 2, 0}, {kFallHalf, 0, 0});
    fall.AddTo(builder, "Water_high_01", "Water_high_01",
               F::Translation(kFallMiddle, kCliffFront - 20, (kCliffHeight + kWaterLevel) / 2));
    Sheet(builder, "Water_high_foam_01", "Cairnfell/Foam", {kFallMiddle, kCliffFront + 150, kCliffHeight + 8},
          kFallHalf, 150);
    Sheet(builder, "Water_low_foam_01", "Cairnfell/Foam", {kFallMiddle, kLakeFar - 300, kWaterLevel + 6},
          kFallHalf + 300, 300);
    // The splashes at the fall's foot: one emitter of two points, and the drop card the lake mirrors.
    const float z = kWaterLevel + 10;
    for (int point = 1; point <= 2; ++point)
    {
        const float x = kFallMiddle + (point == 1 ? -300.0f : 300.0f);
        const std::string n = Two(point);
        builder.AddNode("Emitter01_main" + n, "", F::Translation(x, kLakeFar - 150, z));
        builder.AddNode("Emitter01_vector01_" + n, "", F::Translation(x - 120, kLakeFar - 550, z + 420));
        builder.AddNode("Emitter01_vector02_" + n, "", F::Translation(x + 120, kLakeFar - 650, z + 200));
    }
    Card(builder, "WaterParticle01", "Cairnfell/Spray", {kFallMiddle, kLakeFar - 200, z + 60}, kFallHalf, 60);
}

// A cottage with a snowy roof, lit windows and a chimney whose smoke rises from "Dummy_smokeNN".
void AddCottage(F& builder, int number, const Vec& at)
{
    const std::string n = Two(number);
    Box(builder, "House_walls" + n, "Cairnfell/Plaster", {at[0], at[1], 500}, {900, 600, 500});
    Roof(builder, "House_roof" + n, "Cairnfell/Roof", {at[0], at[1], 1000}, 1000, 700, 650);
    Box(builder, "House_chimney" + n, "Cairnfell/Rock", {at[0] + 450, at[1] + 200, 1500}, {90, 90, 350});
    builder.AddNode("Dummy_smoke" + n, "", F::Translation(at[0] + 450, at[1] + 200, 1870));
    const float front = at[1] - 605;
    Card(builder, "House_door" + n, "Cairnfell/Wood", {at[0], front, 250}, 150, 250);
    Card(builder, "House_window" + n + "_1", "Cairnfell/WindowGlass", {at[0] - 500, front, 550}, 150, 130);
    Card(builder, "House_window" + n + "_2", "Cairnfell/WindowGlass", {at[0] + 500, front, 550}, 150, 130);
}

void AddFirsAndPool(F& builder)
{
    const Vec firs[] = {{-9000, 4800, 0}, {-3500, 2600, 0}, {9500, 3600, 0}, {4500, 6600, 0},
                        {-6500, 6700, 0}, {12000, 6500, 0}, {-12500, 2400, 0}};
    int number = 1;
    for (const Vec& at : firs)
    {
        const std::string n = Two(number++);
        Box(builder, "Fir_trunk" + n, "Cairnfell/Bark", {at[0], at[1], 150}, {60, 60, 150});
        Cone(builder, "Fir_crown" + n, "Cairnfell/Fir", {at[0], at[1], 250}, 550, 1700);
    }
    // The frozen pool by the cottages.
    Sheet(builder, "Water_Ice_01", "Water_Ice_01", {-5200, 2000, 4}, 1100, 600);
}

void AddSunAndSounds(F& builder)
{
    Card(builder, "Sun_billboard_01", "Cairnfell/Sun", kSun, 3000, 3000);
    builder.AddNode("Dummy_sun01", "", F::Translation(kSun[0], kSun[1], kSun[2]));
    ScenePack::Light& sun =
        builder.AddLight("Light_sun01", "", ScenePack::Light::DIRECTIONAL, F::LookingAt(kSun, {0, 0, 0}));
    sun.mutable_diffuse()->set_r(1.0f);
    sun.mutable_diffuse()->set_g(0.93f);
    sun.mutable_diffuse()->set_b(0.82f);
    builder.AddNode("Dummy_sound_river01", "", F::Translation(0, (kLakeNear + kLakeFar) / 2, 0));
    builder.AddNode("Dummy_sound_waterfall01", "", F::Translation(kFallMiddle, kLakeFar, 600));
    builder.AddNode("Dummy_sound_train01", "", F::Translation(0, -600, 300));
}

// Still views of fifteen seconds: "CameraNN_s_15".
void AddCameras(F& builder)
{
    const Vec views[][2] = {
        {{-1500, -3500, 1500}, {1200, 6000, 700}},
        {{600, 2600, 500}, {kFallMiddle, kCliffFront, 700}},
        {{-9000, -1500, 1200}, {-5200, 2400, 600}},
        {{4000, -2500, 900}, {0, kRailY, 400}},
    };
    int number = 1;
    for (const auto& view : views)
        builder.AddCamera("Camera" + Two(number++) + "_s_15", "", F::LookingAt(view[0], view[1]),
                          F::Perspective(0.9f, 16.0f / 9.0f, 10.0f, 150000.0f));
}

bool WriteValley(const std::string& path)
{
    F builder;
    AddMeadowAndLake(builder);
    AddCliffAndFall(builder);
    AddCottage(builder, 1, {-7500, 2200, 0});
    AddCottage(builder, 2, {6500, 2400, 0});
    AddFirsAndPool(builder);
    AddSunAndSounds(builder);
    AddCameras(builder);
    return builder.Write(path);
}

// A train node that runs from west to east along the rails, starting behind the view.
ScenePack::GeomObject& RunningNode(F& builder, const std::string& name, float offset, float y)
{
    const float from = -22000.0f + offset;
    const float to = 22000.0f + offset;
    ScenePack::GeomObject& node = builder.AddNode(name, "", F::Translation(from, y, 0));
    F::AddFrame(*node.mutable_object(), kRunMs, F::Translation(to, y, 0));
    node.mutable_object()->set_animtimeend(kRunMs);
    return node;
}

void AddLocomotive(F& builder, const std::string& name, float offset, float y)
{
    RunningNode(builder, name, offset, y);
    Box(builder, name + "_boiler", "Cairnfell/Locomotive", {0, 0, 330}, {520, 170, 170}, name);
    Box(builder, name + "_cab", "Cairnfell/Locomotive", {-430, 0, 420}, {150, 200, 260}, name);
    Box(builder, name + "_chimney", "Cairnfell/Locomotive", {380, 0, 580}, {50, 50, 90}, name);
    Box(builder, name + "_frame", "Cairnfell/Carriage", {0, 0, 110}, {600, 190, 50}, name);
}

void AddCarriage(F& builder, const std::string& name, float offset, float y)
{
    RunningNode(builder, name, offset, y);
    Box(builder, name + "_body", "Cairnfell/Carriage", {0, 0, 380}, {620, 200, 230}, name);
    Box(builder, name + "_roof", "Cairnfell/Roof", {0, 0, 630}, {640, 220, 20}, name);
}

// Two trains on the railway along the meadow: the first of a locomotive
// with its smoke and a carriage, the second a locomotive alone.
bool WriteTrains(const std::string& path)
{
    F builder;
    Box(builder, "Rail_01", "Cairnfell/Rail", {0, kRailY - 110, 20}, {30000, 15, 20});
    Box(builder, "Rail_02", "Cairnfell/Rail", {0, kRailY + 110, 20}, {30000, 15, 20});
    AddLocomotive(builder, "Train_1_01", 0.0f, kRailY);
    builder.AddNode("Dummy_train_smoke_1_01", "Train_1_01", F::Translation(380, 0, 680));
    AddCarriage(builder, "Train_1_02", -1400.0f, kRailY);
    AddLocomotive(builder, "Train_2_01", 0.0f, kRailY);
    return builder.Write(path);
}

bool WriteSky(const std::string& path)
{
    F builder;
    QuadMesh sky;
    sky.AddSphere(70000, 8, 12);
    sky.AddTo(builder, "Skybox01", "Cairnfell/Sky");
    return builder.Write(path);
}

// The pictures by formula.
bool WriteTextures(const std::string& folder)
{
    using SnowKitPieces::Grain;
    using SnowKitPieces::Picture;
    const auto glow = [](float u, float v, float spread) {
        return std::pow(std::clamp(1.0f - std::sqrt(u * u + v * v), 0.0f, 1.0f), spread);
    };
    bool written =
        Picture(folder + "/Snow.png", 64, 64,
                [](float u, float v) {
                    const float g = 0.92f + 0.08f * Grain(u * 8, v * 8);
                    return Rgba{g, g, std::min(g + 0.04f, 1.0f), 1.0f};
                }) &&
        Picture(folder + "/Foam.png", 64, 64,
                [](float u, float v) {
                    const float bubbles = 0.5f + 0.5f * std::sin(u * 37.0f + std::cos(v * 23.0f) * 3.0f);
                    return Rgba{0.95f, 0.97f, 1.0f, 0.4f + 0.5f * bubbles};
                }) &&
        Picture(folder + "/FallAlpha.png", 32, 32, [](float u, float) {
            return Rgba{1.0f, 1.0f, 1.0f, 0.75f + 0.2f * std::sin(u * 20.0f)};
        }) &&
        Picture(folder + "/Ice.png", 64, 64,
                [](float u, float v) {
                    const float crack = std::fabs(std::sin(u * 13.0f + v * 7.0f)) < 0.05f ? 1.0f : 0.0f;
                    return Rgba{0.78f + 0.2f * crack, 0.9f + 0.1f * crack, 0.97f, 1.0f};
                }) &&
        // Four soft puffs, one in each cell of the 2 x 2 atlas.
        Picture(folder + "/Smoke.png", 128, 128,
                [&glow](float u, float v) {
                    const float cu = (u < 0.5f ? u : u - 0.5f) * 4 - 1;
                    const float cv = (v < 0.5f ? v : v - 0.5f) * 4 - 1;
                    const float lumps = 0.85f + 0.15f * Grain(u * 12, v * 12);
                    return Rgba{1.0f, 1.0f, 1.0f, glow(cu, cv, 1.3f) * lumps};
                }) &&
        // The flakes' tint over the snow area: the same everywhere, so that every flake is as white as the next.
        Picture(folder + "/FlakeTint.png", 4, 4, [](float, float) { return Rgba{1.0f, 1.0f, 1.0f, 1.0f}; }) &&
        Picture(folder + "/Sun_glow01.png", 64, 64, [&glow](float u, float v) {
            // Fading to black as well: the card adds its light.
            const float a = glow(u * 2 - 1, v * 2 - 1, 1.5f);
            return Rgba{a, 0.95f * a, 0.82f * a, a};
        });
    std::vector<uint8_t> halo;
    for (uint32_t y = 0; y < 64; ++y)
        for (uint32_t x = 0; x < 64; ++x)
        {
            // The flare adds its picture's colour whatever the alpha: the colour fades out with it.
            const float a = glow((x + 0.5f) / 32 - 1, (y + 0.5f) / 32 - 1, 2.0f) * 0.6f;
            halo.insert(halo.end(), {static_cast<uint8_t>(255.0f * a), static_cast<uint8_t>(226.0f * a),
                                     static_cast<uint8_t>(170.0f * a), static_cast<uint8_t>(a * 255.0f)});
        }
    written = written && DdsWriter::Write2D(folder + "/Sun_halo01.dds", 64, 64, halo);
    // The lake's lower detail mirrors a winter sky: pale at the horizon, blue above, snow below.
    const uint32_t side = 32;
    std::vector<std::vector<uint8_t>> faces(6);
    for (size_t face = 0; face < faces.size(); ++face)
        for (uint32_t y = 0; y < side; ++y)
        {
            const float up = face == 4 ? 1.0f : face == 5 ? -1.0f : 1.0f - 2.0f * static_cast<float>(y) / side;
            for (uint32_t x = 0; x < side; ++x)
            {
                const float sky = std::max(up, 0.0f);
                faces[face].insert(faces[face].end(), {static_cast<uint8_t>(220 - 110 * sky),
                                                       static_cast<uint8_t>(225 - 80 * sky),
                                                       static_cast<uint8_t>(235 - 30 * sky), 255});
            }
        }
    return written && DdsWriter::WriteCube(folder + "/Environment_low01.dds", side, faces);
}

// The valley's music, its river and fall, and the train on its rails.
bool WriteSounds(const std::string& folder)
{
    return KitSounds::Write(folder, {{"music01.ogg", KitSound::MusicCalm, 8.0},
                                     {"River_07_01_mono.ogg", KitSound::River, 4.0},
                                     {"Waterfall_03_mono.ogg", KitSound::Waterfall, 4.0},
                                     {"train.ogg", KitSound::Train, 2.4}});
}
}

namespace CairnfellKit
{
bool Write(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder + "/Textures", error);
    std::filesystem::create_directories(folder + "/Sounds", error);
    return WriteValley(folder + "/Cairnfell.SSS") && WriteTrains(folder + "/Train_01.SSS") &&
           WriteSky(folder + "/Skybox.SSS") && WriteTextures(folder + "/Textures") && WriteSounds(folder + "/Sounds");
}
}
