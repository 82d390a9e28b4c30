#include "ElowmereKitWriter.h"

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

// World z is up; the cameras look north (+y) across the river, whose water
// lies a little below the meadows. The upper stream runs over a rocky
// plateau behind the far bank, between its left and right halves, and falls
// into the river; the house stands on the meadow west of the plateau.
constexpr float kRiverNear = 3000.0f;
constexpr float kRiverFar = 4500.0f;
constexpr float kWaterLevel = -30.0f;
constexpr float kCliffFront = 4600.0f;
constexpr float kCliffBack = 11400.0f;
constexpr float kCliffHeight = 800.0f;
constexpr float kCliffWest = -3000.0f;
constexpr float kCliffEast = 8500.0f;
constexpr float kFallLeft = 1500.0f;
constexpr float kFallRight = 2700.0f;
constexpr float kFallMiddle = (kFallLeft + kFallRight) / 2;
constexpr float kFallHalf = (kFallRight - kFallLeft) / 2;
const Vec kSun = {9000, 40000, 9000};

using QuadPieces::Ball;
using QuadPieces::Box;
using QuadPieces::Card;
using QuadPieces::Sheet;
using ShapePieces::Roof;

// A node at position whose local z points south, so that what it holds in
// its x-y plane faces the cameras and turns about its -z.
F::Matrix FacingSouth(const Vec& at)
{
    return {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, at[0], at[1], at[2], 1};
}

void AddMeadowsAndRiver(F& builder)
{
    // The meadows are light-mapped; the far one climbs to the cliff's foot.
    Sheet(builder, "Meadow_near01", "Diffuse-Diffuse2-Lightmap", {0, kRiverNear / 2, 0}, 16000, kRiverNear / 2);
    Sheet(builder, "Meadow_far01", "Diffuse-Diffuse2-Lightmap", {0, 13000, 0}, 16000, 13000 - kRiverFar);
    Sheet(builder, "Meadow_top01", "Diffuse-Diffuse2-Lightmap",
          {(kCliffWest + kCliffEast) / 2, (kCliffFront + kCliffBack) / 2, kCliffHeight + 2}, (kCliffEast - kCliffWest) / 2,
          (kCliffBack - kCliffFront) / 2);
    Box(builder, "Bank_near01", "Elowmere/Rock", {0, kRiverNear, -150}, {16000, 60, 150});
    Box(builder, "Bank_far01", "Elowmere/Rock", {0, kRiverFar, -150}, {16000, 60, 150});
    const float river = (kRiverNear + kRiverFar) / 2;
    const float half = (kRiverFar - kRiverNear) / 2;
    // The water's own material culls back faces: its sheet winds counter-clockwise seen from above.
    QuadMesh water;
    water.AddQuad({0, 0, 0}, {0, half, 0}, {16000, 0, 0});
    water.AddTo(builder, "Water_low01", "Elowmere/River", F::Translation(0, river, kWaterLevel));
    // Seen only through the water: the bed; the stones both above and below it.
    Sheet(builder, "Underwater_low_Rock01", "Elowmere/RiverBed", {0, river, -320}, 16000, half);
    for (int stone = 0; stone < 3; ++stone)
        Box(builder, "River_stone0" + std::to_string(stone + 1), "Elowmere/Rock",
            {-4800.0f + 2600.0f * static_cast<float>(stone), river + 300.0f * static_cast<float>(stone % 2) - 150, -200},
            {180, 140, 160});
    // A sunken crate: its node's name hides it with everything below.
    builder.AddNode("Rock_underwater01", "", F::Translation(-600, river + 200, -250));
    Box(builder, "Crate_sunken01", "Elowmere/Wood", {0, 0, 0}, {160, 100, 70}, "Rock_underwater01");
}

// A stretch of the cliff from west to east, from its front to its back, as
// high as top: blocks of rock about as wide as they are high, each standing
// a little forward of the front, so that the face breaks into ledges. The
// blocks are named name01, name02, ...
void AddRockFace(F& builder, const std::string& name, float west, float east, float front, float top)
{
    const int blocks = std::max(1, static_cast<int>(std::lround((east - west) / 850.0f)));
    const float width = (east - west) / static_cast<float>(blocks);
    for (int block = 0; block < blocks; ++block)
    {
        // A fixed irregular sequence: the same kit every time.
        const float forward = 140.0f * std::fabs(std::sin(2.3f * static_cast<float>(block) + 0.7f));
        const float blockFront = front - forward;
        char number[8];
        std::snprintf(number, sizeof number, "%02d", block + 1);
        Box(builder, name + number, "Elowmere/CliffRock",
            {west + width * (static_cast<float>(block) + 0.5f), (blockFront + kCliffBack) / 2, top / 2},
            {width / 2, (kCliffBack - blockFront) / 2, top / 2});
    }
}

void AddCliffAndFall(F& builder)
{
    const float depth = (kCliffBack - kCliffFront) / 2;
    const float middle = (kCliffFront + kCliffBack) / 2;
    AddRockFace(builder, "Cliff_left", kCliffWest, kFallLeft, kCliffFront, kCliffHeight);
    AddRockFace(builder, "Cliff_right", kFallRight, kCliffEast, kCliffFront, kCliffHeight);
    // The stream: level on the cliff top, then falling down its face.
    QuadMesh stream;
    const float top = kCliffHeight - 20;
    // The rock behind the falling water, seen through it ("Rock_waterfall01", ...),
    // and under the stream's bed.
    AddRockFace(builder, "Rock_waterfall", kFallLeft, kFallRight, kCliffFront + 260, top - 200);
    stream.AddQuad({0, middle - kCliffFront + 50, 0}, {0, depth, 0}, {kFallHalf, 0, 0});
    stream.AddQuad({0, 0, (kWaterLevel - top) / 2}, {kFallHalf, 0, 0}, {0, 0, (top - kWaterLevel) / 2});
    stream.AddTo(builder, "Water_middle01", "Elowmere/UpperStream", F::Translation(kFallMiddle, kCliffFront - 50, top));
    Sheet(builder, "Underwater_middle_Rock01", "Elowmere/RiverBed", {kFallMiddle, middle, kCliffHeight - 160}, kFallHalf,
          depth);
    Sheet(builder, "Water_middle_foam01", "Elowmere/Foam", {kFallMiddle, kCliffFront + 80, top + 8}, kFallHalf, 120);
    Sheet(builder, "Water_middle_foam02", "Elowmere/Foam", {kFallMiddle, middle + 400, top + 6}, kFallHalf * 0.6f, 220);
    Sheet(builder, "Waterfall_foam01", "Elowmere/Foam", {kFallMiddle, kRiverFar - 260, kWaterLevel + 8},
          kFallHalf + 200, 280);
}

// Splashes at the foot of the fall: emitter 01 has three points, the third
// without its second direction; 02 one point; 04 is never reached.
void AddEmitters(F& builder)
{
    const float z = kWaterLevel + 10;
    const auto point = [&](const std::string& emitter, int index, float x, bool both) {
        const std::string n = "0" + std::to_string(index);
        builder.AddNode(emitter + "_main" + n, "", F::Translation(x, kRiverFar - 120, z));
        builder.AddNode(emitter + "_vector01_" + n, "", F::Translation(x - 120, kRiverFar - 520, z + 420));
        if (both)
            builder.AddNode(emitter + "_vector02_" + n, "", F::Translation(x + 120, kRiverFar - 640, z + 180));
    };
    point("Emitter01", 1, kFallLeft + 200, true);
    point("Emitter01", 2, kFallMiddle, true);
    point("Emitter01", 3, kFallRight - 200, false);
    point("Emitter02", 1, kFallMiddle + 300, true);
    point("Emitter04", 1, kFallMiddle - 300, true);
}

void AddBoat(F& builder)
{
    builder.AddNode("Boat01", "", F::Translation(-2400, 3650, kWaterLevel + 40));
    Box(builder, "Boat_bottom01", "Elowmere/Wood", {0, 0, -100}, {620, 210, 20}, "Boat01");
    Box(builder, "Boat_side01", "Elowmere/Wood", {0, -230, -20}, {700, 20, 90}, "Boat01");
    Box(builder, "Boat_side02", "Elowmere/Wood", {0, 230, -20}, {700, 20, 90}, "Boat01");
    Box(builder, "Boat_bow01", "Elowmere/Wood", {700, 0, -20}, {20, 230, 90}, "Boat01");
    Box(builder, "Boat_stern01", "Elowmere/Wood", {-700, 0, -20}, {20, 230, 90}, "Boat01");
    Box(builder, "Boat_bench01", "Elowmere/Bark", {0, 0, 20}, {40, 220, 12}, "Boat01");
    // Depth only: keeps the river's surface out of the hull.
    Sheet(builder, "Boat_waterclip01", "Elowmere/WaterClip", {0, 0, -70}, 680, 210, "Boat01");
}

void AddHouse(F& builder)
{
    const Vec house = {-4800, 7600, 0};
    Box(builder, "House_walls01", "Elowmere/Plaster", {house[0], house[1], 700}, {1500, 1000, 700});
    Roof(builder, "House_roof01", "Elowmere/Roof", {house[0], house[1], 1400}, 1650, 1150, 900);
    const float front = house[1] - 1005;
    Card(builder, "House_door01", "Elowmere/Wood", {house[0], front, 400}, 260, 400);
    Card(builder, "House_window01", "Glass_01", {house[0] - 900, front, 850}, 230, 200);
    Card(builder, "House_window02", "Glass_01", {house[0] + 900, front, 850}, 230, 200);
    // The plain pane wears the glass template itself and stays as it is.
    Card(builder, "House_window03", "Glass", {house[0] + 900, front, 350}, 180, 150);
    // Two lanterns by the door: one of lamp glass, one blended old-style.
    for (int side = 0; side < 2; ++side)
    {
        const float x = house[0] + (side == 0 ? -420.0f : 420.0f);
        const std::string n = "0" + std::to_string(side + 1);
        Box(builder, "Lantern_frame" + n, "Elowmere/Iron", {x, front - 60, 980}, {70, 70, 12});
        Box(builder, "Lantern_glass" + n, side == 0 ? "Lamp_01" : "Lamp", {x, front - 60, 880}, {55, 55, 90});
    }
    // The weather vane on the ridge sways by noise.
    builder.AddNode("Sarai_fan03", "", F::Translation(house[0], house[1], 2450));
    Box(builder, "Vane_arrow01", "Elowmere/Iron", {0, 0, 0}, {280, 15, 40}, "Sarai_fan03");
    Box(builder, "Vane_rod01", "Elowmere/Iron", {house[0], house[1], 2380}, {12, 12, 80});
}

// A mill or wind wheel: its rotor of blade quads turns about the node's -z.
// The blades are named apart from "Rotor.*", which would turn them too.
void AddRotor(F& builder, const std::string& rotor, const std::string& blade, const Vec& hub, int blades, float length,
              float width)
{
    builder.AddNode(rotor, "", FacingSouth(hub));
    for (int index = 0; index < blades; ++index)
    {
        QuadMesh sail;
        const float a = 6.2831853f * static_cast<float>(index) / static_cast<float>(blades);
        const float c = std::cos(a);
        const float s = std::sin(a);
        sail.AddQuad({c * length * 0.55f, s * length * 0.55f, 0}, {c * length * 0.45f, s * length * 0.45f, 0},
                     {-s * width, c * width, 0});
        sail.AddTo(builder, blade + "0" + std::to_string(index + 1), "Elowmere/Sail", F::Identity(), rotor);
    }
}

void AddMills(F& builder)
{
    Box(builder, "Mill_tower01", "Elowmere/Plaster", {6200, 9000, kCliffHeight + 1000}, {480, 480, 1000});
    Roof(builder, "Mill_cap01", "Elowmere/Roof", {6200, 9000, kCliffHeight + 2000}, 560, 560, 600);
    AddRotor(builder, "Rotor01", "Mill_sail", {6200, 8440, kCliffHeight + 1700}, 4, 1100, 110);
    // The wind wheel on its post by the near meadow.
    Box(builder, "Wheel_post01", "Elowmere/Wood", {-8200, 2000, 600}, {40, 40, 600});
    AddRotor(builder, "Rotor02", "Wheel_blade", {-8200, 1940, 1200}, 6, 420, 50);
}

void AddTrees(F& builder)
{
    const struct
    {
        float x, y, z, height;
    } trees[] = {{-9500, 9500, 0, 1400}, {-2000, 10500, 0, 1600}, {3000, 11000, 0, 1300},   {9500, 10000, 0, 1500},
                 {-6500, 1600, 0, 1200}, {7000, 1200, 0, 1400},  {-500, 7800, kCliffHeight, 1100}, {4200, 7600, kCliffHeight, 1200}};
    int number = 1;
    for (const auto& tree : trees)
    {
        char suffix[8];
        std::snprintf(suffix, sizeof suffix, "%02d", number++);
        Box(builder, std::string("Tree_trunk") + suffix, "Elowmere/Bark", {tree.x, tree.y, tree.z + tree.height / 2},
            {70, 70, tree.height / 2});
        Ball(builder, std::string("Tree_crown") + suffix, "Elowmere/Leaves", {tree.x, tree.y, tree.z + tree.height + 300},
             tree.height * 0.45f);
    }
    // The hills beyond the valley.
    Ball(builder, "Hill01", "Elowmere/Leaves", {-9000, 26000, -4500}, 9000);
    Ball(builder, "Hill02", "Elowmere/Leaves", {7000, 30000, -6000}, 11000);
}

void AddSunAndBirds(F& builder)
{
    Card(builder, "Sun_billboard_01", "Elowmere/Sun", kSun, 2600, 2600);
    builder.AddNode("Dummy_sun01", "", F::Translation(kSun[0], kSun[1], kSun[2]));
    ScenePack::Light& sun = builder.AddLight("Light_sun01", "", ScenePack::Light::DIRECTIONAL, F::LookingAt(kSun, {0, 0, 0}));
    sun.mutable_diffuse()->set_r(1.0f);
    sun.mutable_diffuse()->set_g(0.95f);
    sun.mutable_diffuse()->set_b(0.85f);
    // The flock's template: a bird of two raised wings.
    QuadMesh bird;
    bird.AddQuad({-60, 0, 15}, {60, 0, 15}, {0, 40, 0});
    bird.AddQuad({60, 0, 15}, {60, 0, -15}, {0, 40, 0});
    bird.AddTo(builder, "Bird01", "Elowmere/Bird", F::Translation(0, 14000, 5000));
}

void AddSoundPlaces(F& builder)
{
    const float river = (kRiverNear + kRiverFar) / 2;
    const struct
    {
        const char* name;
        Vec at;
    } places[] = {
        {"Dummy_sound_river01", {-8000, river, 0}},      {"Dummy_sound_river02", {0, river, 0}},
        {"Dummy_sound_river03", {8000, river, 0}},       {"Dummy_sound_waterfall01", {kFallMiddle, kRiverFar, 600}},
        {"Dummy_sound_woodpecker01", {-9500, 9500, 900}}, {"Dummy_sound_woodpecker02", {3000, 11000, 800}},
        {"Dummy_sound_birds01", {-2000, 10500, 1800}},    {"Dummy_sound_birds02", {7000, 1200, 1500}},
    };
    for (const auto& place : places)
        builder.AddNode(place.name, "", F::Translation(place.at[0], place.at[1], place.at[2]));
}

// Still views of fifteen seconds: "CameraNN_s_15".
void AddCameras(F& builder)
{
    const Vec views[][2] = {
        {{0, -1000, 1300}, {1200, 6000, 200}},
        {{1500, 1500, 500}, {kFallMiddle, kCliffFront, 350}},
        {{-5500, 600, 1500}, {-2400, 3650, 0}},
        {{-4800, 2500, 1000}, {-4800, 7000, 1200}},
        {{3000, 2000, 1800}, {6200, 8440, 2000}},
    };
    int number = 1;
    for (const auto& view : views)
    {
        char name[24];
        std::snprintf(name, sizeof name, "Camera%02d_s_15", number++);
        builder.AddCamera(name, "", F::LookingAt(view[0], view[1]), F::Perspective(0.9f, 16.0f / 9.0f, 10.0f, 150000.0f));
    }
}

bool WriteValley(const std::string& path)
{
    F builder;
    AddMeadowsAndRiver(builder);
    AddCliffAndFall(builder);
    AddEmitters(builder);
    AddBoat(builder);
    AddHouse(builder);
    AddMills(builder);
    AddTrees(builder);
    AddSunAndBirds(builder);
    AddSoundPlaces(builder);
    AddCameras(builder);
    return builder.Write(path);
}

bool WriteSky(const std::string& path)
{
    F builder;
    QuadMesh sky;
    sky.AddSphere(70000, 8, 12);
    sky.AddTo(builder, "Skybox01", "Elowmere/Sky");
    return builder.Write(path);
}

// What only the water mirrors: its sky and the hills.
bool WriteReflections(const std::string& path)
{
    F builder;
    QuadMesh sky;
    sky.AddSphere(60000, 6, 10);
    sky.AddTo(builder, "Reflection_Skybox01", "Elowmere/ReflectionSky");
    Ball(builder, "Reflection_Hill01", "Elowmere/Leaves", {-9000, 26000, -4500}, 9000);
    return builder.Write(path);
}

// Two swarms over the near meadow west of the fall, inside the area the three markers span.
bool WriteButterflies(const std::string& path)
{
    F builder;
    const Vec anchors[] = {{-3500, 1700, 300}, {-6000, 2200, 260}};
    int number = 1;
    for (const Vec& at : anchors)
    {
        const std::string n = "0" + std::to_string(number++);
        builder.AddNode("Dummy_butterfly" + n, "", F::Translation(at[0], at[1], at[2]));
        QuadMesh wings;
        wings.AddQuad({-14, 0, 6}, {14, 0, 6}, {0, 12, 0});
        wings.AddTo(builder, "Butterfly" + n, "Elowmere/Butterfly", F::Identity(), "Dummy_butterfly" + n);
    }
    builder.AddNode("Butterflyarea_center01", "", F::Translation(-4500, 2000, 300));
    builder.AddNode("Butterflyarea_radius01", "", F::Translation(-1700, 2000, 300));
    builder.AddNode("Butterflyarea_height01", "", F::Translation(-4500, 2000, 450));
    return builder.Write(path);
}

// The pictures by formula.
bool WriteTextures(const std::string& folder)
{
    using SnowKitPieces::Grain;
    using SnowKitPieces::Picture;
    const auto dds = [](const std::string& path, uint32_t side, auto colour) {
        std::vector<uint8_t> rgba;
        for (uint32_t y = 0; y < side; ++y)
            for (uint32_t x = 0; x < side; ++x)
            {
                const Rgba c = colour((x + 0.5f) / side * 2 - 1, (y + 0.5f) / side * 2 - 1);
                for (float component : c)
                    rgba.push_back(static_cast<uint8_t>(std::clamp(component, 0.0f, 1.0f) * 255.0f));
            }
        return DdsWriter::Write2D(path, side, side, rgba);
    };
    const auto glow = [](float u, float v, float spread) {
        return std::pow(std::clamp(1.0f - std::sqrt(u * u + v * v), 0.0f, 1.0f), spread);
    };
    bool written =
        Picture(folder + "/Grass.png", 64, 64,
                [](float u, float v) {
                    const float g = 0.8f + 0.2f * Grain(u * 8, v * 8);
                    return Rgba{0.36f * g, 0.58f * g, 0.2f * g, 1.0f};
                }) &&
        Picture(folder + "/GrassDetail.png", 32, 32,
                [](float u, float v) {
                    const float g = 0.5f + 0.5f * Grain(u * 16, v * 16);
                    return Rgba{g, g, g, 1.0f};
                }) &&
        Picture(folder + "/Lightmap.png", 16, 16, [](float, float) { return Rgba{0.9f, 0.9f, 0.9f, 1.0f}; }) &&
        // Layered rock: level bands of warmer and cooler grey, blotches, grain, and dark jagged cracks.
        Picture(folder + "/Rock.png", 128, 128,
                [](float u, float v) {
                    const float band = 0.5f + 0.5f * std::sin(v * 40.0f + 1.2f * Grain(u * 3, v * 2));
                    const float blotch = 0.75f + 0.25f * Grain(u * 4 + 7, v * 4 + 3);
                    const float grain = 0.85f + 0.15f * Grain(u * 32, v * 32);
                    const bool crack = std::fabs(std::sin(u * 14.0f + 4.0f * Grain(u * 5, v * 9))) < 0.035f ||
                                       std::fabs(std::sin(v * 11.0f + 3.0f * Grain(u * 7 + 2, v * 3))) < 0.02f;
                    const float shade = (0.72f + 0.28f * band) * blotch * grain * (crack ? 0.4f : 1.0f);
                    return Rgba{0.6f * shade, 0.56f * shade, 0.5f * shade, 1.0f};
                }) &&
        Picture(folder + "/Foam.png", 64, 64,
                [](float u, float v) {
                    const float bubbles = 0.5f + 0.5f * std::sin(u * 37.0f + std::cos(v * 23.0f) * 3.0f);
                    return Rgba{0.95f, 0.97f, 1.0f, 0.4f + 0.5f * bubbles};
                }) &&
        Picture(folder + "/LampGlass.png", 16, 16, [](float, float v) { return Rgba{1.0f, 0.85f, 0.5f - 0.2f * v, 0.8f}; }) &&
        Picture(folder + "/WindowGlass.png", 16, 16, [](float u, float) { return Rgba{0.6f, 0.75f, 0.85f + 0.1f * u, 0.5f}; }) &&
        Picture(folder + "/Sun_glow01.png", 64, 64, [&glow](float u, float v) {
            // Fading to black as well: the card adds its light.
            const float a = glow(u * 2 - 1, v * 2 - 1, 1.5f);
            return Rgba{a, 0.95f * a, 0.8f * a, a};
        });
    // The flare adds its picture's colour whatever the alpha: the colour fades out with it.
    written = written && dds(folder + "/Sun_halo01.dds", 64, [&glow](float u, float v) {
                  const float a = glow(u, v, 2.0f) * 0.6f;
                  return Rgba{a, 0.88f * a, 0.65f * a, a};
              });
    // The lower detail levels mirror a morning sky: pale at the horizon, blue above, green below.
    const uint32_t side = 32;
    std::vector<std::vector<uint8_t>> faces(6);
    for (size_t face = 0; face < faces.size(); ++face)
        for (uint32_t y = 0; y < side; ++y)
        {
            const float up = face == 4 ? 1.0f : face == 5 ? -1.0f : 1.0f - 2.0f * static_cast<float>(y) / side;
            for (uint32_t x = 0; x < side; ++x)
            {
                const float sky = std::max(up, 0.0f);
                const float ground = std::max(-up, 0.0f);
                faces[face].insert(faces[face].end(),
                                   {static_cast<uint8_t>(210 - 120 * sky - 130 * ground),
                                    static_cast<uint8_t>(220 - 90 * sky - 90 * ground),
                                    static_cast<uint8_t>(230 - 20 * sky - 170 * ground), 255});
            }
        }
    return written && DdsWriter::WriteCube(folder + "/Environment_low01.dds", side, faces);
}

// The valley's music, birds in a breeze, its river and fall, four woodpeckers'
// drum rolls and the cuckoo.
bool WriteSounds(const std::string& folder)
{
    return KitSounds::Write(folder, {{"music01.ogg", KitSound::MusicCalm, 8.0},
                                     {"ambient_3.ogg", KitSound::Woodland, 4.0},
                                     {"river_flow_mono.ogg", KitSound::River, 4.0},
                                     {"Waterfall2020.ogg", KitSound::Waterfall, 4.0},
                                     {"woodpecker01.ogg", KitSound::Woodpecker, 0.5},
                                     {"woodpecker02.ogg", KitSound::Woodpecker, 0.5},
                                     {"woodpecker03.ogg", KitSound::Woodpecker, 0.5},
                                     {"woodpecker04.ogg", KitSound::Woodpecker, 0.5},
                                     {"cuckoo01.ogg", KitSound::Cuckoo, 0.6}});
}
}

namespace ElowmereKit
{
bool Write(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder + "/Textures", error);
    std::filesystem::create_directories(folder + "/Sounds", error);
    return WriteValley(folder + "/Elowmere.SSS") && WriteSky(folder + "/Skybox.SSS") &&
           WriteReflections(folder + "/WaterReflections.SSS") && WriteButterflies(folder + "/Butterflies.SSS") &&
           WriteTextures(folder + "/Textures") && WriteSounds(folder + "/Sounds");
}
}
