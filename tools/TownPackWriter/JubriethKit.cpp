#include "JubriethKit.h"

#include "TownKitParts.h"
#include "TownPackWriter.h"
#include "TownSystemsScene.h"
#include "TownVehicles.h"

#include <DdsWriter.h>
#include <ImageFiles.h>
#include <KitSounds.h>
#include <QuadMesh.h>
#include <SceneFileBuilder.h>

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

// The quay runs along y = kQuay; the sea lies south of it.
constexpr float kJubriethKitQuay = -345.0f;
constexpr float kSeaLevel = -0.4f;

using TownKitParts::Colour;

const Colour kJubriethKitColours[] = {
    {"grass", 0.36f, 0.52f, 0.24f}, {"sand", 0.86f, 0.78f, 0.56f},   {"stone", 0.55f, 0.53f, 0.5f},
    {"wall_cream", 0.93f, 0.86f, 0.7f}, {"wall_rose", 0.88f, 0.6f, 0.55f}, {"wall_blue", 0.6f, 0.72f, 0.86f},
    {"roof", 0.62f, 0.25f, 0.16f},  {"shopfront", 0.2f, 0.3f, 0.36f}, {"clockface", 0.96f, 0.95f, 0.88f},
    {"hand", 0.08f, 0.08f, 0.1f},   {"sail", 0.92f, 0.9f, 0.84f},    {"water", 0.16f, 0.36f, 0.5f},
    {"seabed", 0.4f, 0.38f, 0.3f},  {"falls", 0.75f, 0.85f, 0.92f},  {"foam", 0.95f, 0.97f, 1.0f},
    {"sky", 0.55f, 0.7f, 0.9f},     {"shadow", 0.2f, 0.2f, 0.2f},    {"beam", 0.95f, 0.9f, 0.7f},
    {"headlight", 1.0f, 0.97f, 0.85f}, {"Sedan_02", 0.85f, 0.55f, 0.12f}, {"sea_sky", 0.16f, 0.33f, 0.5f},
};

std::string JubriethKitMaterial(const std::string& colour)
{
    return "Jubrieth/" + colour;
}

void JubriethKitAddMaterials(F& builder)
{
    for (const Colour& colour : kJubriethKitColours)
        builder.AddMaterial(JubriethKitMaterial(colour.name),
                            {{"Diffuse", {"Jubrieth_" + std::string(colour.name) + ".png"}}});
}

// A frame at a point whose x axis points along the direction in the ground plane.
F::Matrix JubriethKitFacing(const Vec& point, float dx, float dy)
{
    const float length = std::hypot(dx, dy);
    const float x = dx / length;
    const float y = dy / length;
    return {x, y, 0, 0, -y, x, 0, 0, 0, 0, 1, 0, point[0], point[1], point[2], 1};
}

// A house: walls of a colour under a wider, darker roof slab.
void JubriethKitAddHouse(F& builder, const std::string& name, const F::Matrix& place, float width, float depth,
                         float height, const char* wall)
{
    TownKitParts::AddHouse(builder, name, place, width, depth, height, JubriethKitMaterial(wall),
                           JubriethKitMaterial("roof"), 0.6f);
}

// Rows of houses on both sides of a few streets, set back from the road.
void JubriethKitAddStreets(F& builder)
{
    struct Street
    {
        float x0, y0, x1, y1;
    };
    // Segments 02, 08, 30, 32, 26, 35 and 34 of the network.
    const Street streets[] = {{-119, -114, -60, -28}, {-108, -67, -60, -28}, {52, -45, -25, -103},
                              {-25, -103, -104, -136}, {102, 37, 52, -45},  {-108, -67, -104, -136},
                              {-104, -136, -172, -201}};
    const char* walls[] = {"wall_cream", "wall_rose", "wall_blue"};
    int number = 0;
    for (const Street& street : streets)
    {
        const float dx = street.x1 - street.x0;
        const float dy = street.y1 - street.y0;
        const float length = std::hypot(dx, dy);
        const float lx = -dy / length;
        const float ly = dx / length;
        for (float along = 14.0f; along < length - 14.0f; along += 16.0f)
        {
            for (float side : {-1.0f, 1.0f})
            {
                const float t = along / length;
                const Vec place = {street.x0 + dx * t + lx * side * 14.0f, street.y0 + dy * t + ly * side * 14.0f, 0};
                ++number;
                JubriethKitAddHouse(builder, "House_" + std::to_string(number), JubriethKitFacing(place, dx, dy), 12.0f,
                                    9.0f, 7.0f + static_cast<float>(number % 3) * 2.5f, walls[number % 3]);
            }
        }
    }
    // The shop on the corner of the square, its window on the street.
    JubriethKitAddHouse(builder, "Shop_01", JubriethKitFacing({-52, -52, 0}, 1, 0), 14.0f, 10.0f, 6.0f, "wall_cream");
    QuadMesh window;
    window.AddQuad({0, -5.05f, 2.2f}, {5.0f, 0, 0}, {0, 0, 1.4f});
    builder.AddMaterial("Shop_window", {{"Diffuse", {"Jubrieth_shopfront.png"}}});
    window.AddTo(builder, "Shop_glass01", "Shop_window", F::Identity(), "Shop_01");
}

// The harbour row: houses along the quay from the town towards the cliff,
// their fronts to the sea.
void JubriethKitAddHarbour(F& builder)
{
    const char* walls[] = {"wall_rose", "wall_blue", "wall_cream"};
    int number = 0;
    for (float x = -40.0f; x <= 220.0f; x += 20.0f)
    {
        ++number;
        JubriethKitAddHouse(builder, "Harbour_house_" + std::to_string(number),
                            JubriethKitFacing({x, kJubriethKitQuay + 24, 0}, 1, 0), 14.0f, 10.0f,
                            8.0f + static_cast<float>(number % 3) * 2.0f, walls[number % 3]);
    }
}

// The clock tower by the square: a face on each of its two street sides is
// too much for a small town; one face looks down the avenue (towards -y).
void AddClockTower(F& builder)
{
    QuadMesh tower;
    tower.AddBox({0, 0, 13}, {3.5f, 3.5f, 13});
    tower.AddBox({0, 0, 27.5f}, {4.2f, 4.2f, 1.5f});
    tower.AddTo(builder, "Clock_tower_01", JubriethKitMaterial("stone"), F::Translation(-40, -60, 0));
    QuadMesh face;
    face.AddQuad({0, -3.55f, 21}, {2.6f, 0, 0}, {0, 0, 2.6f});
    face.AddTo(builder, "Clock_face_01", JubriethKitMaterial("clockface"), F::Identity(), "Clock_tower_01");
    // The hands turn about their pivot's x axis, which points into the tower
    // so that a positive turn runs clockwise on the face; they point up (12).
    const F::Matrix pivot = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, -3.7f, 21, 1};
    builder.AddNode("Clock_hands_hour", "Clock_tower_01", pivot);
    builder.AddNode("Clock_hands_min", "Clock_tower_01", pivot);
    QuadMesh hour;
    hour.AddBox({-0.05f, 0, 0.7f}, {0.04f, 0.14f, 0.9f});
    hour.AddTo(builder, "Clock_Arrow_hour_01", JubriethKitMaterial("hand"), F::Identity(), "Clock_hands_hour");
    QuadMesh minute;
    minute.AddBox({-0.12f, 0, 1.0f}, {0.04f, 0.09f, 1.3f});
    minute.AddTo(builder, "Clock_Arrow_min_01", JubriethKitMaterial("hand"), F::Identity(), "Clock_hands_min");
    builder.AddNode("Dummy_sound_clock_01", "Clock_tower_01", F::Translation(0, 0, 24));
}

// A windmill on the point west of the harbour, its sails facing the sea.
void AddWindmill(F& builder)
{
    QuadMesh mill;
    mill.AddBox({0, 0, 7}, {3, 3, 7});
    mill.AddBox({0, 0, 15}, {2.2f, 2.2f, 1.2f});
    mill.AddTo(builder, "Mill_01", JubriethKitMaterial("wall_cream"), F::Translation(-290, -318, 0));
    // The rotor's z axis points out to sea (-y); the sails lie in its xy plane.
    const F::Matrix hub = {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, -3.4f, 13, 1};
    QuadMesh sails;
    sails.AddBox({0, 0, 0}, {7.5f, 0.6f, 0.1f});
    sails.AddBox({0, 0, 0}, {0.6f, 7.5f, 0.1f});
    sails.AddTo(builder, "Mill_rotor01", JubriethKitMaterial("sail"), hub, "Mill_01");
}

// Street lamps along the avenue: the halo markers of group A on their tops
// and one lamp with a glowing billboard.
void AddLamps(F& builder)
{
    QuadMesh post;
    post.AddBox({0, 0, 3}, {0.12f, 0.12f, 3});
    for (int i = 1; i <= 6; ++i)
    {
        const float t = static_cast<float>(i) / 7.0f;
        const Vec at = {-119 + 59 * t + 5.2f, -114 + 86 * t - 3.6f, 0};
        const std::string name = "Lamp_post_0" + std::to_string(i);
        post.AddTo(builder, name, "Town/pole", F::Translation(at[0], at[1], 0));
        builder.AddNode("Halo_A_0" + std::to_string(i), "", F::Translation(at[0], at[1], 6.3f));
    }
    builder.AddMaterial("Town/halo_lamp", {{"Diffuse", {"Light_halo01.png"}}});
    builder.AddMaterial("Town/halo_traffic", {{"Diffuse", {"Light_halo01.png"}}});
    QuadMesh glow;
    glow.AddQuad({0, 0, 0}, {0.8f, 0, 0}, {0, 0, 0.8f});
    glow.AddTo(builder, "bb2_Lamp_Halo01", "Town/halo_lamp", F::Translation(-52, -62, 6.4f));
    glow.AddTo(builder, "bb2_traffic_01", "Town/halo_traffic", F::Translation(-62, -33, 4.5f));
}

// The barrier at the car park by the avenue.
void AddBarrier(F& builder)
{
    QuadMesh arm;
    arm.AddBox({3.2f, 0, 0}, {3.2f, 0.08f, 0.08f});
    const F::Matrix closed = F::Translation(84, 0, 1.1f);
    ScenePack::GeomObject& barrier = arm.AddTo(builder, "Lift_Barrier_01_01", "Town/lamp_red", closed);
    const F::Matrix up = {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 84, 0, 1.1f, 1};
    TownSystemsScene::AddOpenAndClose(barrier, up, closed);
}

// The land, the quay, the sea with its bed and the waterfall off the cliff.
void AddShore(F& builder)
{
    QuadMesh land;
    land.AddQuad({0, (420 + kJubriethKitQuay) / 2, 0}, {420, 0, 0}, {0, (420 - kJubriethKitQuay) / 2, 0});
    land.AddTo(builder, "Ground_01", JubriethKitMaterial("grass"));
    QuadMesh quay;
    quay.AddBox({0, kJubriethKitQuay + 4, -2}, {420, 4, 2.05f});
    quay.AddTo(builder, "Quay_01", JubriethKitMaterial("sand"));
    QuadMesh bed;
    bed.AddQuad({0, kJubriethKitQuay - 450, -6}, {900, 0, 0}, {0, 450, 0});
    bed.AddTo(builder, "Underwater_seabed01", JubriethKitMaterial("seabed"));
    builder.AddMaterial("Jubrieth/sea", {{"Diffuse", {"Jubrieth_water.png"}}, {"Bump", {"bump.dds"}}});
    // The water's material culls back faces (the town's others draw both
    // sides): the sea's quad runs the other way round so that it faces the sky.
    QuadMesh sea;
    sea.AddQuad({0, kJubriethKitQuay - 450, kSeaLevel}, {-900, 0, 0}, {0, 450, 0});
    sea.AddTo(builder, "Water_01", "Jubrieth/sea");
    QuadMesh buoy;
    buoy.AddBox({0, 0, 0.8f}, {0.6f, 0.6f, 1.2f});
    buoy.AddTo(builder, "Abovewater_buoy01", "Town/lamp_red", F::Translation(-60, kJubriethKitQuay - 40, kSeaLevel));

    QuadMesh cliff;
    cliff.AddBox({0, 0, 7}, {22, 14, 7});
    cliff.AddTo(builder, "Cliff_01", JubriethKitMaterial("stone"), F::Translation(270, kJubriethKitQuay + 14, 0));
    QuadMesh falls;
    falls.AddQuad({270, kJubriethKitQuay - 0.2f, 6.8f}, {7, 0, 0}, {0, 0, 7.2f});
    falls.AddTo(builder, "Waterfall_01", JubriethKitMaterial("falls"));
    QuadMesh foam;
    foam.AddQuad({270, kJubriethKitQuay - 4, kSeaLevel + 0.05f}, {9, 0, 0}, {0, 4, 0});
    foam.AddTo(builder, "Waterfall_foam_01", JubriethKitMaterial("foam"));
    for (int i = 1; i <= 3; ++i)
    {
        QuadMesh low;
        low.AddQuad({262.0f + 8.0f * static_cast<float>(i - 1), kJubriethKitQuay - 12 - 4.0f * static_cast<float>(i),
                     kSeaLevel + 0.04f},
                    {4, 0, 0}, {0, 3, 0});
        low.AddTo(builder, "Water_low_foam_0" + std::to_string(i), JubriethKitMaterial("foam"));
    }
    builder.AddNode("Emitter01_main01", "", F::Translation(270, kJubriethKitQuay - 2, kSeaLevel + 0.3f));
    builder.AddNode("Emitter01_vector01_01", "", F::Translation(266, kJubriethKitQuay - 4, kSeaLevel + 2.5f));
    builder.AddNode("Emitter01_vector02_01", "", F::Translation(274, kJubriethKitQuay - 4, kSeaLevel + 2.5f));
    builder.AddLight("Sun01", "", ScenePack::Light::DIRECTIONAL, F::LookingAt({-200, 300, 260}, {0, 0, 0}));
}

bool JubriethKitWriteTown(const std::string& path)
{
    F builder;
    JubriethKitAddMaterials(builder);
    TownVehicles::AddMaterials(builder);
    TownPack::AddRoadNetwork(builder, TownPack::TrafficSceneOptions(), "Road_01");
    TownPack::AddParking(builder);
    AddShore(builder);
    JubriethKitAddStreets(builder);
    JubriethKitAddHarbour(builder);
    AddClockTower(builder);
    AddWindmill(builder);
    AddLamps(builder);
    AddBarrier(builder);
    return builder.Write(path);
}

// Three flights over the town: down the avenue to the clock tower, in from
// the sea past the waterfall towards the harbour row and the town behind it,
// over the roofs to the windmill.
bool JubriethKitWriteCameras(const std::string& path)
{
    F builder;
    TownKitParts::AddFlights(builder, {{{-150, -190, 24}, {-130, -170, 20}, {-70, -70, 4}},
                                       {{300, -470, 40}, {262, -478, 38}, {150, -250, 0}},
                                       {{-90, -90, 45}, {-150, -160, 40}, {-290, -318, 10}}});
    return builder.Write(path);
}

// The templates with the parts the clones' materials are chosen by: a blob
// shadow under each, head lamps and their beams.
void AddVehicleParts(F& builder, const TownVehicles::Template& vehicle)
{
    const std::string& name = vehicle.name;
    const float length = TownVehicles::Wheelbase(vehicle.shape) + 2.0f;
    QuadMesh shadow;
    shadow.AddQuad({-length / 2 + 0.9f, 0, 0.03f}, {length / 2 + 0.3f, 0, 0}, {0, 1.2f, 0});
    shadow.AddTo(builder, name + "_shadow", JubriethKitMaterial("shadow"), F::Identity(), name + "_FA");
    QuadMesh lamps;
    lamps.AddBox({0.92f, 0.6f, 0.75f}, {0.04f, 0.15f, 0.08f});
    lamps.AddBox({0.92f, -0.6f, 0.75f}, {0.04f, 0.15f, 0.08f});
    lamps.AddTo(builder, name + "_headlight", JubriethKitMaterial("headlight"), F::Identity(), name);
    QuadMesh beam;
    beam.AddQuad({4.0f, 0, 0.05f}, {3.0f, 0, 0}, {0, 1.4f, 0});
    beam.AddTo(builder, name + "_beam", JubriethKitMaterial("beam"), F::Identity(), name + "_FA");
}

bool JubriethKitWriteVehicles(const std::string& path, const std::vector<TownVehicles::Template>& templates)
{
    F builder;
    JubriethKitAddMaterials(builder);
    TownVehicles::AddMaterials(builder);
    // A template of this kit alone is painted with its own picture.
    const std::vector<std::string> shared = TownVehicles::ColourNames();
    for (const TownVehicles::Template& vehicle : templates)
    {
        if (std::find(shared.begin(), shared.end(), vehicle.name) == shared.end())
            builder.AddMaterial("Town/" + vehicle.name, {{"Diffuse", {"Jubrieth_" + vehicle.name + ".png"}}});
    }
    float x = 0.0f;
    for (const TownVehicles::Template& vehicle : templates)
    {
        // Out of sight below the ground; the traffic clones them onto the roads.
        TownVehicles::AddVehicle(builder, vehicle, F::Translation(x, 0.0f, -1000.0f));
        AddVehicleParts(builder, vehicle);
        x += 15.0f;
    }
    return builder.Write(path);
}

bool JubriethKitWriteSky(const std::string& path, const char* name, float size)
{
    F builder;
    JubriethKitAddMaterials(builder);
    QuadMesh sky;
    sky.AddBox(size, true);
    sky.AddTo(builder, name, JubriethKitMaterial("sky"));
    return builder.Write(path);
}

bool WriteReflections(const std::string& path)
{
    F builder;
    JubriethKitAddMaterials(builder);
    QuadMesh sky;
    sky.AddBox(1400, true);
    // Deeper than the sky itself, so that the sea reads as water.
    sky.AddTo(builder, "Reflection_Skybox01", JubriethKitMaterial("sea_sky"));
    JubriethKitAddHouse(builder, "Reflection_House01", F::Translation(-20, kJubriethKitQuay + 20, 0), 14, 10, 9,
                        "wall_rose");
    return builder.Write(path);
}

// The pictures of the town's colours; the sky brighter towards the horizon.
bool JubriethKitWritePictures(const std::string& folder)
{
    for (const Colour& colour : kJubriethKitColours)
    {
        RgbaImage image = BlankImage(16, 16, 255);
        for (int y = 0; y < image.height; ++y)
        {
            const float shade = std::string(colour.name) == "sky" ? 0.75f + 0.025f * static_cast<float>(y) : 1.0f;
            for (int x = 0; x < image.width; ++x)
                PutPixel(image, x, y, std::min(1.0f, colour.r * shade), std::min(1.0f, colour.g * shade),
                         std::min(1.0f, colour.b * shade));
        }
        if (!WritePng(folder + "/Jubrieth_" + colour.name + ".png", image))
            return false;
    }
    // An evening around the water and the glass, and a soft highlight.
    const uint32_t side = 32;
    std::vector<std::vector<uint8_t>> faces(6);
    for (size_t face = 0; face < faces.size(); ++face)
    {
        for (uint32_t y = 0; y < side; ++y)
        {
            const float height = face == 4 ? 1.0f : face == 5 ? 0.0f : 1.0f - static_cast<float>(y) / side;
            for (uint32_t x = 0; x < side; ++x)
                faces[face].insert(faces[face].end(), {static_cast<uint8_t>(120 + 80 * height),
                                                       static_cast<uint8_t>(140 + 70 * height),
                                                       static_cast<uint8_t>(170 + 70 * height), 255});
        }
    }
    std::vector<uint8_t> specular;
    for (uint32_t y = 0; y < side; ++y)
    {
        for (uint32_t x = 0; x < side; ++x)
        {
            const float dx = (static_cast<float>(x) + 0.5f) / side * 2 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / side * 2 - 1;
            const auto level = static_cast<uint8_t>(255 * std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy)));
            specular.insert(specular.end(), {level, level, level, 255});
        }
    }
    return DdsWriter::WriteCube(folder + "/EnvironmentWaterfall.dds", side, faces) &&
           DdsWriter::WriteCube(folder + "/EnvironmentGlass.dds", side, faces) &&
           DdsWriter::Write2D(folder + "/Specular.dds", side, side, specular) &&
           TownPack::WriteColourPictures(folder) && TownSystemsScene::WriteTextures(folder);
}

// The clock tower rings its quarter chimes on bells (one to four changes) and
// a bell for the hour's strokes, over its turning gears; the cars horn and run
// their engines.
bool JubriethKitWriteSounds(const std::string& folder)
{
    std::vector<KitSoundFile> sounds = {{"first_quarter.ogg", KitSound::Chimes, 1.5, 1},
                                        {"second_quarter_f.ogg", KitSound::Chimes, 2.5, 2},
                                        {"third_quarter_f.ogg", KitSound::Chimes, 3.5, 3},
                                        {"hour_f.ogg", KitSound::Chimes, 2.0, 2},
                                        {"timebell_v2_f.ogg", KitSound::Bell, 0.8},
                                        {"clocktowergears_mono.ogg", KitSound::ClockGears, 2.0}};
    for (int i = 1; i <= 4; ++i)
        sounds.push_back({"carbeep0" + std::to_string(i) + "_mono.ogg", KitSound::Horn, 0.4});
    for (int i = 1; i <= 7; ++i)
        sounds.push_back({"carengine0" + std::to_string(i) + "_mono.ogg", KitSound::Engine, 1.0});
    return KitSounds::Write(folder, sounds);
}
}

namespace JubriethKit
{
bool Write(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder + "/Textures", error);
    std::filesystem::create_directories(folder + "/Sounds", error);
    const std::vector<TownVehicles::Template> added = {{"Sedan_02", TownVehicles::Shape::Sedan, 0.85f, 0.55f, 0.12f}};
    return JubriethKitWriteTown(folder + "/Jubrieth.SSS") && JubriethKitWriteCameras(folder + "/Cameras.SSS") &&
           JubriethKitWriteVehicles(folder + "/Vehicles.SSS", TownVehicles::Templates()) &&
           JubriethKitWriteVehicles(folder + "/Vehicles_add.SSS", added) &&
           TownKitParts::WriteTreeCards(folder + "/Imposters.SSS", 37, {-240.0f, -20.0f, 160.0f, 300.0f}, true) &&
           JubriethKitWriteSky(folder + "/Skybox.SSS", "Skybox01", 1500) &&
           WriteReflections(folder + "/WaterReflections.SSS") && JubriethKitWritePictures(folder + "/Textures") &&
           JubriethKitWriteSounds(folder + "/Sounds");
}
}
