#include "QuessalyKit.h"

#include "TownKitParts.h"
#include "TownPackWriter.h"
#include "TownSystemsScene.h"
#include "TownVehicles.h"

#include <DdsWriter.h>
#include <ImageFiles.h>
#include <KitSounds.h>
#include <QuadMesh.h>
#include <RigFigure.h>
#include <SceneFileBuilder.h>
#include <StarCatalogueWriter.h>
#include <StarTextureWriter.h>
#include <SurfaceFileWriter.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using F = SceneFileBuilder;
using Vec = std::array<float, 3>;

// The first crosswalk's first line crosses the road here; its in-node lies
// kLeft of the centre, the out-node opposite.
constexpr Vec kCrossing = {-36.3f, -1.9f, 0.0f};
constexpr Vec kLeft = {-0.74f, 0.672f, 0.0f};
// The block between the avenues: the ice rink and the square.
constexpr Vec kRink = {18.0f, -12.0f, 0.0f};
constexpr Vec kTree = {30.0f, 12.0f, 0.0f};
// The railway runs along y = kRailway, south of the town; the sea beyond it.
constexpr float kRailway = -372.0f;
constexpr float kQuessalyKitQuay = -390.0f;

Vec Beside(float distance)
{
    return {kCrossing[0] + kLeft[0] * distance, kCrossing[1] + kLeft[1] * distance, 0.0f};
}

using TownKitParts::Colour;

const Colour kQuessalyKitColours[] = {
    {"snow", 0.78f, 0.82f, 0.92f},      {"wall_dark", 0.2f, 0.19f, 0.24f}, {"wall_brick", 0.3f, 0.15f, 0.13f},
    {"wall_wood", 0.25f, 0.2f, 0.15f},  {"roof_snow", 0.85f, 0.88f, 0.95f}, {"window", 1.0f, 0.82f, 0.45f},
    {"shopfront", 0.95f, 0.7f, 0.35f},  {"door", 0.6f, 0.75f, 0.8f},      {"fir", 0.08f, 0.22f, 0.14f},
    {"trunk", 0.25f, 0.15f, 0.08f},     {"star", 1.0f, 0.9f, 0.4f},       {"sea", 0.04f, 0.07f, 0.14f},
    {"hull", 0.9f, 0.9f, 0.92f},        {"mast", 0.6f, 0.5f, 0.4f},       {"moon", 0.95f, 0.93f, 0.8f},
    {"board", 0.35f, 0.25f, 0.2f},      {"platform", 0.4f, 0.4f, 0.42f},  {"sleeper", 0.2f, 0.15f, 0.1f},
    {"firetruck", 0.75f, 0.08f, 0.06f}, {"skin", 0.85f, 0.68f, 0.55f},   {"sky", 0.03f, 0.05f, 0.14f},
    {"blob", 0.0f, 0.0f, 0.0f},
};

// Lit pictures the kit's own materials show (Quessaly.material).
const Colour kLitColours[] = {
    {"coat_red", 0.75f, 0.15f, 0.12f}, {"coat_blue", 0.15f, 0.3f, 0.7f}, {"coat_green", 0.15f, 0.5f, 0.25f},
    {"skater", 0.8f, 0.75f, 0.2f},     {"ice", 0.6f, 0.75f, 0.85f},      {"rail", 0.5f, 0.5f, 0.55f},
};

std::string QuessalyKitMaterial(const std::string& colour)
{
    return "Quessaly/" + colour;
}

void QuessalyKitAddMaterials(F& builder)
{
    for (const Colour& colour : kQuessalyKitColours)
        builder.AddMaterial(QuessalyKitMaterial(colour.name),
                            {{"Diffuse", {"Quessaly_" + std::string(colour.name) + ".png"}}});
}

F::Matrix Place(const Vec& at, float yaw = 0.0f)
{
    const float c = std::cos(yaw), s = std::sin(yaw);
    return {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, at[0], at[1], at[2], 1};
}

// A house of dark walls under a snowy roof, with two rows of lit windows on
// its front (-y of its frame) and back.
void QuessalyKitAddHouse(F& builder, const std::string& name, const F::Matrix& place, float width, float depth,
                         float height, const char* wall)
{
    TownKitParts::AddHouse(builder, name, place, width, depth, height, QuessalyKitMaterial(wall),
                           QuessalyKitMaterial("roof_snow"), 0.5f);
    QuadMesh windows;
    for (float side : {-1.0f, 1.0f})
    {
        for (float x = -width / 2 + 2.0f; x <= width / 2 - 1.5f; x += 3.0f)
        {
            for (float z = 2.0f; z < height - 1.0f; z += 3.0f)
                windows.AddQuad({x, side * (depth / 2 + 0.05f), z}, {side * -0.6f, 0, 0}, {0, 0, 0.8f});
        }
    }
    windows.AddTo(builder, name + "_windows", QuessalyKitMaterial("window"), F::Identity(), name);
}

// Houses set back from the road along some streets of the network.
void QuessalyKitAddStreets(F& builder)
{
    struct Street
    {
        float x0, y0, x1, y1;
    };
    const Street streets[] = {{-119, -114, -60, -28}, {52, -45, -25, -103}, {102, 37, 52, -45},
                              {-25, -103, -104, -136}, {19, 59, 97, 123}};
    const char* walls[] = {"wall_dark", "wall_brick", "wall_wood"};
    int number = 0;
    for (const Street& street : streets)
    {
        const float dx = street.x1 - street.x0;
        const float dy = street.y1 - street.y0;
        const float length = std::hypot(dx, dy);
        const float yaw = std::atan2(dy, dx);
        for (float along = 14.0f; along < length - 14.0f; along += 15.0f)
        {
            for (float side : {-1.0f, 1.0f})
            {
                const float t = along / length;
                const Vec at = {street.x0 + dx * t - dy / length * side * 14.0f,
                                street.y0 + dy * t + dx / length * side * 14.0f, 0};
                ++number;
                QuessalyKitAddHouse(builder, "House_" + std::to_string(number),
                                    Place(at, yaw + (side > 0 ? 3.14159f : 0.0f)), 11.0f, 8.0f,
                                    7.0f + static_cast<float>(number % 3) * 3.0f, walls[number % 3]);
            }
        }
    }
}

// The shop beside the first crosswalk: its sliding door faces the crossing,
// a pedestrian on the way over passes it.
void AddShop(F& builder)
{
    const Vec door = Beside(13.0f);
    const float yaw = std::atan2(kLeft[1], kLeft[0]) + 1.5708f;
    const F::Matrix front = Place(door, yaw);
    QuadMesh shop;
    shop.AddBox({0, -6.2f, 3}, {6, 6, 3});
    shop.AddTo(builder, "Shop_01", QuessalyKitMaterial("wall_brick"), front);
    QuadMesh window;
    window.AddQuad({-3.5f, -0.15f, 2.0f}, {1.8f, 0, 0}, {0, 0, 1.2f});
    window.AddQuad({3.5f, -0.15f, 2.0f}, {1.8f, 0, 0}, {0, 0, 1.2f});
    window.AddTo(builder, "Shop_window_01", QuessalyKitMaterial("shopfront"), F::Identity(), "Shop_01");
    for (int leaf = 1; leaf <= 2; ++leaf)
    {
        const float side = leaf == 1 ? -0.6f : 0.6f;
        QuadMesh panel;
        panel.AddBox({0, 0, 1.2f}, {0.6f, 0.05f, 1.2f});
        const F::Matrix closed = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, side, -0.1f, 0, 1};
        const F::Matrix open = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, side * 2.8f, -0.1f, 0, 1};
        char name[40];
        std::snprintf(name, sizeof(name), "Store_slide_door_01_%02d", leaf);
        ScenePack::GeomObject& object = panel.AddTo(builder, name, QuessalyKitMaterial("door"), closed, "Shop_01");
        TownSystemsScene::AddOpenAndClose(object, open, closed);
    }
}

// A fir of stacked cones (boxes narrowing upwards) with a star on top.
void AddFir(F& builder, const std::string& name, const Vec& at, float height)
{
    QuadMesh fir;
    for (int tier = 0; tier < 4; ++tier)
    {
        const float share = static_cast<float>(tier) / 4.0f;
        const float half = height * 0.28f * (1.0f - share);
        fir.AddBox({0, 0, height * (0.2f + share * 0.7f)}, {half, half, height * 0.12f});
    }
    fir.AddTo(builder, name, QuessalyKitMaterial("fir"), Place(at));
    QuadMesh trunk;
    trunk.AddBox({0, 0, height * 0.1f}, {height * 0.04f, height * 0.04f, height * 0.1f});
    trunk.AddTo(builder, name + "_trunk", QuessalyKitMaterial("trunk"), F::Identity(), name);
}

void AddSquare(F& builder)
{
    AddFir(builder, "Christmas_tree_01", kTree, 14.0f);
    QuadMesh star;
    star.AddBox({0, 0, 14.6f}, {0.6f, 0.6f, 0.6f});
    star.AddTo(builder, "Christmas_tree_star_01", QuessalyKitMaterial("star"), F::Identity(), "Christmas_tree_01");
    builder.AddNode("Dummy_music_christmastree_01", "", F::Translation(kTree[0], kTree[1], 3));
    builder.AddNode("Dummy_music_center_01", "", F::Translation(kRink[0], kRink[1], 3));
    for (int i = 0; i < 6; ++i)
    {
        const float angle = static_cast<float>(i) * 1.047f;
        AddFir(builder, "Fir_0" + std::to_string(i + 1),
               {kTree[0] + 26.0f * std::cos(angle), kTree[1] + 26.0f * std::sin(angle), 0}, 7.0f);
    }
    // The rink: a sheet of ice in a wooden border.
    QuadMesh ice;
    ice.AddQuad({kRink[0], kRink[1], 0.12f}, {13, 0, 0}, {0, 8, 0});
    ice.AddTo(builder, "IceRink_01", "Quessaly/ice");
    QuadMesh border;
    border.AddBox({kRink[0], kRink[1] - 8.3f, 0.4f}, {13.3f, 0.3f, 0.4f});
    border.AddBox({kRink[0], kRink[1] + 8.3f, 0.4f}, {13.3f, 0.3f, 0.4f});
    border.AddBox({kRink[0] - 13.3f, kRink[1], 0.4f}, {0.3f, 8.0f, 0.4f});
    border.AddBox({kRink[0] + 13.3f, kRink[1], 0.4f}, {0.3f, 8.0f, 0.4f});
    border.AddTo(builder, "IceRink_border_01", QuessalyKitMaterial("board"));
    // Glittering snow beside the rink.
    QuadMesh field;
    field.AddQuad({kRink[0], kRink[1] + 22, 0.05f}, {14, 0, 0}, {0, 6, 0});
    field.AddTo(builder, "Snowfield_01", "Quessaly/snowfield");
    for (int i = 1; i <= 3; ++i)
        builder.AddNode("UnitTarget_0" + std::to_string(i), "",
                        F::Translation(kCrossing[0] + 6.0f * static_cast<float>(i), kCrossing[1] + 8.0f, 2.0f));
}

// The railway south of the town: two rails on sleepers, a platform.
void AddRailway(F& builder)
{
    QuadMesh rails;
    for (float y : {-0.75f, 0.75f})
        rails.AddBox({0, kRailway + y, 0.25f}, {320, 0.06f, 0.08f});
    rails.AddTo(builder, "Railway_01", "Quessaly/rails");
    QuadMesh sleepers;
    for (float x = -318; x <= 318; x += 1.5f)
        sleepers.AddBox({x, kRailway, 0.1f}, {0.2f, 1.3f, 0.08f});
    sleepers.AddTo(builder, "Railway_sleepers_01", QuessalyKitMaterial("sleeper"));
    QuadMesh platform;
    platform.AddBox({-40, kRailway + 6, 0.45f}, {40, 3.5f, 0.45f});
    platform.AddTo(builder, "Station_platform_01", QuessalyKitMaterial("platform"));
}

// The harbour: the dark sea "Water_01" beyond the quay, which mirrors the
// town, and two yachts with masts.
void QuessalyKitAddHarbour(F& builder)
{
    builder.AddMaterial("Quessaly/water", {{"Diffuse", {"Quessaly_sea.png"}}, {"Bump", {"bump.dds"}}});
    // The water's material culls what scene meshes show (their front faces
    // wind clockwise): the quad runs the other way round to face the sky.
    QuadMesh sea;
    sea.AddQuad({0, kQuessalyKitQuay - 400, -0.6f}, {-900, 0, 0}, {0, 400, 0});
    sea.AddTo(builder, "Water_01", "Quessaly/water");
    const Vec yachts[] = {{-60, kQuessalyKitQuay - 25, -0.3f}, {-20, kQuessalyKitQuay - 40, -0.3f}};
    for (int i = 0; i < 2; ++i)
    {
        const std::string dummy = "Dummy_Yacht0" + std::to_string(i + 1);
        builder.AddNode(dummy, "", Place(yachts[i], 0.4f * static_cast<float>(i)));
        QuadMesh hull;
        hull.AddBox({0, 0, 0.6f}, {5, 1.4f, 0.6f});
        hull.AddBox({0.5f, 0, 1.5f}, {2, 1, 0.3f});
        hull.AddTo(builder, "Yacht0" + std::to_string(i + 1), QuessalyKitMaterial("hull"), F::Identity(), dummy);
        QuadMesh mast;
        mast.AddBox({0, 0, 6}, {0.08f, 0.08f, 5});
        mast.AddTo(builder, "Yacht0" + std::to_string(i + 1) + "_mast", QuessalyKitMaterial("mast"), F::Identity(),
                   dummy);
    }
    for (int i = 1; i <= 3; ++i)
        builder.AddNode("Dummy_sound_seashore_0" + std::to_string(i), "",
                        F::Translation(-200.0f + 150.0f * static_cast<float>(i), kQuessalyKitQuay - 2, 0));
    builder.AddNode("Dummy_sound_ambient_01", "", F::Translation(0, 0, 5));
    builder.AddNode("Dummy_sound_river_01", "", F::Translation(150, -200, 0));
    builder.AddNode("Dummy_sound_waterfall_01", "", F::Translation(250, -300, 0));
    builder.AddNode("Dummy_sound_waterfall_02", "", F::Translation(-250, -300, 0));
}

// The sky behind the town: a gradient shell, the moon and its glow.
void AddSky(F& builder)
{
    QuadMesh gradient;
    gradient.AddBox(1200, true);
    gradient.AddTo(builder, "Skygradient_01", "Quessaly/skygradient");
    const Vec moon = {520, 260, 240};
    builder.AddNode("Moon_node_01", "", F::Translation(moon[0], moon[1], moon[2]));
    QuadMesh ball;
    ball.AddSphere(0.5f, 8, 12);
    ball.AddTo(builder, "Moon_01", QuessalyKitMaterial("moon"), F::Identity(), "Moon_node_01");
    // The glow stands behind the moon, facing the town (towards -x).
    builder.AddNode("Moon_glow_node_01", "", F::Translation(moon[0] + 5, moon[1], moon[2]));
    QuadMesh glow;
    glow.AddQuad({0, 0, 0}, {0, -1, 0}, {0, 0, 1});
    glow.AddTo(builder, "Moon_glow_01", "Quessaly/moonglow", F::Identity(), "Moon_glow_node_01");
}

// The walkway that receives the blob shadows, facing up as every scene
// mesh does (the projecting material culls the other side), and the blob.
void AddShadowParts(F& builder)
{
    QuadMesh ground;
    ground.AddQuad({kCrossing[0], kCrossing[1], 0.06f}, {16, 0, 0}, {0, 16, 0});
    ground.AddTo(builder, "Unit_walk_shadow_01", QuessalyKitMaterial("snow"));
    QuadMesh blob;
    blob.AddQuad({0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0});
    blob.AddTo(builder, "Unit_shadow_01", QuessalyKitMaterial("blob"), F::Translation(0, 0, -50));
}

bool QuessalyKitWriteTown(const std::string& path)
{
    F builder;
    QuessalyKitAddMaterials(builder);
    TownVehicles::AddMaterials(builder);
    builder.AddMaterial("Quessaly/skygradient", {{"Diffuse", {"Quessaly_skygradient.png"}}});
    QuadMesh land;
    land.AddQuad({0, (420 + kQuessalyKitQuay) / 2, 0}, {420, 0, 0}, {0, (420 - kQuessalyKitQuay) / 2, 0});
    land.AddTo(builder, "Ground_01", QuessalyKitMaterial("snow"));
    TownPack::AddRoadNetwork(builder, TownPack::TrafficSceneOptions(), "Road_01");
    TownPack::AddCrossings(builder);
    TownPack::AddParking(builder);
    QuessalyKitAddStreets(builder);
    AddShop(builder);
    AddSquare(builder);
    AddRailway(builder);
    QuessalyKitAddHarbour(builder);
    AddSky(builder);
    AddShadowParts(builder);
    return builder.Write(path);
}

// Three cameras over the town, and the shadow camera looking straight down
// on the crosswalk.
bool QuessalyKitWriteCameras(const std::string& path)
{
    F builder;
    TownKitParts::AddFlights(builder,
                             {{{-70, -40, 14}, {-66, -30, 12}, {kRink[0], kRink[1] + 10, 2}},
                              {{-150, -150, 22}, {-140, -135, 20}, {-60, -60, 4}},
                              {{-90, kRailway + 20, 12}, {-70, kRailway + 25, 12}, {-40, kQuessalyKitQuay - 35, 0}}});
    const F::Matrix down = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, kCrossing[0], kCrossing[1], 60, 1};
    builder.AddCamera("Camera_shadow", "", down, F::Orthographic(32, 32, 1, 200));
    return builder.Write(path);
}

bool QuessalyKitWriteVehicles(const std::string& path)
{
    F builder;
    QuessalyKitAddMaterials(builder);
    TownVehicles::AddMaterials(builder);
    float x = 0.0f;
    for (const TownVehicles::Template& vehicle : TownVehicles::Templates())
    {
        // Out of sight below the ground; the traffic clones them onto the roads.
        TownVehicles::AddVehicle(builder, vehicle, F::Translation(x, 0.0f, -1000.0f));
        x += 15.0f;
    }
    QuadMesh truck;
    truck.AddBox({0, 0, 1.6f}, {4, 1.2f, 1.2f});
    truck.AddBox({3.2f, 0, 3.2f}, {0.8f, 1.1f, 0.5f});
    truck.AddTo(builder, "Firetruck_01", QuessalyKitMaterial("firetruck"), Place({-76, -48, 0}, 0.95f));
    return builder.Write(path);
}

// A point light of a group, a lamp post under it.
void QuessalyKitAddLamp(F& builder, const std::string& name, const Vec& at, float r, float g, float b, float range)
{
    ScenePack::Light& light = builder.AddLight(name, "", ScenePack::Light::POINT, F::Translation(at[0], at[1], at[2]));
    light.mutable_diffuse()->set_r(r);
    light.mutable_diffuse()->set_g(g);
    light.mutable_diffuse()->set_b(b);
    light.mutable_diffuse()->set_a(1);
    light.set_range(range);
    light.set_attenconst(1);
}

bool WriteLights(const std::string& path)
{
    F builder;
    const float warm[] = {1.0f, 0.8f, 0.5f};
    for (int i = 1; i <= 3; ++i)
    {
        const Vec at = Beside(-8.0f + 8.0f * static_cast<float>(i));
        QuessalyKitAddLamp(builder, "Light_road_0" + std::to_string(i), {at[0] + 4, at[1] - 4, 6}, warm[0], warm[1],
                           warm[2], 30);
    }
    QuessalyKitAddLamp(builder, "Light_sidewalk_01", Beside(10.0f), warm[0], warm[1], warm[2], 20);
    QuessalyKitAddLamp(builder, "Light_center_01", {kTree[0], kTree[1], 8}, 1.0f, 0.9f, 0.6f, 40);
    const Vec rinkLamps[] = {{kRink[0] - 12, kRink[1], 5}, {kRink[0] + 12, kRink[1], 5}, {kRink[0], kRink[1] + 9, 5}};
    for (int i = 0; i < 3; ++i)
        QuessalyKitAddLamp(builder, "Light_icerink_0" + std::to_string(i + 1), rinkLamps[i], 0.8f, 0.9f, 1.0f, 25);
    QuessalyKitAddLamp(builder, "Light_window_01", Beside(16.0f), 1.0f, 0.7f, 0.4f, 10);
    QuessalyKitAddLamp(builder, "Light_lantern_01", {kTree[0] + 10, kTree[1], 4}, 1.0f, 0.6f, 0.3f, 15);
    QuessalyKitAddLamp(builder, "Light_Unit_walk_helipad_01_01", {60, 80, 4}, 1.0f, 1.0f, 1.0f, 20);
    for (int n : {2, 3, 10})
        QuessalyKitAddLamp(builder, "Light_Unit_walk_station_01_" + std::string(n < 10 ? "0" : "") + std::to_string(n),
                {-60.0f + 10.0f * static_cast<float>(n), kRailway + 6, 5}, 0.9f, 0.9f, 1.0f, 20);
    // "_09" is left out: the tunnel has three lamps.
    for (int n : {1, 3, 11})
        QuessalyKitAddLamp(builder, "Light_train_tunnel_" + std::string(n < 10 ? "0" : "") + std::to_string(n),
                {200.0f + 8.0f * static_cast<float>(n), kRailway, 4}, 1.0f, 0.8f, 0.5f, 15);
    QuessalyKitAddLamp(builder, "Light_Foo", {0, 0, 50}, 1, 1, 1, 10);
    builder.AddLight("Starlight Sun", "", ScenePack::Light::DIRECTIONAL, F::LookingAt({520, 260, 240}, {0, 0, 0}));
    return builder.Write(path);
}

// Bulbs in rings around the Christmas tree and along the shop's front.
bool WriteGarlands(const std::string& path)
{
    F builder;
    int number = 0;
    for (int ring = 0; ring < 4; ++ring)
    {
        for (int i = 0; i < 16; ++i)
        {
            const float angle = static_cast<float>(i) * 0.3927f + static_cast<float>(ring);
            const float radius = 3.6f * (1.0f - static_cast<float>(ring) / 4.0f);
            builder.AddNode("Instance" + std::to_string(++number) + "#Bulb#Garland01", "",
                            F::Translation(kTree[0] + radius * std::cos(angle), kTree[1] + radius * std::sin(angle),
                                           3.5f + 2.8f * static_cast<float>(ring)));
        }
    }
    for (int i = 0; i < 12; ++i)
    {
        const Vec at = Beside(13.5f + 0.0f);
        builder.AddNode("Instance" + std::to_string(++number) + "#Bulb#Garland02", "",
                        F::Translation(at[0] + kLeft[1] * (static_cast<float>(i) - 5.5f),
                                       at[1] - kLeft[0] * (static_cast<float>(i) - 5.5f), 6.2f));
    }
    return builder.Write(path);
}

// A walker: a skinned figure in a coat on its dummy. The body follows the
// skeleton's first bone; the head node "<walker>_head" is a bone of its own
// at the neck, below the body's, so that turning it turns the face alone.
// The view direction looks out of the face, the pelvis node is where the
// blob shadow goes.
void AddWalker(F& builder, const std::string& name, const Vec& at, const std::string& coat)
{
    const std::string dummy = name + "_dummy";
    builder.AddNode(dummy, "", F::Translation(at[0], at[1], at[2]));
    builder.AddNode(name + "_pelvis", dummy, F::Translation(0, 0, 0.9f));
    RigFigure figure(builder);
    const int body = figure.Bone(name + "_Bip01", dummy);
    const std::string head = name + "_head";
    const int neck = figure.Bone(head, name + "_Bip01", F::Translation(0, 0, 1.5f));
    builder.AddNode(name + "_viewdirection_dummy01", head, F::Translation(0.4f, 0, 0.15f));
    QuadMesh coatParts;
    coatParts.AddBox({0, 0, 0.95f}, {0.22f, 0.3f, 0.5f});
    coatParts.AddBox({0, -0.14f, 0.25f}, {0.1f, 0.1f, 0.25f});
    coatParts.AddBox({0, 0.14f, 0.25f}, {0.1f, 0.1f, 0.25f});
    figure.Part(coatParts, body);
    QuadMesh face;
    face.AddBox({0.02f, 0, 0.15f}, {0.13f, 0.12f, 0.16f});
    figure.Part(face, neck);
    figure.Key(name + "_Bip01", 0, F::Identity());
    figure.Key(name + "_Bip01", 30, F::Identity());
    figure.Mesh(name, dummy, "Quessaly/" + coat);
}

// A flat walk surface of half sides halfX and halfY about centre: its mesh
// in the scene, and the navigation grid that the units' scripts load,
// "<surface>.bin", of the script's cell size.
bool AddWalkSurface(F& builder, const std::string& folder, const std::string& name, const Vec& centre, float halfX,
                    float halfY, float cell, const std::string& material)
{
    QuadMesh surface;
    surface.AddQuad(centre, {halfX, 0, 0}, {0, halfY, 0});
    surface.AddTo(builder, name, material);
    return SurfaceFileWriter::SaveFlatGrid(folder + "/" + name + ".bin", surface.Positions(), centre[0] - halfX,
                                           centre[1] - halfY, cell, static_cast<int32_t>(2.0f * halfX / cell),
                                           static_cast<int32_t>(2.0f * halfY / cell), centre[2]);
}

// The units' scene and the navigation grids of its surfaces, in the folder.
bool WriteUnits(const std::string& folder)
{
    F builder;
    for (const Colour& colour : kLitColours)
        builder.AddMaterial(QuessalyKitMaterial(colour.name),
                            {{"Diffuse", {"Quessaly_" + std::string(colour.name) + ".png"}}});
    QuessalyKitAddMaterials(builder);
    // The cell sizes of "Units.lua" and "EnclosedUnits.lua".
    constexpr float kMainCell = 1.0f;
    constexpr float kEnclosedCell = 0.5f;
    if (!AddWalkSurface(builder, folder, "Unit_walk_01", {kCrossing[0], kCrossing[1], 0.02f}, 16, 16, kMainCell,
                        QuessalyKitMaterial("snow")))
        return false;
    AddWalker(builder, "Walker_01", Beside(12.0f), "coat_red");
    AddWalker(builder, "Walker_02", Beside(-12.0f), "coat_blue");

    struct Enclosed
    {
        const char* surface;
        Vec centre;
        bool walker;
    };
    const Enclosed enclosed[] = {
        {"Unit_walk_park_01", {kTree[0] - 12, kTree[1] - 12, 0.02f}, true},
        {"Unit_walk_helipad_01", {60, 80, 0.02f}, true},
        {"Unit_walk_station_01", {-70, kRailway + 6, 0.92f}, true},
        {"Unit_walk_station_02", {-30, kRailway + 6, 0.92f}, true},
        {"Unit_walk_station_03", {-10, kRailway + 6, 0.92f}, false},
        {"Unit_walk_station_04", {10, kRailway + 6, 0.92f}, false},
        {"Unit_walk_station_05", {30, kRailway + 6, 0.92f}, false},
        {"Unit_walk_station_06", {50, kRailway + 6, 0.92f}, true},
    };
    const char* coats[] = {"coat_green", "coat_red", "coat_blue"};
    int number = 0;
    for (const Enclosed& place : enclosed)
    {
        if (!AddWalkSurface(builder, folder, place.surface, place.centre, 5, 3, kEnclosedCell,
                            QuessalyKitMaterial("platform")))
            return false;
        if (place.walker)
            AddWalker(builder, place.surface + std::string("_walker"), place.centre, coats[number++ % 3]);
    }
    for (int i = 1; i <= 2; ++i)
        AddWalker(builder, "Skater_0" + std::to_string(i), {kRink[0] + 4.0f * static_cast<float>(i), kRink[1], 0.12f},
                  "skater");
    return builder.Write(folder + "/Units.SSS");
}

bool QuessalyKitWriteSky(const std::string& path)
{
    F builder;
    QuessalyKitAddMaterials(builder);
    QuadMesh sky;
    sky.AddBox(1500, true);
    sky.AddTo(builder, "Skybox01", QuessalyKitMaterial("sky"));
    return builder.Write(path);
}

bool WritePicture(const std::string& path, float r, float g, float b)
{
    RgbaImage image = BlankImage(16, 16, 255);
    for (int y = 0; y < image.height; ++y)
    {
        for (int x = 0; x < image.width; ++x)
            PutPixel(image, x, y, r, g, b);
    }
    return WritePng(path, image);
}

// The town's pictures; the sky gradient dark navy at the top, lighter at the
// horizon; the moon's glow a soft disc; the night around the ice and rails.
bool QuessalyKitWritePictures(const std::string& folder)
{
    std::vector<Colour> colours(std::begin(kQuessalyKitColours), std::end(kQuessalyKitColours));
    colours.insert(colours.end(), std::begin(kLitColours), std::end(kLitColours));
    for (const Colour& colour : colours)
    {
        if (!WritePicture(folder + "/Quessaly_" + colour.name + ".png", colour.r, colour.g, colour.b))
            return false;
    }
    RgbaImage gradient = BlankImage(16, 64, 255);
    RgbaImage glow = BlankImage(64, 64, 0);
    for (int y = 0; y < 64; ++y)
    {
        const float h = static_cast<float>(y) / 63.0f;
        for (int x = 0; x < 16; ++x)
            PutPixel(gradient, x, y, 0.03f + 0.1f * h, 0.05f + 0.12f * h, 0.14f + 0.2f * h);
        for (int x = 0; x < 64; ++x)
        {
            const float d = std::hypot(static_cast<float>(x) - 31.5f, static_cast<float>(y) - 31.5f) / 32.0f;
            PutPixel(glow, x, y, 0.9f, 0.9f, 1.0f, std::max(0.0f, 1.0f - d) * std::max(0.0f, 1.0f - d));
        }
    }
    const uint32_t side = 16;
    std::vector<std::vector<uint8_t>> faces(6);
    for (size_t face = 0; face < faces.size(); ++face)
    {
        for (uint32_t i = 0; i < side * side; ++i)
        {
            const uint8_t level = face == 4 ? 40 : 70;
            faces[face].insert(faces[face].end(), {static_cast<uint8_t>(level / 2), level, static_cast<uint8_t>(level * 2), 255});
        }
    }
    return WritePng(folder + "/Quessaly_skygradient.png", gradient) && WritePng(folder + "/Quessaly_glow.png", glow) &&
           DdsWriter::WriteCube(folder + "/EnvironmentGlass.dds", side, faces) &&
           StarTextureWriter::Write(folder + "/Star01.dds") && TownPack::WriteColourPictures(folder) &&
           TownSystemsScene::WriteTextures(folder);
}

// Music, carols, the water and the shore.
bool QuessalyKitWriteSounds(const std::string& folder)
{
    // Carols' lengths are their tunes'.
    return KitSounds::Write(folder, {{"Snowy_Hotel.ogg", KitSound::MusicCalm, 8.0},
                                     {"Evening_Snow.ogg", KitSound::MusicNight, 8.0},
                                     {"Sweet_Christmas.ogg", KitSound::MusicFestive, 8.0},
                                     {"Jingle_Bells_mono.ogg", KitSound::CarolJingleBells, 0.0},
                                     {"Deck_The_Halls_mono.ogg", KitSound::CarolDeckTheHalls, 0.0},
                                     {"We_Wish_You_A_Merry_Christmas_mono.ogg", KitSound::CarolWeWishYouAMerryChristmas, 0.0},
                                     {"Carol_of_the_Bells_mono.ogg", KitSound::CarolOfTheBells, 0.0},
                                     {"Waterfall_short_01.ogg", KitSound::Waterfall, 3.0},
                                     {"Waterfall01.ogg", KitSound::Waterfall, 3.0},
                                     {"river_flow_mono.ogg", KitSound::River, 3.0},
                                     {"ambient_short_01_mono.ogg", KitSound::Wind, 3.0},
                                     {"seashore_mono.ogg", KitSound::Seashore, 4.0}});
}
}

namespace QuessalyKit
{
bool Write(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder + "/Textures", error);
    std::filesystem::create_directories(folder + "/Sounds", error);
    return QuessalyKitWriteTown(folder + "/Quessaly.SSS") && QuessalyKitWriteCameras(folder + "/Cameras.SSS") &&
           QuessalyKitWriteVehicles(folder + "/Vehicles.SSS") && WriteLights(folder + "/Lights.SSS") &&
           TownKitParts::WriteTreeCards(folder + "/Imposters.SSS", 41, {-250.0f, -180.0f, 170.0f, 300.0f}, false) &&
           WriteGarlands(folder + "/Garlands.SSS") &&
           WriteUnits(folder) && QuessalyKitWriteSky(folder + "/Skybox.SSS") &&
           StarCatalogueWriter::Write(folder + "/stars.bin", StarCatalogueWriter::SpreadStars(3000, -1.0f, 6.0f)) &&
           QuessalyKitWritePictures(folder + "/Textures") && QuessalyKitWriteSounds(folder + "/Sounds");
}
}
