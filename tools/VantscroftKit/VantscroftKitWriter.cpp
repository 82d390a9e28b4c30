#include "VantscroftKitWriter.h"

#include <DdsWriter.h>
#include <ImageFiles.h>
#include <QuadMesh.h>
#include <SceneFileBuilder.h>
#include <KitSounds.h>
#include <SurfaceFileWriter.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{
using F = SceneFileBuilder;
using Vec = QuadMesh::Vec;

// The river runs along x between these banks, its surface a little below the grass.
constexpr float kRiverNear = 1500.0f;
constexpr float kRiverFar = 2600.0f;
constexpr float kWaterLevel = -20.0f;

void Box(SceneFileBuilder& builder, const std::string& name, const std::string& material, const Vec& centre,
         const Vec& half, const std::string& parent = std::string())
{
    QuadMesh box;
    box.AddBox({0, 0, 0}, half);
    box.AddTo(builder, name, material, F::Translation(centre[0], centre[1], centre[2]), parent);
}

// A horizontal sheet of half sides hx, hy at centre, facing up.
void Sheet(SceneFileBuilder& builder, const std::string& name, const std::string& material, const Vec& centre,
           float hx, float hy, const std::string& parent = std::string())
{
    QuadMesh sheet;
    sheet.AddQuad({0, 0, 0}, {hx, 0, 0}, {0, hy, 0});
    sheet.AddTo(builder, name, material, F::Translation(centre[0], centre[1], centre[2]), parent);
}

// An upright card of half width and half height facing the cameras (-y).
void Card(SceneFileBuilder& builder, const std::string& name, const std::string& material, const Vec& centre,
          float hw, float hh, const std::string& parent = std::string())
{
    QuadMesh card;
    card.AddQuad({0, 0, 0}, {hw, 0, 0}, {0, 0, hh});
    card.AddTo(builder, name, material, F::Translation(centre[0], centre[1], centre[2]), parent);
}

// A node whose local -z points away from the cameras (+y), so that it turns
// in the plane the cameras face.
F::Matrix FacingCameras(const Vec& at)
{
    return F::LookingAt(at, {at[0], at[1] + 1000.0f, at[2]});
}

// A gabled roof over a house of half sides hx, hy: two slopes meeting at the ridge.
void Roof(SceneFileBuilder& builder, const std::string& name, const Vec& base, float hx, float hy, float rise)
{
    QuadMesh roof;
    const float slope = std::sqrt(hy * hy + rise * rise) / 2.0f;
    const float angle = std::atan2(rise, hy);
    const float c = std::cos(angle) * slope;
    const float s = std::sin(angle) * slope;
    roof.AddQuad({0, -hy / 2, rise / 2}, {hx + 40, 0, 0}, {0, c, s});
    roof.AddQuad({0, hy / 2, rise / 2}, {hx + 40, 0, 0}, {0, c, -s});
    roof.AddTo(builder, name, "Vantscroft/Roof", F::Translation(base[0], base[1], base[2]));
}

// A house with a roof, a door, two windows (frame and pane) and a chimney
// whose smoke rises from a dummy above it.
void House(SceneFileBuilder& builder, int number, const Vec& at)
{
    const std::string n = "0" + std::to_string(number);
    Box(builder, "House_walls" + n, "Vantscroft/Plaster", {at[0], at[1], 300}, {500, 350, 300});
    Roof(builder, "House_roof" + n, {at[0], at[1], 600}, 500, 350, 380);
    Card(builder, "House_door" + n, "Vantscroft/Wood", {at[0], at[1] - 352, 170}, 90, 170);
    for (int side = 0; side < 2; ++side)
    {
        const std::string w = std::to_string(number) + std::to_string(side + 1);
        const float x = at[0] + (side == 0 ? -300.0f : 300.0f);
        Box(builder, "Window_frame" + w, "Window", {x, at[1] - 352, 360}, {110, 6, 100});
        Card(builder, "Window_pane" + w, "Window_glass01", {x, at[1] - 360, 360}, 90, 80);
    }
    Box(builder, "Chimney" + n, "Vantscroft/Stone", {at[0] + 250, at[1] + 100, 900}, {60, 60, 200});
    builder.AddNode("Dummy_smoke" + n, "", F::Translation(at[0] + 250, at[1] + 100, 1110));
}

// A mill: a tower with a cap and four sails turning about the hub node.
void Mill(SceneFileBuilder& builder, const std::string& tower, const std::string& rotor, const Vec& at, float height)
{
    Box(builder, tower, "Vantscroft/Plaster", {at[0], at[1], height / 2}, {260, 260, height / 2});
    Roof(builder, tower + "_cap", {at[0], at[1], height}, 280, 280, 300);
    builder.AddNode(rotor, "", FacingCameras({at[0], at[1] - 300, height - 100}));
    QuadMesh sails;
    for (int blade = 0; blade < 4; ++blade)
    {
        const float a = 1.5707963f * static_cast<float>(blade) + 0.4f;
        const float c = std::cos(a);
        const float s = std::sin(a);
        sails.AddQuad({c * 380, s * 380, 0}, {c * 340, s * 340, 0}, {-s * 70, c * 70, 0});
    }
    sails.AddBox({0, 0, 0}, {40, 40, 40});
    sails.AddTo(builder, tower + "_sails", "Vantscroft/Sail", F::Identity(), rotor);
}

void AddLand(SceneFileBuilder& builder)
{
    // The near bank reaches from far behind the cameras to the river.
    Sheet(builder, "Land_ground01", "Vantscroft/Grass", {0, (kRiverNear - 12000) / 2, 0}, 12000, (kRiverNear + 12000) / 2);
    Sheet(builder, "Land_ground02", "Vantscroft/Grass", {0, 9000, 0}, 12000, 9000 - kRiverFar);
    Sheet(builder, "Land_yard01", "Vantscroft/Yard", {-900, -400, 4}, 1300, 900);
    Sheet(builder, "Land_road01", "Vantscroft/Road", {0, 600, 6}, 12000, 150);
    Box(builder, "Bank_near01", "Vantscroft/RiverBed", {0, kRiverNear, -100}, {12000, 40, 100});
    Box(builder, "Bank_far01", "Vantscroft/RiverBed", {0, kRiverFar, -100}, {12000, 40, 100});
    for (int post = 0; post < 6; ++post)
        Box(builder, "Fence_0" + std::to_string(post + 1), "Vantscroft/Wood",
            {-2200.0f + 260.0f * static_cast<float>(post), 500, 80}, {15, 15, 80});
    for (int tree = 0; tree < 6; ++tree)
    {
        const float x = -7000.0f + 2600.0f * static_cast<float>(tree);
        const float y = 4500.0f + 900.0f * static_cast<float>(tree % 3);
        const std::string n = "0" + std::to_string(tree + 1);
        Box(builder, "Tree_trunk" + n, "Vantscroft/Bark", {x, y, 300}, {50, 50, 300});
        QuadMesh crown;
        crown.AddSphere(420, 5, 8);
        crown.AddTo(builder, "Tree_crown" + n, "Vantscroft/Leaves", F::Translation(x, y, 850));
    }
}

void AddRiver(SceneFileBuilder& builder)
{
    const float middle = (kRiverNear + kRiverFar) / 2;
    const float half = (kRiverFar - kRiverNear) / 2;
    // The water's own material culls back faces: its sheet winds counter-clockwise seen from above.
    QuadMesh river;
    river.AddQuad({0, 0, 0}, {0, half, 0}, {12000, 0, 0});
    river.AddTo(builder, "Water01", "Vantscroft/River", F::Translation(0, middle, kWaterLevel));
    Sheet(builder, "Water_cubemap", "Vantscroft/RiverBed", {0, middle, kWaterLevel + 2}, 100, 100);
    Sheet(builder, "Underwater_Riverbed01", "Vantscroft/RiverBed", {0, middle, -200}, 12000, half);
    Box(builder, "Underwater_Rock01", "Vantscroft/Stone", {900, middle - 200, -170}, {140, 100, 60});
    builder.AddNode("Bridge_underwater01", "", F::Translation(-2600, middle, -120));
    Box(builder, "Bridge_pile01", "Vantscroft/Wood", {0, -300, 0}, {30, 30, 90}, "Bridge_underwater01");
    // The footbridge over the river.
    Box(builder, "Bridge_deck01", "Vantscroft/Wood", {-2600, middle, 60}, {160, half + 150, 15});
}

void AddBoats(SceneFileBuilder& builder)
{
    const Vec places[] = {{-500, 1800, kWaterLevel + 30}, {1400, 2250, kWaterLevel + 30}};
    for (int boat = 0; boat < 2; ++boat)
    {
        const std::string n = "0" + std::to_string(boat + 1);
        const std::string node = "Boat" + n;
        builder.AddNode(node, "", F::Translation(places[boat][0], places[boat][1], places[boat][2]));
        QuadMesh hull;
        hull.AddBox({0, 0, 0}, {320, 110, 8});
        hull.AddBox({0, -105, 40}, {320, 8, 45});
        hull.AddBox({0, 105, 40}, {320, 8, 45});
        hull.AddBox({-315, 0, 40}, {8, 110, 45});
        hull.AddBox({315, 0, 40}, {8, 110, 45});
        hull.AddTo(builder, "Boat_hull" + n, "Vantscroft/Wood", F::Identity(), node);
    }
    // Depth only, below the first boat's rim: keeps the river out of its hull.
    Sheet(builder, "Hull_waterclip01", "Vantscroft/WaterClip", {0, 0, 20}, 300, 95, "Boat01");
}

void AddFarm(SceneFileBuilder& builder)
{
    House(builder, 1, {-1500, -200, 0});
    House(builder, 2, {1600, 300, 0});
    Mill(builder, "Mill_tower01", "Rotor01_a", {3800, 5200, 0}, 1400);
    Mill(builder, "Mill_tower02", "Rotor01_b", {-4200, 6200, 0}, 1200);
    // The wind wheel on its pole by the yard.
    Box(builder, "Wheel_pole01", "Vantscroft/Wood", {300, -900, 350}, {20, 20, 350});
    builder.AddNode("Rotor04", "", FacingCameras({300, -930, 700}));
    QuadMesh wheel;
    for (int vane = 0; vane < 6; ++vane)
    {
        const float a = 1.0471976f * static_cast<float>(vane);
        wheel.AddQuad({std::cos(a) * 90, std::sin(a) * 90, 0}, {std::cos(a) * 80, std::sin(a) * 80, 0},
                      {-std::sin(a) * 18, std::cos(a) * 18, 0});
    }
    wheel.AddTo(builder, "Wheel_vanes01", "Vantscroft/Sail", F::Identity(), "Rotor04");
    // The fans: weather vanes on the two roofs.
    builder.AddNode("Sarai_fan01", "", F::Translation(-1500, -200, 1050));
    Box(builder, "Vane_arrow01", "Vantscroft/Stone", {0, 0, 0}, {120, 8, 25}, "Sarai_fan01");
    builder.AddNode("Sarai_fan02", "", F::Translation(1600, 300, 1050));
    Box(builder, "Vane_arrow02", "Vantscroft/Stone", {0, 0, 0}, {120, 8, 25}, "Sarai_fan02");
    // Where the birds call from.
    const Vec hens[] = {{-1100, -800, 30}, {-700, -300, 30}, {-1300, -100, 30}};
    for (int hen = 0; hen < 3; ++hen)
        builder.AddNode("Cicken_Dummy_anim0" + std::to_string(hen + 1), "", F::Translation(hens[hen][0], hens[hen][1], hens[hen][2]));
    builder.AddNode("Duck_Dummy01", "", F::Translation(-1200, 1700, kWaterLevel));
    builder.AddNode("Swan_Dummy01", "", F::Translation(2500, 2300, kWaterLevel));
    // The sun high over the far bank, and its flare's dummy.
    builder.AddNode("Dummy_sun01", "", F::Translation(-9000, 40000, 14000));
    QuadMesh sun;
    sun.AddQuad({0, 0, 0}, {2200, 0, 0}, {0, 0, 2200});
    sun.AddTo(builder, "Sun_billboard_01", "Vantscroft/Sun", F::Translation(-9000, 40000, 14000));
    ScenePack::Light& light = builder.AddLight("Sun", "", ScenePack::Light::DIRECTIONAL,
                                               F::LookingAt({-9000, 40000, 14000}, {0, 0, 0}));
    light.mutable_diffuse()->set_r(1.0f);
    light.mutable_diffuse()->set_g(0.96f);
    light.mutable_diffuse()->set_b(0.88f);
    light.set_attenconst(1.0f);
}

void AddCameras(SceneFileBuilder& builder)
{
    const Vec views[6][2] = {
        {{-600, -4200, 900}, {-300, 1500, 350}}, {{2600, -2500, 600}, {0, 1500, 200}},
        {{-4200, -3000, 800}, {-900, 1000, 600}}, {{800, -700, 300}, {1400, 2000, 0}},
        {{-2600, 200, 400}, {2000, 3500, 600}}, {{1500, -3000, 1500}, {3800, 5200, 1000}},
    };
    for (int index = 0; index < 6; ++index)
    {
        char name[24];
        std::snprintf(name, sizeof(name), "Camera%02d_s_15", index + 1);
        builder.AddCamera(name, "", F::LookingAt(views[index][0], views[index][1]),
                          F::Perspective(0.9f, 16.0f / 9.0f, 10.0f, 120000.0f));
    }
    // The depth shadows look straight down over the yard and the bank.
    builder.AddCamera("Camera_shadow_global_01", "", F::LookingAt({-800, 300, 5000}, {-800, 301, 0}),
                      F::Orthographic(6000, 6000, 100, 10000));
}

bool WriteValley(const std::string& path)
{
    SceneFileBuilder builder;
    AddLand(builder);
    AddRiver(builder);
    AddBoats(builder);
    AddFarm(builder);
    AddCameras(builder);
    return builder.Write(path);
}

// A person: legs, body, arms and head in one mesh, standing on its origin.
QuadMesh Person(float scale)
{
    QuadMesh person;
    person.AddBox({-14 * scale, 0, 45 * scale}, {9 * scale, 9 * scale, 45 * scale});
    person.AddBox({14 * scale, 0, 45 * scale}, {9 * scale, 9 * scale, 45 * scale});
    person.AddBox({0, 0, 125 * scale}, {26 * scale, 14 * scale, 38 * scale});
    person.AddBox({-34 * scale, 0, 125 * scale}, {7 * scale, 7 * scale, 34 * scale});
    person.AddBox({34 * scale, 0, 125 * scale}, {7 * scale, 7 * scale, 34 * scale});
    person.AddSphere(16 * scale, 4, 8);
    return person;
}

// A bird of body length: a body, a head on a neck and a tail.
QuadMesh BirdShape(float length, float neck)
{
    QuadMesh bird;
    bird.AddBox({0, 0, length * 0.3f}, {length * 0.5f, length * 0.25f, length * 0.22f});
    bird.AddBox({length * 0.45f, 0, length * 0.5f + neck * 0.5f}, {length * 0.06f, length * 0.06f, neck * 0.5f});
    bird.AddBox({length * 0.55f, 0, length * 0.55f + neck}, {length * 0.14f, length * 0.1f, length * 0.1f});
    bird.AddBox({-length * 0.55f, 0, length * 0.4f}, {length * 0.1f, length * 0.15f, length * 0.05f});
    return bird;
}

bool WriteUnits(const std::string& path)
{
    SceneFileBuilder builder;
    // The fisher sits by the river, his rod over the water; his stool, hat and bag beside him.
    builder.AddNode("Fisher_dummy01", "", F::Translation(-400, 1380, 0));
    QuadMesh fisher = Person(1.0f);
    fisher.AddTo(builder, "Fisher_mesh01", "Vantscroft/Fisher", F::Identity(), "Fisher_dummy01");
    QuadMesh rod;
    rod.AddBox({0, 150, 120}, {3, 170, 3});
    rod.AddTo(builder, "Fisher_rod01", "Vantscroft/Props", F::Identity(), "Fisher_dummy01");
    Box(builder, "Fisher_stul01", "Vantscroft/Props", {-60, 0, 20}, {20, 20, 20}, "Fisher_dummy01");
    Box(builder, "Fisher_hat01", "Vantscroft/Props", {0, 0, 184}, {20, 20, 6}, "Fisher_dummy01");
    // The farmhand with his bag, a unit right below the root.
    QuadMesh dude = Person(1.05f);
    dude.AddBox({50, 0, 90}, {18, 18, 24});
    dude.AddTo(builder, "Dude_mesh01", "Vantscroft/Dude", F::Translation(-1200, -700, 0));
    builder.AddNode("Dude_dummy01", "", F::Translation(-1200, -700, 0));
    Box(builder, "Dude_bag01", "Vantscroft/Props", {-1150, -650, 60}, {20, 20, 28});
    builder.AddNode("Cicken_dummy01", "", F::Translation(-900, -500, 0));
    BirdShape(40, 18).AddTo(builder, "Cicken_mesh01", "Vantscroft/Chicken", F::Identity(), "Cicken_dummy01");
    builder.AddNode("DuckArea_dummy01", "", F::Translation(-1000, 1750, kWaterLevel));
    BirdShape(50, 15).AddTo(builder, "DuckArea01", "Vantscroft/Duck", F::Identity(), "DuckArea_dummy01");
    builder.AddNode("Bird_dummy01", "", F::Translation(500, 3000, 1200));
    BirdShape(30, 5).AddTo(builder, "Bird01", "Vantscroft/Bird", F::Identity(), "Bird_dummy01");
    return builder.Write(path);
}

// Only the river shows them: the sky and the far hills. The trees on the
// banks are mirrored as they stand (the above-water list names them).
bool WriteReflections(const std::string& path)
{
    SceneFileBuilder builder;
    QuadMesh sky;
    sky.AddSphere(50000, 6, 10);
    sky.AddTo(builder, "Reflection_Skybox01", "Vantscroft/Sky");
    Card(builder, "Reflection_Panorama01", "Vantscroft/Leaves", {0, 9000, 300}, 12000, 300);
    return builder.Write(path);
}

bool WriteSky(const std::string& path)
{
    SceneFileBuilder builder;
    QuadMesh dome;
    dome.AddSphere(60000, 8, 12);
    dome.AddTo(builder, "Skybox01", "Vantscroft/Sky");
    return builder.Write(path);
}

RgbaImage Picture(int side, const std::function<std::array<float, 4>(float, float)>& colour)
{
    RgbaImage image = BlankImage(side, side, 0);
    for (int y = 0; y < side; ++y)
    {
        for (int x = 0; x < side; ++x)
        {
            const auto c = colour((static_cast<float>(x) + 0.5f) / side, (static_cast<float>(y) + 0.5f) / side);
            PutPixel(image, x, y, c[0], c[1], c[2], c[3]);
        }
    }
    return image;
}

// A cloth or feather colour with a faint weave.
std::function<std::array<float, 4>(float, float)> Weave(float r, float g, float b)
{
    return [r, g, b](float u, float v) {
        const float w = 0.88f + 0.12f * std::sin(u * 40.0f) * std::sin(v * 40.0f);
        return std::array<float, 4>{r * w, g * w, b * w, 1.0f};
    };
}

float Disc(float u, float v, float radius, float softness)
{
    const float d = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2.0f;
    return std::clamp((radius - d) / softness, 0.0f, 1.0f);
}

bool WriteDds(const std::string& path, int side, const std::function<std::array<float, 4>(float, float)>& colour)
{
    std::vector<uint8_t> rgba;
    for (int y = 0; y < side; ++y)
    {
        for (int x = 0; x < side; ++x)
        {
            for (float channel : colour((x + 0.5f) / side, (y + 0.5f) / side))
                rgba.push_back(static_cast<uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
        }
    }
    return DdsWriter::Write2D(path, side, side, rgba);
}

bool WriteTextures(const std::string& folder)
{
    const struct
    {
        const char* file;
        float r, g, b;
    } cloths[] = {{"Fisher.png", 0.3f, 0.4f, 0.55f}, {"Dude.png", 0.62f, 0.4f, 0.25f},
                  {"Chicken.png", 0.95f, 0.92f, 0.85f}, {"Duck.png", 0.35f, 0.5f, 0.3f},
                  {"Bird.png", 0.25f, 0.22f, 0.2f},     {"Props.png", 0.5f, 0.38f, 0.22f},
                  {"RiverBase.png", 0.3f, 0.45f, 0.5f}};
    bool written = true;
    for (const auto& cloth : cloths)
        written = written && WritePng(folder + "/" + cloth.file, Picture(16, Weave(cloth.r, cloth.g, cloth.b)));
    const auto grass = [](float base) {
        return [base](float u, float v) {
            const float blade = 0.85f + 0.15f * std::sin(u * 90.0f + std::cos(v * 60.0f) * 4.0f);
            return std::array<float, 4>{base * 0.55f * blade, base * 0.8f * blade, base * 0.3f * blade, 1.0f};
        };
    };
    written = written && WritePng(folder + "/Grass.png", Picture(64, grass(0.85f))) &&
              WritePng(folder + "/Yard.png", Picture(64, [](float u, float v) {
                  const float grit = 0.9f + 0.1f * std::sin(u * 70.0f) * std::cos(v * 50.0f);
                  return std::array<float, 4>{0.62f * grit, 0.54f * grit, 0.4f * grit, 1.0f};
              })) &&
              WritePng(folder + "/RiverBump.png", Picture(64, [](float u, float v) {
                  const float ripple = 0.5f + 0.5f * std::sin(u * 25.0f + std::sin(v * 18.0f));
                  return std::array<float, 4>{0.5f + 0.2f * ripple, 0.5f, 1.0f, 1.0f};
              })) &&
              WritePng(folder + "/Sun.png", Picture(64, [](float u, float v) {
                  const float a = Disc(u, v, 0.9f, 0.6f);
                  return std::array<float, 4>{a, a * 0.95f, a * 0.8f, a};
              })) &&
              // The flare adds its colour to the picture: the colour fades with the alpha.
              WriteDds(folder + "/Sun_halo01.dds", 64, [](float u, float v) {
                  const float a = Disc(u, v, 1.0f, 1.0f) * 0.6f;
                  return std::array<float, 4>{a, 0.9f * a, 0.7f * a, a};
              });
    // The river mirrors a spring sky: pale at the horizon, blue above.
    const uint32_t side = 32;
    std::vector<std::vector<uint8_t>> faces(6);
    for (size_t face = 0; face < faces.size(); ++face)
    {
        for (uint32_t y = 0; y < side; ++y)
        {
            const float height = face == 4 ? 0.0f : face == 5 ? 1.0f : static_cast<float>(y) / side;
            for (uint32_t x = 0; x < side; ++x)
                faces[face].insert(faces[face].end(), {static_cast<uint8_t>(200 - 110 * height),
                                                       static_cast<uint8_t>(215 - 80 * height),
                                                       static_cast<uint8_t>(235 - 20 * height), 255});
        }
    }
    return written && DdsWriter::WriteCube(folder + "/Environment.dds", side, faces);
}

// The farm's music, the mill wheel's squeak, the hens and the rooster, ducks and geese.
bool WriteSounds(const std::string& folder)
{
    const struct
    {
        const char* stem;
        int first; // 0: one file, the stem alone; else files numbered first to last
        int last;
        KitSound sound;
        double seconds;
    } kinds[] = {{"music01", 0, 0, KitSound::MusicCalm, 8.0}, {"sq_", 1, 1, KitSound::DoorSwing, 0.8},
                 {"chick_", 1, 3, KitSound::Hen, 0.6},          {"chick_", 4, 4, KitSound::Rooster, 1.2},
                 {"duck-", 1, 4, KitSound::Duck, 0.8},          {"goose-", 1, 4, KitSound::Goose, 0.8}};
    std::vector<KitSoundFile> files;
    for (const auto& kind : kinds)
    {
        if (kind.first == 0)
            files.push_back({std::string(kind.stem) + ".ogg", kind.sound, kind.seconds});
        for (int n = kind.first; n >= 1 && n <= kind.last; ++n)
            files.push_back({kind.stem + std::to_string(n) + ".ogg", kind.sound, kind.seconds, n});
    }
    return KitSounds::Write(folder, files);
}

// The ground the units walk: a flat grid of 100-unit cells over the yard
// and the near bank, saved for a surface without an object.
bool WriteUnitSurface(const std::string& path)
{
    SurfaceFileWriter surface(
        SurfaceFileWriter::GridHeader(0xAAAAAAAAu, 0xBBBBBBBBu, 0xCCCCCCCCu, -2400.0f, -1400.0f, 100.0f, 100.0f, 41, 29));
    for (int row = 0; row < 29; ++row)
        for (int column = 0; column < 41; ++column)
            surface.AddNode(row, column, 0.0f);
    return surface.Save(path);
}
}

namespace VantscroftKit
{
bool Write(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder + "/Textures", error);
    std::filesystem::create_directories(folder + "/Sounds", error);
    return WriteValley(folder + "/Vantscroft.SSS") && WriteUnits(folder + "/Units.SSS") &&
           WriteReflections(folder + "/WaterReflections.SSS") && WriteSky(folder + "/Skybox.SSS") &&
           WriteTextures(folder + "/Textures") && WriteUnitSurface(folder + "/UnitSurface.bin") &&
           WriteSounds(folder + "/Sounds");
}
}
