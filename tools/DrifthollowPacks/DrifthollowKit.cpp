#include "DrifthollowKit.h"

#include <ImageFiles.h>
#include <KitFigures.h>
#include <SnowKitPieces.h>
#include <KitText.h>
#include <QuadMesh.h>
#include <SceneFileBuilder.h>
#include <ShapeMesh.h>
#include <KitSounds.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using F = SceneFileBuilder;
using KitText::Numbered;
using KitText::WriteText;
using Vec = QuadMesh::Vec;
using SnowKitPieces::Grain;
using SnowKitPieces::Picture;
using SnowKitPieces::Rgba;

constexpr float kPi = 3.14159265f;

// The four maps that make the loader choose the village's shiny template.
std::vector<F::TextureMapSpec> Shiny(const std::string& diffuse)
{
    return {{"Diffuse", {diffuse}}, {"Light", {"light.png"}}, {"Bump", {"bump.png"}}, {"EnvAlpha", {"env.png"}}};
}

void AddMaterials(F& builder)
{
    builder.AddMaterial("Snow 01", {{"Diffuse", {"snow.png"}}});
    builder.AddMaterial("Snow_plane 01", {{"DiffuseAlpha", {"drift.png"}}});
    builder.AddMaterial("Rock 01", {{"Diffuse", {"wood.png"}}});
    builder.AddMaterial("Ice 01", {{"Diffuse", {"ice.png"}}});
    builder.AddMaterial("House 01", {{"Diffuse", {"wood.png"}}});
    builder.AddMaterial("Roof 01", {{"Diffuse", {"roof.png"}}});
    builder.AddMaterial("Post 01", {{"Diffuse", {"iron.png"}}});
    builder.AddMaterial("Window01", Shiny("window.png"));
    builder.AddMaterial("window01", {{"Diffuse", {"window.png"}}});
    builder.AddMaterial("Silver01", Shiny("silver.png"));
    builder.AddMaterial("Goldfish", Shiny("gold.png"));
    builder.AddMaterial("Paint01", Shiny("paint.png"));
    for (const char* glass : {"Lamp_glass 01", "Lamp_glass 02", "Lamp_glass 03", "Glass_glass 01", "Lighthouse_glass 01"})
        builder.AddMaterial(glass, {{"Diffuse", {"glass.png"}}});
    builder.AddMaterial("Halo 01", {{"DiffuseAlpha", {"halo.png"}}});
    builder.AddMaterial("Fir 01", {{"Diffuse", {"fir.png"}},
                                   {"Light", {"fir_light0.png", "fir_light1.png", "fir_light2.png", "fir_light3.png"}}});
    builder.AddMaterial("Bark 01", {{"Diffuse", {"wood.png"}}});
    builder.AddMaterial("Clock face 01", {{"Diffuse", {"clockface.png"}}});
    builder.AddMaterial("Clock hand 01", {{"Diffuse", {"iron.png"}}});
    builder.AddMaterial("Redstar 01", {{"Diffuse", {"star.png", "star_dim.png"}}});
    builder.AddMaterial("Bird 01", {{"Diffuse", {"iron.png"}}});
    builder.AddMaterial("Flag 01", {{"Diffuse", {"flag.png"}}});
    builder.AddMaterial("Smoke 01", {{"DiffuseAlpha", {"smoke.png"}}});
}

// A house of width (x) and depth (y) with its front toward -y, a pitched
// roof, a chimney and two windows on the front.
void AddHouse(F& builder, int number, float x, float y, const char* windowMaterial)
{
    const float width = 700.0f;
    const float depth = 500.0f;
    const float wall = 380.0f;
    const std::string node = Numbered("House%02d", number);
    QuadMesh body;
    body.AddBox({0, 0, wall * 0.5f}, {width * 0.5f, depth * 0.5f, wall * 0.5f});
    body.AddTo(builder, node, "House 01", F::Translation(x, y, 0));
    ShapeMesh roof;
    const float w = width * 0.5f + 40.0f;
    const float d = depth * 0.5f + 40.0f;
    const float h = 260.0f;
    for (float side : {-1.0f, 1.0f})
    {
        const Vec out{0, side, 1};
        roof.AddQuad(roof.AddVertex({-w, side * d, 0}, out, 0, 1), roof.AddVertex({w, side * d, 0}, out, 1, 1),
                     roof.AddVertex({w, 0, h}, out, 1, 0), roof.AddVertex({-w, 0, h}, out, 0, 0), out);
        roof.AddTriangle(roof.AddVertex({side * (w - 40.0f), -d + 40.0f, 0}, {side, 0, 0}, 0, 1),
                         roof.AddVertex({side * (w - 40.0f), d - 40.0f, 0}, {side, 0, 0}, 1, 1),
                         roof.AddVertex({side * (w - 40.0f), 0, h - 20.0f}, {side, 0, 0}, 0.5f, 0), {side, 0, 0});
    }
    roof.AddTo(builder, Numbered("House_roof%02d", number), "Roof 01", F::Translation(0, 0, wall), node);
    QuadMesh chimney;
    chimney.AddBox({0, 0, 0}, {30, 30, 90});
    chimney.AddTo(builder, Numbered("House_chimney%02d", number), "House 01", F::Translation(180, 60, wall + 200), node);
    QuadMesh smoke;
    smoke.AddQuad({0, 0, 0}, {110, 0, 0}, {0, 0, 260});
    smoke.AddTo(builder, Numbered("bb_Smoke%02d_01", number), "Smoke 01", F::Translation(x + 180, y + 60, wall + 560));
    for (int side = 0; side < 2; ++side)
    {
        QuadMesh window;
        window.AddQuad({0, 0, 0}, {60, 0, 0}, {0, 0, 70});
        window.AddTo(builder, Numbered("House_window%02d", number * 2 - 1 + side), windowMaterial,
                     F::Translation((side ? 0.25f : -0.25f) * width, -depth * 0.5f - 2.0f, wall * 0.5f), node);
    }
}

// A garland of lamps along the eave of the house at x, y: the lamps with
// the given numbers, each with a material of its own.
void AddGarland(F& builder, int garland, float x, float y, const std::vector<int>& lamps)
{
    for (int lamp : lamps)
    {
        const std::string name = Numbered("Decoration%02d_", garland) + Numbered("%02d", lamp);
        const std::string material = Numbered("Garland_lamp %02d_", garland) + Numbered("%02d", lamp);
        builder.AddMaterial(material, {{"Diffuse", {"lamp.png"}}});
        QuadMesh bulb;
        bulb.AddSphere(16.0f, 3, 6);
        const float along = -300.0f + 110.0f * static_cast<float>(lamp - 1);
        // The string sags between the house corners.
        const float sag = 40.0f * std::sin(kPi * (along + 350.0f) / 700.0f);
        bulb.AddTo(builder, name, material, F::Translation(x + along, y - 270.0f, 360.0f - sag));
    }
}

void AddTree(F& builder)
{
    const float x = 1100.0f;
    const float y = -200.0f;
    QuadMesh trunk;
    trunk.AddBox({0, 0, 60}, {30, 30, 60});
    trunk.AddTo(builder, "ChristmasTree_trunk01", "Bark 01", F::Translation(x, y, 0));
    ShapeMesh tree;
    for (int tier = 0; tier < 3; ++tier)
    {
        const float radius = 330.0f - 90.0f * static_cast<float>(tier);
        const float base = 100.0f + 220.0f * static_cast<float>(tier);
        const uint32_t top = tree.AddVertex({0, 0, base + 400.0f - 60.0f * tier}, {0, 0, 1}, 0.5f, 0.0f);
        for (int i = 0; i < 10; ++i)
        {
            const float a = 2.0f * kPi * static_cast<float>(i) / 10.0f;
            const float b = 2.0f * kPi * static_cast<float>(i + 1) / 10.0f;
            const uint32_t p = tree.AddVertex({radius * std::cos(a), radius * std::sin(a), base}, {std::cos(a), std::sin(a), 0.5f},
                                              static_cast<float>(i) / 10.0f, 1.0f);
            const uint32_t q = tree.AddVertex({radius * std::cos(b), radius * std::sin(b), base}, {std::cos(b), std::sin(b), 0.5f},
                                              static_cast<float>(i + 1) / 10.0f, 1.0f);
            tree.AddTriangle(top, p, q, {std::cos(0.5f * (a + b)), std::sin(0.5f * (a + b)), 0.5f});
        }
    }
    tree.ComputeNormals();
    tree.AddTo(builder, "ChristmasTree01", "Fir 01", F::Translation(x, y, 0));
    for (int lamp = 1; lamp <= 4; ++lamp)
    {
        const std::string material = Numbered("Tree_Lamp %02d", lamp);
        builder.AddMaterial(material, {{"Diffuse", {"lamp.png"}}});
        const float a = kPi * 0.5f * static_cast<float>(lamp) - kPi;
        const float radius = 280.0f - 60.0f * static_cast<float>(lamp);
        QuadMesh bulb;
        bulb.AddSphere(30.0f, 3, 6);
        ScenePack::GeomObject& object = bulb.AddTo(builder, Numbered("Tree_Lamp%02d", lamp), material,
                                                   F::Translation(x + radius * std::cos(a), y - 60.0f + radius * std::sin(a),
                                                                  200.0f + 140.0f * static_cast<float>(lamp)));
        if (lamp != 1)
            continue;
        // The first lamp has a cap of its own material: a second sub-entity.
        builder.AddMaterial("Tree_Lamp 01_cap", {{"Diffuse", {"iron.png"}}});
        QuadMesh cap;
        cap.AddBox({0, 0, 34}, {10, 10, 8});
        ScenePack::Mesh* second = object.mutable_meshframe(0)->add_mesh();
        F scratch;
        ScenePack::GeomObject& holder = scratch.AddNode("cap", "");
        *second = scratch.AddMesh(holder, "Tree_Lamp 01_cap", QuadMesh::kVertexFormat, cap.vertices, cap.count,
                                  cap.indices);
    }
    QuadMesh star;
    star.AddSphere(45.0f, 3, 5);
    star.AddTo(builder, "Redstar01", "Redstar 01", F::Translation(x, y, 1010));
}

// The clock tower at the square's west side, its face toward -y and its
// hands at 0:00 (local y toward 12, local z out of the face).
void AddClock(F& builder)
{
    const float x = -2300.0f;
    const float y = 300.0f;
    QuadMesh tower;
    tower.AddBox({0, 0, 550}, {140, 140, 550});
    tower.AddTo(builder, "Clock_tower01", "House 01", F::Translation(x, y, 0));
    QuadMesh face;
    face.AddQuad({0, 0, 0}, {110, 0, 0}, {0, 0, 110});
    face.AddTo(builder, "Clock_face01", "Clock face 01", F::Translation(x, y - 142, 900));
    const F::Matrix pose = {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, x, y - 146, 900, 1};
    builder.AddNode("Clock_hands01", "", pose);
    QuadMesh hour;
    hour.AddBox({0, 40, 0}, {8, 40, 2});
    hour.AddTo(builder, "Clock_Arrow_hour01", "Clock hand 01", F::Identity(), "Clock_hands01");
    builder.AddNode("Clock_hands02", "", pose);
    QuadMesh minute;
    minute.AddBox({0, 55, -3}, {4, 55, 2});
    minute.AddTo(builder, "Clock_Arrow_min01", "Clock hand 01", F::Identity(), "Clock_hands02");
}

// Street lamps along the rink: a post, a glass lantern and a halo facing the square.
void AddStreetLamps(F& builder)
{
    const float places[3][2] = {{-900, -250}, {0, -250}, {900, -1150}};
    for (int i = 0; i < 3; ++i)
    {
        QuadMesh post;
        post.AddBox({0, 0, 170}, {8, 8, 170});
        post.AddTo(builder, Numbered("Lamp_post%02d", i + 1), "Post 01", F::Translation(places[i][0], places[i][1], 0));
        QuadMesh glass;
        glass.AddBox({0, 0, 0}, {22, 22, 30});
        glass.AddTo(builder, Numbered("Lamp_glass%02d", i + 1), Numbered("Lamp_glass %02d", i + 1),
                    F::Translation(places[i][0], places[i][1], 370));
        QuadMesh halo;
        halo.AddQuad({0, 0, 0}, {90, 0, 0}, {0, 0, 90});
        halo.AddTo(builder, Numbered("bb2_Lamp_Halo%02d", i + 1), "Halo 01",
                   F::Translation(places[i][0], places[i][1] - 30.0f, 370));
    }
}

// The shiny things: a kiosk with a glass pane and a silver bell, a golden
// fish on the clock tower, a painted bench, a little lighthouse on the rink's edge.
void AddShinyThings(F& builder)
{
    QuadMesh kiosk;
    kiosk.AddBox({0, 0, 130}, {120, 90, 130});
    kiosk.AddTo(builder, "Kiosk01", "Paint01", F::Translation(-1500, -400, 0));
    QuadMesh pane;
    pane.AddQuad({0, 0, 0}, {80, 0, 0}, {0, 0, 60});
    pane.AddTo(builder, "Glass_glass01", "Glass_glass 01", F::Translation(-1500, -492, 150));
    QuadMesh bell;
    bell.AddSphere(40.0f, 3, 8);
    bell.AddTo(builder, "Bell01", "Silver01", F::Translation(-1500, -400, 320));
    ShapeMesh fish;
    fish.AddTriangle(fish.AddVertex({-70, 0, 0}, {0, -1, 0}, 0, 0.5f), fish.AddVertex({60, 0, 30}, {0, -1, 0}, 1, 0),
                     fish.AddVertex({60, 0, -30}, {0, -1, 0}, 1, 1), {0, -1, 0});
    fish.AddTriangle(fish.AddVertex({-70, 0, 0}, {0, 1, 0}, 0, 0.5f), fish.AddVertex({60, 0, -30}, {0, 1, 0}, 1, 1),
                     fish.AddVertex({60, 0, 30}, {0, 1, 0}, 1, 0), {0, 1, 0});
    fish.AddTo(builder, "Weathervane01", "Goldfish", F::Translation(-2300, 300, 1180));
    QuadMesh bench;
    bench.AddBox({0, 0, 45}, {120, 25, 8});
    bench.AddTo(builder, "Bench01", "Paint01", F::Translation(-500, -1200, 0));
    QuadMesh tower;
    tower.AddBox({0, 0, 150}, {40, 40, 150});
    tower.AddTo(builder, "Lighthouse01", "Paint01", F::Translation(800, -400, 0));
    QuadMesh top;
    top.AddBox({0, 0, 0}, {30, 30, 30});
    top.AddTo(builder, "Lighthouse_glass01", "Lighthouse_glass 01", F::Translation(800, -400, 330));
}

// The bird the flock is cloned from: a body and two raised wings.
void AddBird(F& builder)
{
    ShapeMesh bird;
    const Vec up{0, 0, 1};
    bird.AddTriangle(bird.AddVertex({0, -20, 0}, up, 0, 0), bird.AddVertex({-40, 0, 8}, up, 1, 0),
                     bird.AddVertex({0, 8, 0}, up, 0, 1), up);
    bird.AddTriangle(bird.AddVertex({0, -20, 0}, up, 0, 0), bird.AddVertex({0, 8, 0}, up, 0, 1),
                     bird.AddVertex({40, 0, 8}, up, 1, 0), up);
    bird.AddTriangle(bird.AddVertex({0, -20, 0}, {0, 0, -1}, 0, 0), bird.AddVertex({0, 8, 0}, {0, 0, -1}, 0, 1),
                     bird.AddVertex({-40, 0, 8}, {0, 0, -1}, 1, 0), {0, 0, -1});
    bird.AddTriangle(bird.AddVertex({0, -20, 0}, {0, 0, -1}, 0, 0), bird.AddVertex({40, 0, 8}, {0, 0, -1}, 1, 0),
                     bird.AddVertex({0, 8, 0}, {0, 0, -1}, 0, 1), {0, 0, -1});
    bird.AddTo(builder, "Bird01", "Bird 01", F::Translation(0, 0, 1400));
}

// The firework's rocket (the model its clones copy), start points on the
// square's far side, the target high above the roofs.
void AddFireworkPlaces(F& builder)
{
    builder.AddMaterial("Rocket 01", {{"Diffuse", {"star.png"}}});
    QuadMesh rocket;
    rocket.AddBox({0, 0, 0}, {8, 8, 40});
    rocket.AddTo(builder, "Rocket01", "Rocket 01", F::Translation(0, 2200, 100));
    for (int i = 1; i <= 3; ++i)
        builder.AddNode(Numbered("Dummy_Firework_Start%02d", i), "",
                        F::Translation(-1200.0f + 1200.0f * static_cast<float>(i - 1), 2200, 50));
    builder.AddNode("DummyFireworkTarget01", "", F::Translation(0, 2200, 2600));
}

constexpr float kFrameMs = 1000.0f / 30.0f;

// The pose at offset turned by angle about the vertical axis.
F::Matrix TurnedAbout(float angle, float x, float y, float z)
{
    F::Matrix m = F::Translation(x, y, z);
    m[0] = std::cos(angle);
    m[1] = std::sin(angle);
    m[4] = -std::sin(angle);
    m[5] = std::cos(angle);
    return m;
}

// The first house's door, hinged at its left edge: it swings open from frame
// 1 and is shut again by frame 11, where its opening and closing sound.
void AddDoor(F& builder)
{
    builder.AddMaterial("Door 01", {{"Diffuse", {"iron.png"}}});
    QuadMesh leaf;
    leaf.AddBox({45, -4, 110}, {45, 4, 110});
    // House01's front wall lies 250 in front of its centre.
    const float hingeX = -45.0f;
    const float hingeY = -256.0f;
    ScenePack::GeomObject& door = leaf.AddTo(builder, "Door01", "Door 01", TurnedAbout(0.0f, hingeX, hingeY, 0), "House01");
    const struct
    {
        int frame;
        float angle;
    } keys[] = {{1, 0.0f}, {5, -1.3f}, {8, -1.3f}, {11, 0.0f}, {15, 0.0f}};
    for (const auto& key : keys)
        F::AddFrame(*door.mutable_object(), static_cast<int>(static_cast<float>(key.frame) * kFrameMs),
                    TurnedAbout(key.angle, hingeX, hingeY, 0));
    door.mutable_object()->set_animtimestart(0);
    door.mutable_object()->set_animtimeend(static_cast<uint32_t>(15.0f * kFrameMs));
}

// Where the bells, dogs and birds sound from.
void AddSoundPlaces(F& builder)
{
    builder.AddNode("X_tree_stvol01", "", F::Translation(0, -300, 300));
    builder.AddNode("Dummy_dog01", "", F::Translation(-2500, 1500, 50));
    builder.AddNode("Dummy_dog02", "", F::Translation(2500, 1600, 50));
    builder.AddNode("Dummy_birdsound01", "", F::Translation(600, 800, 900));
}

void AddCameras(F& builder)
{
    const float fov = 0.8f;
    const F::Matrix lens = F::Perspective(fov, 16.0f / 9.0f, 300.0f, 40000.0f);
    // The firework camera looks up over the roofs.
    builder.AddCamera("Camera1_20", "", F::LookingAt({0, -3800, 500}, {0, 1500, 1800}), lens);
    // A slow flight along the square, 12 s long.
    ScenePack::Camera& flight = builder.AddCamera("Camera2_10", "", F::LookingAt({-2000, -3600, 700}, {0, 300, 250}), lens);
    F::AddFrame(*flight.mutable_object(), 6000, F::LookingAt({0, -3900, 800}, {0, 300, 250}));
    F::AddFrame(*flight.mutable_object(), 12000, F::LookingAt({2000, -3600, 700}, {0, 300, 250}));
    builder.AddCamera("Camera3_15b", "", F::LookingAt({0, -3700, 900}, {0, 200, 250}), lens);
    builder.AddCamera("Camera5_8", "", F::LookingAt({2600, -2600, 600}, {0, -300, 250}), lens);
    builder.AddCamera("CameraTop", "", F::LookingAt({0, -700, 6000}, {0, -690, 0}), lens);
    builder.AddCamera("Camera0_10", "", F::LookingAt({0, -3000, 600}, {0, 0, 300}), lens);
    // The shadow camera looks straight down on the square.
    builder.AddCamera("Cam_shadow01", "", F::LookingAt({0, -700, 4500}, {0, -690, 0}),
                      F::Perspective(1.2f, 1.0f, 400.0f, 10000.0f));
}

bool WriteScene(const std::string& path)
{
    F builder;
    AddMaterials(builder);
    QuadMesh ground;
    ground.AddQuad({0, 0, 0}, {8000, 0, 0}, {0, 8000, 0});
    ground.AddTo(builder, "Landscape01", "Snow 01");
    // A rock that only another hardware setting showed: the scene hides it.
    builder.AddNode("Landscape03", "", F::Translation(-600, -2200, 0));
    QuadMesh rock;
    rock.AddBox({0, 0, 80}, {160, 120, 80});
    rock.AddTo(builder, "Landscape03_rock", "Rock 01", F::Identity(), "Landscape03");
    for (int i = 1; i <= 6; ++i)
    {
        QuadMesh drift;
        drift.AddQuad({0, 0, 0}, {260, 0, 0}, {0, 160, 0});
        drift.AddTo(builder, Numbered("Snow_plane%02d", i), "Snow_plane 01",
                    F::Translation(-2600.0f + 900.0f * static_cast<float>(i), -1700.0f + 300.0f * static_cast<float>(i % 2), 4));
    }
    QuadMesh rink;
    rink.AddQuad({0, 0, 0}, {700, 0, 0}, {0, 350, 0});
    rink.AddTo(builder, "Rink01", "Ice 01", F::Translation(DrifthollowKit::kRinkX, DrifthollowKit::kRinkY, 3));
    builder.AddNode("Skating_Dummy01", "", F::Translation(DrifthollowKit::kRinkX, DrifthollowKit::kRinkY, 3));

    AddHouse(builder, 1, -1400, 900, "Window01");
    AddHouse(builder, 2, 0, 1000, "window01");
    AddHouse(builder, 3, 1400, 900, "Window01");
    AddGarland(builder, 2, -1400, 900, {1, 2, 3, 4, 5, 6});
    AddGarland(builder, 3, 0, 1000, {1, 2, 4});
    // No garland 04: the lamps of 05 hang unlit by any garland.
    AddGarland(builder, 5, 1400, 900, {1});
    AddTree(builder);
    AddClock(builder);
    AddStreetLamps(builder);
    AddShinyThings(builder);
    SnowKitPieces::AddWavingFlag(builder, -2000, -600, 0.3f);
    AddBird(builder);
    builder.AddNode("Dummy_snow01", "", F::Translation(0, 0, 2600));
    AddFireworkPlaces(builder);
    AddSoundPlaces(builder);
    AddDoor(builder);
    AddCameras(builder);
    ScenePack::Light& moon = builder.AddLight("Omni01", "", ScenePack::Light::POINT, F::Translation(-2000, -3000, 4000));
    moon.mutable_diffuse()->set_r(0.75f);
    moon.mutable_diffuse()->set_g(0.78f);
    moon.mutable_diffuse()->set_b(0.95f);
    moon.set_range(30000.0f);
    moon.set_attenconst(1.0f);
    return builder.Write(path);
}

// The ground the people and skaters walk, hidden by the scene.
constexpr SnowKitPieces::WalkGrid kField{-3000.0f, -2400.0f, 200.0f, 30, 16};

// The first villager's right hand: it rises to the door with the keys
// (frame 176) and knocks (frame 240) before it falls back.
const std::vector<SnowKitPieces::HandKey> kHandKeys = {{160, 0, 85},    {172, -25, 135}, {180, -25, 135},
                                                        {236, -30, 150}, {240, -34, 150}, {244, -30, 150},
                                                        {250, 0, 85}};

bool WriteUnitScene(const std::string& path)
{
    F builder;
    builder.AddMaterial("Walker 01", {{"Diffuse", {"coat_red.png"}}});
    builder.AddMaterial("Walker 02", {{"Diffuse", {"coat_green.png"}}});
    builder.AddMaterial("Unit_skate 01", {{"Diffuse", {"coat_blue.png"}}});
    builder.AddMaterial("Lantern 01", {{"Diffuse", {"lamp.png"}}});
    builder.AddMaterial("Hat 01", {{"Diffuse", {"coat_red.png"}}});
    builder.AddMaterial("Cup 01", {{"Diffuse", {"silver.png"}}});
    builder.AddMaterial("Walk field 01", {{"Diffuse", {"snow.png"}}});
    SnowKitPieces::WalkField(kField).AddTo(builder, "Unit_walk01", "Walk field 01");
    KitFigures::AddWalker(builder, 1, -2500, -300, "Walker 01", true);
    KitFigures::AddWalker(builder, 2, 2400, -1600, "Walker 02", false);
    KitFigures::AddWalker(builder, 3, -500, -700, "Unit_skate 01", false);
    QuadMesh hat;
    hat.AddBox({0, 0, 0}, {15, 15, 10});
    hat.AddTo(builder, "Unit_hat01", "Hat 01", F::Translation(0, 0, 206), "Unit01_Dummy");
    QuadMesh cup;
    cup.AddBox({0, 0, 0}, {6, 6, 8});
    cup.AddTo(builder, "Cup01", "Cup 01", F::Translation(30, -8, 110), "Unit02_Dummy");
    // The skater's blades, where the skis sound.
    QuadMesh blades;
    for (float sx : {-1.0f, 1.0f})
        blades.AddBox({sx * 12.0f, 0, 2}, {3, 16, 2});
    blades.AddTo(builder, "Unit_s01_skate01", "Cup 01", F::Translation(0, 0, 0), "Unit03_Dummy");
    SnowKitPieces::AddDoorHand(builder, kHandKeys, 250);
    return builder.Write(path);
}

// Two villagers to and fro along the square and a skater to and fro across
// the rink, the first house's door and the first villager's hand playing
// over and over; the counts of the hardware level are the script's to read.
const std::string kUnitScript = R"(-- The village's people and the skater: each goes to and fro between the ends of its way.
UnitSurface = "Unit_walk01"
LoadSurface = true

Ways = {
    {unit = "Walker01", dummy = "Unit01_Dummy", mesh = "Unit01", bone = "Unit01_Bip01",
     from = Vector(-2500, -300, 0), to = Vector(2500, -300, 0)},
    {unit = "Walker02", dummy = "Unit02_Dummy", mesh = "Unit02", bone = "Unit02_Bip01",
     from = Vector(2400, -1600, 0), to = Vector(-2400, -1500, 0)},
    {unit = "Skater01", dummy = "Unit03_Dummy", mesh = "Unit03", bone = "Unit03_Bip01",
     from = Vector(-500, -700, 0), to = Vector(500, -700, 0)},
}

function Proxy:Init() end
function Proxy:Render() end

function Manager:Init()
    for _, way in ipairs(Ways) do
        local unit = self:AddUnit(way.dummy, way.mesh, way.unit, "Walk")
        if unit then
            unit:AddSkeletalAnimation("Walk", way.bone, "", 0, 24)
            unit:ForceSetPosition(way.from[1], way.from[2], way.from[3])
        end
    end
end
)" + std::string(SnowKitPieces::kToAndFroWalk) + SnowKitPieces::kPlayDoorAndHand;

bool Plain(const std::string& path, const Rgba& colour)
{
    return Picture(path, 8, 8, [colour](float, float) { return colour; });
}

bool WriteTextures(const std::string& folder)
{
    bool ok = Picture(folder + "/snow.png", 64, 64, [](float u, float v) {
        const float g = 0.85f + 0.1f * Grain(u, v);
        return Rgba{g * 0.86f, g * 0.9f, g, 1};
    });
    ok = ok && Picture(folder + "/drift.png", 32, 32, [](float u, float v) {
        const float du = (u - 0.5f) * 2.0f;
        const float dv = (v - 0.5f) * 2.0f;
        return Rgba{0.95f, 0.96f, 1.0f, std::max(0.0f, 1.0f - du * du - dv * dv)};
    });
    ok = ok && Picture(folder + "/ice.png", 64, 64, [](float u, float v) {
        const float g = 0.08f * Grain(u, v);
        return Rgba{0.45f + g, 0.6f + g, 0.75f + g, 1};
    });
    ok = ok && Picture(folder + "/wood.png", 64, 64, [](float u, float v) {
        const float plank = std::fmod(v * 8.0f, 1.0f) < 0.08f ? 0.5f : 1.0f;
        const float g = plank * (0.8f + 0.2f * Grain(std::floor(v * 8.0f), u));
        return Rgba{0.5f * g, 0.3f * g, 0.18f * g, 1};
    });
    ok = ok && Picture(folder + "/roof.png", 64, 64, [](float u, float v) {
        const float g = 0.9f + 0.1f * Grain(u, v);
        return v < 0.8f ? Rgba{0.9f * g, 0.92f * g, 0.97f * g, 1} : Rgba{0.45f, 0.16f, 0.1f, 1};
    });
    ok = ok && Picture(folder + "/fir.png", 64, 64, [](float u, float v) {
        const bool snow = Grain(std::floor(u * 16.0f), std::floor(v * 16.0f)) > 0.8f;
        return snow ? Rgba{0.85f, 0.9f, 0.95f, 1} : Rgba{0.08f, 0.32f + 0.1f * Grain(u, v), 0.12f, 1};
    });
    for (int frame = 0; frame < 4; ++frame)
    {
        ok = ok && Picture(folder + "/" + Numbered("fir_light%d.png", frame), 64, 64, [frame](float u, float v) {
            const float du = u - 0.125f - 0.25f * static_cast<float>(frame);
            const float dv = v - 0.5f;
            const float spot = std::exp(-(du * du + dv * dv) * 60.0f);
            return Rgba{0.75f + 0.5f * spot, 0.75f + 0.4f * spot, 0.8f + 0.1f * spot, 1};
        });
    }
    ok = ok && Picture(folder + "/window.png", 32, 32, [](float u, float v) {
        const bool bar = std::fabs(u - 0.5f) < 0.05f || std::fabs(v - 0.5f) < 0.05f;
        return bar ? Rgba{0.3f, 0.2f, 0.1f, 1} : Rgba{1.0f, 0.8f, 0.4f, 0.3f};
    });
    ok = ok && Picture(folder + "/halo.png", 32, 32, [](float u, float v) {
        const float du = (u - 0.5f) * 2.0f;
        const float dv = (v - 0.5f) * 2.0f;
        const float a = std::max(0.0f, 1.0f - std::sqrt(du * du + dv * dv));
        return Rgba{1.0f, 0.85f, 0.5f, a * a};
    });
    ok = ok && Picture(folder + "/smoke.png", 32, 64, [](float u, float v) {
        const float du = (u - 0.5f) * 2.0f;
        const float dv = (v - 0.5f) * 2.0f;
        return Rgba{0.75f, 0.75f, 0.78f, std::max(0.0f, 1.0f - du * du - dv * dv) * (0.6f + 0.4f * Grain(u, v))};
    });
    ok = ok && SnowKitPieces::WriteClockFace(folder + "/clockface.png");
    ok = ok && Picture(folder + "/flag.png", 32, 16, [](float, float v) {
        return v < 0.5f ? Rgba{0.8f, 0.1f, 0.1f, 1} : Rgba{0.95f, 0.95f, 0.95f, 1};
    });
    ok = ok && Picture(folder + "/env.png", 32, 32, [](float u, float v) {
        return Rgba{0.3f + 0.5f * v, 0.35f + 0.5f * v, 0.5f + 0.4f * v + 0.1f * u, 1};
    });
    // Stars of one texel: on a sky box this far away a texel shows a few
    // pixels wide, so the stars stay points instead of soft blocks.
    ok = ok && Picture(folder + "/night.png", 512, 512, [](float u, float v) {
        const bool star = Grain(std::floor(u * 512.0f), std::floor(v * 512.0f)) > 0.999f;
        return star ? Rgba{0.9f, 0.9f, 1.0f, 1} : Rgba{0.05f + 0.12f * v, 0.07f + 0.1f * v, 0.2f + 0.1f * v, 1};
    });
    ok = ok && Picture(folder + "/FireWorkRocketTrail.tga", 32, 32, [](float u, float v) {
        const float du = (u - 0.5f) * 2.0f;
        const float dv = (v - 0.5f) * 2.0f;
        return Rgba{0.35f, 0.33f, 0.3f, std::max(0.0f, 1.0f - du * du - dv * dv) * 0.5f};
    });
    // Five spark colours: gold, red, green, blue, white.
    const Rgba sparks[] = {{1.0f, 0.8f, 0.3f, 1}, {1.0f, 0.25f, 0.2f, 1}, {0.3f, 1.0f, 0.35f, 1},
                           {0.35f, 0.5f, 1.0f, 1}, {1.0f, 1.0f, 1.0f, 1}};
    for (int kind = 0; kind < 5; ++kind)
    {
        const Rgba colour = sparks[kind];
        ok = ok && Picture(folder + "/" + Numbered("FireWorkParticle%02d.tga", kind + 1), 32, 32,
                           [colour](float u, float v) {
                               const float du = (u - 0.5f) * 2.0f;
                               const float dv = (v - 0.5f) * 2.0f;
                               const float glow = std::max(0.0f, 1.0f - std::sqrt(du * du + dv * dv));
                               return Rgba{colour[0] * glow, colour[1] * glow, colour[2] * glow, glow};
                           });
    }
    ok = ok && Plain(folder + "/light.png", {1, 1, 1, 1});
    ok = ok && Plain(folder + "/bump.png", {0.5f, 0.5f, 1, 1});
    ok = ok && Plain(folder + "/iron.png", {0.12f, 0.12f, 0.14f, 1});
    ok = ok && Plain(folder + "/glass.png", {0.85f, 0.9f, 1.0f, 0.35f});
    ok = ok && Plain(folder + "/silver.png", {0.75f, 0.77f, 0.8f, 0.6f});
    ok = ok && Plain(folder + "/gold.png", {0.95f, 0.75f, 0.2f, 0.6f});
    ok = ok && Plain(folder + "/paint.png", {0.2f, 0.35f, 0.7f, 0.3f});
    ok = ok && Plain(folder + "/lamp.png", {1.0f, 0.85f, 0.45f, 1});
    ok = ok && Plain(folder + "/star.png", {1.0f, 0.15f, 0.1f, 1});
    ok = ok && Plain(folder + "/star_dim.png", {0.6f, 0.05f, 0.05f, 1});
    ok = ok && Plain(folder + "/coat_red.png", {0.75f, 0.12f, 0.1f, 1});
    ok = ok && Plain(folder + "/coat_green.png", {0.1f, 0.5f, 0.2f, 1});
    ok = ok && Plain(folder + "/coat_blue.png", {0.15f, 0.25f, 0.7f, 1});
    return ok;
}

const char* const kValues = "Ambient.r 0.35\n"
                            "Ambient.g 0.38\n"
                            "Ambient.b 0.5\n"
                            "Light.Range 30000\n"
                            "Light.AttenConst 1\n"
                            "CameraSelector.InitialCameraGroup 3\n"
                            // The garlands: one of each kind of lighting, changing every 8 s.
                            "Garlands.Decoration02_.Algorithms.Default.Enabled 1\n"
                            "Garlands.Decoration02_.Algorithms.Default.BlinkProbability 0.5\n"
                            "Garlands.Decoration02_.Algorithms.Blink.Enabled 1\n"
                            "Garlands.Decoration02_.Algorithms.Blink.BlinkInterval 0.7\n"
                            "Garlands.Decoration02_.Algorithms.RunningLights.Enabled 1\n"
                            "Garlands.Decoration02_.Algorithms.RunningLights.BlinkInterval 0.3\n"
                            "Garlands.Decoration02_.Algorithms.RunningLights.NumTurnedOn 2\n"
                            "Garlands.Decoration02_.Algorithms.RunningLights.NumTurnedOff 1\n"
                            "Garlands.Decoration02_.TurnedOnLampAmbient 1\n"
                            "Garlands.Decoration02_.TurnedOffLampAmbient 0.15\n"
                            "Garlands.Decoration02_.AlgorithmLenth 8\n"
                            "Garlands.Decoration03_.Algorithms.Blink.Enabled 1\n"
                            "Garlands.Decoration03_.Algorithms.Blink.BlinkInterval 1\n"
                            "Garlands.Decoration03_.TurnedOnLampAmbient 1\n"
                            "Garlands.Decoration03_.TurnedOffLampAmbient 0.15\n"
                            "Garlands.Decoration03_.AlgorithmLenth 8\n"
                            "Boids.AreaPosition.x 0\n"
                            "Boids.AreaPosition.y 500\n"
                            "Boids.AreaPosition.z 1500\n"
                            "Boids.AreaDimension.x 4000\n"
                            "Boids.AreaDimension.y 2000\n"
                            "Boids.AreaDimension.z 600\n"
                            "Boids.NumBoids_5 8\n"
                            "Boids.SetToAll.Speed 300\n"
                            "Boids.SetToAll.CollisionCheckRadius 120\n"
                            "Boids.SetToAll.CollisionCheckRadiusFirework 400\n"
                            "SmokeTextured.Alpha 0.6\n"
                            "SmokeTextured.Noise.Scale 0.002\n"
                            "SmokeTextured.Noise.Frequency 0.3\n"
                            "SmokeTextured.Noise.Strength 40\n"
                            "SmokeTextured.Noise.NoiseMove_Speed 20\n"
                            "SmokeTextured.TextureAnim_Speed.1_1 0.07\n"
                            "FirLightmapAnimation.FPS 0.5\n"
                            "FirLightmapAnimation.ColourOn 1\n"
                            "FirLightmapAnimation.ColourOff 0.1\n"
                            "Redstar_FPS 1\n"
                            "Glow.BlurSize 256\n"
                            "Glow.TotalBlur 6\n"
                            "Ice.BlurFactor 4\n"
                            "Ice.Bump.ProjectionScale.x 1\n"
                            "Ice.Bump.ProjectionScale.y 1\n"
                            "Ice.Bump.ProjectionScale.z 1\n"
                            "Ice.Bump.ProjectionScale.w 1\n"
                            "Ice.Bump.Attenuation.Min 0.2\n"
                            "Ice.Bump.Attenuation.Max 1\n"
                            "Ice.Bump.Tile 4\n"
                            "Ice.Bump.ReflectionColor.R 0.8\n"
                            "Ice.Bump.ReflectionColor.G 0.9\n"
                            "Ice.Bump.ReflectionColor.B 1\n"
                            "Ice.Bump.ReflectIntencity 0.5\n"
                            "EnvSpecMaterials.Window.EnvironmentFactor 0.4\n"
                            "EnvSpecMaterials.Window.SpecularFactor 0.3\n"
                            "EnvSpecMaterials.Silver.EnvironmentFactor 0.8\n"
                            "EnvSpecMaterials.Silver.SpecularFactor 0.8\n"
                            "EnvSpecMaterials.Gold.EnvironmentFactor 0.7\n"
                            "EnvSpecMaterials.Gold.SpecularFactor 0.9\n"
                            "EnvSpecMaterials.Paint.EnvironmentFactor 0.2\n"
                            "EnvSpecMaterials.Paint.SpecularFactor 0.4\n"
                            "LampGlass.FresnelPow 3\n"
                            "LampGlass.MinReflect 0.5\n"
                            "LampGlass.ReflectFactor 0.9\n"
                            "Shadow.Texture.Width 512\n"
                            "Shadow.Texture.Height 512\n"
                            "Shadow.CameraFov 1.2\n"
                            "Shadow.AspectRatio 1\n"
                            "Shadow.Blur.ResultTextureSize 256\n"
                            "Shadow.Blur.TotalBlur 4\n"
                            "Shadow.Color.R 0.2\n"
                            "Shadow.Color.G 0.2\n"
                            "Shadow.Color.B 0.25\n"
                            "Units.People.NumPeople_2 1\n"
                            "Units.People.NumPeople_3 2\n"
                            "Units.People.NumPeople_5 2\n"
                            "Units.Skaters.NumSkaters_2 0\n"
                            "Units.Skaters.NumSkaters_3 1\n"
                            "Units.Skaters.NumSkaters_5 1\n"
                            "Units.People.Speeds.Walker01 140\n"
                            "Units.People.Speeds.Walker02 120\n"
                            "Snow.ParticleLifeTimeFrom 20\n"
                            "Snow.ParticleLifeTimeTo 30\n"
                            "Snow.ParticleStartTransparenceTime 1\n"
                            "Snow.ParticleEndTransparenceTime 1\n"
                            "Snow.ParticleMaxTransparence 0.9\n"
                            "Snow.ParticleAppearTimeFrom 0.004\n"
                            "Snow.ParticleAppearTimeTo 0.006\n"
                            "Snow.ParticleStartSizeFrom 6\n"
                            "Snow.ParticleStartSizeTo 12\n"
                            "Snow.ParticleStartAngleTo 6.28\n"
                            "Snow.ParticleAngleSpeedFrom -1\n"
                            "Snow.ParticleAngleSpeedTo 1\n"
                            "Snow.ParticleMoveSpeedFrom 120\n"
                            "Snow.ParticleMoveSpeedTo 180\n"
                            "Snow.ParticleNoiseMoveStrength_x 40\n"
                            "Snow.ParticleNoiseMoveStrength_y 40\n"
                            "Snow.ParticleNoiseMoveFrequency 0.3\n"
                            "Snow.WindowWidth 5000\n"
                            "Snow.EmitterAreaRadius 2500\n"
                            "Snow.EmitterDispersionRadius 0.2\n"
                            "Sounds.WindMinDist 500\n"
                            "Sounds.WindMaxDist 8000\n"
                            "Sounds.BellsMinDist 300\n"
                            "Sounds.BellsMaxDist 5000\n"
                            "Sounds.KeysDoorOpenMinDist 100\n"
                            "Sounds.KeysDoorOpenMaxDist 2000\n"
                            "Sounds.DoorMinDist 100\n"
                            "Sounds.DoorMaxDist 2000\n"
                            "Sounds.KnockingMinDist 100\n"
                            "Sounds.KnockingMaxDist 2000\n"
                            "Sounds.LaunchMinDist 500\n"
                            "Sounds.LaunchMaxDist 10000\n"
                            "Sounds.ExplosionMinDist 1000\n"
                            "Sounds.ExplosionMaxDist 20000\n"
                            "Sounds.Skis.MinDist 100\n"
                            "Sounds.Skis.MaxDist 2000\n"
                            "Sounds.Skis.MinTime 2\n"
                            "Sounds.Skis.MaxTime 5\n"
                            "Sounds.Skis.MinLoop 1\n"
                            "Sounds.Skis.MaxLoop 2\n"
                            "Sounds.Skis.NumSimultaneousSounds 1\n"
                            "Sounds.Dogs.MinDist 300\n"
                            "Sounds.Dogs.MaxDist 6000\n"
                            "Sounds.Dogs.MinTime 8\n"
                            "Sounds.Dogs.MaxTime 20\n"
                            "Sounds.Dogs.NumSimultaneousSounds 1\n"
                            "Sounds.Birds.MinDist 200\n"
                            "Sounds.Birds.MaxDist 4000\n"
                            "Sounds.Birds.MinTime 3\n"
                            "Sounds.Birds.MaxTime 9\n"
                            "Sounds.Birds.MinLoop 1\n"
                            "Sounds.Birds.MaxLoop 2\n"
                            "Sounds.Birds.NumSimultaneousSounds 2\n";

// The firework's values of one quality: rockets at once, spark counts.
std::string FireworkValues(const std::string& quality, int rockets, int sparks)
{
    std::string text;
    const auto add = [&text, &quality](const std::string& key, float value) {
        text += quality + key + " " + std::to_string(value) + "\n";
    };
    add(".Settings.AreaSize.x", 2400);
    add(".Settings.AreaSize.y", 600);
    add(".Settings.AreaSize.z", 600);
    add(".Settings.MaxRocketsAtOnce", static_cast<float>(rockets));
    add(".Settings.MinRocketsToFire", 1);
    add(".Settings.MaxRocketsToFire", static_cast<float>(rockets));
    add(".Settings.FireworkDelayMin", 0.5f);
    add(".Settings.FireworkDelayMax", 2);
    add(".Settings.RocketDelayMin", 0.4f);
    add(".Settings.RocketDelayMax", 1.2f);
    add(".Settings.RocketSpeedStart", 1600);
    add(".Settings.RocketSpeedEnd", 500);
    add(".Settings.NumRocketSmokeParticles", 120);
    add(".Trail.Particles.ParticleLifeTimeFrom", 1);
    add(".Trail.Particles.ParticleLifeTimeTo", 2);
    add(".Trail.Particles.ParticleStartTransparenceTime", 0.1f);
    add(".Trail.Particles.ParticleEndTransparenceTime", 0.8f);
    add(".Trail.Particles.ParticleMaxTransparence", 0.6f);
    add(".Trail.Particles.AirDragCoefficient", 0.3f);
    add(".Trail.Particles.ParticleStartSizeFrom", 10);
    add(".Trail.Particles.ParticleStartSizeTo", 20);
    add(".Trail.Particles.ParticleMoveSpeedFrom", 10);
    add(".Trail.Particles.ParticleMoveSpeedTo", 30);
    for (int kind = 1; kind <= 3; ++kind)
    {
        const std::string particles = ".Particles.Type" + std::to_string(kind);
        add(particles + ".ParticleLifeTimeFrom", 0.8f);
        add(particles + ".ParticleLifeTimeTo", 1.5f);
        add(particles + ".ParticleStartTransparenceTime", 0.05f);
        add(particles + ".ParticleEndTransparenceTime", 0.6f);
        add(particles + ".ParticleMaxTransparence", 1);
        add(particles + ".AirDragCoefficient", 0.002f);
        add(particles + ".ParticleStartSizeFrom", 12.0f + 4.0f * static_cast<float>(kind));
        add(particles + ".ParticleStartSizeTo", 24);
        add(particles + ".ParticleSizeSpeedFrom", -4);
        add(particles + ".ParticleSizeSpeedTo", 0);
        add(particles + ".ParticleMoveSpeedFrom", 10);
        add(particles + ".ParticleMoveSpeedTo", 40);
        add(particles + ".GravitationFractor", 20);
        const std::string burst = ".Explosions.Type" + std::to_string(kind);
        add(burst + ".TimeLengthMin", 0.6f);
        add(burst + ".TimeLengthMax", 1.0f);
        add(burst + ".SpeedMin", 500.0f + 150.0f * static_cast<float>(kind));
        add(burst + ".SpeedMax", 800.0f + 150.0f * static_cast<float>(kind));
        add(burst + ".Deceleration", 600);
        add(burst + ".GravityAcceleration", 150);
        add(burst + ".MinNumFragments", 20.0f + 10.0f * static_cast<float>(kind));
        add(burst + ".MaxNumFragments", 30.0f + 10.0f * static_cast<float>(kind));
        add(burst + ".MinNumParticlesForFragment", static_cast<float>(sparks));
        add(burst + ".MaxNumParticlesForFragment", static_cast<float>(sparks * 2));
    }
    return text;
}

// The village's sounds: festive music, the winter wind, sleigh bells rung in a
// peal, doors, keys and knocks, skis, rockets and their bursts (three kinds,
// each sparkling more), dogs and a bird.
bool WriteSounds(const std::string& folder)
{
    return KitSounds::Write(folder, {{"tallowick_v2.ogg", KitSound::MusicFestive, 8.0},
                                     {"wind.ogg", KitSound::Wind, 4.0},
                                     {"bells01.ogg", KitSound::BellPeal, 4.0},
                                     {"keys_dooropen.ogg", KitSound::Keys, 0.4},
                                     {"door_open_01.ogg", KitSound::DoorOpen, 0.6},
                                     {"door_close_01.ogg", KitSound::DoorClose, 0.6},
                                     {"knocking_01.ogg", KitSound::Knocking, 0.6},
                                     {"skis_1_01.ogg", KitSound::Skis, 0.5},
                                     {"skis_1_02.ogg", KitSound::Skis, 0.5},
                                     {"skis_1_03.ogg", KitSound::Skis, 0.5},
                                     {"firework_fly_2_1.ogg", KitSound::FireworkLaunch, 1.2},
                                     {"firework_13.ogg", KitSound::FireworkBurst, 1.5, 1},
                                     {"firework_14.ogg", KitSound::FireworkBurst, 1.5, 1},
                                     {"firework_10.ogg", KitSound::FireworkBurst, 1.5, 2},
                                     {"firework_8_01.ogg", KitSound::FireworkBurst, 1.5, 2},
                                     {"firework_2_01.ogg", KitSound::FireworkBurst, 1.5, 3},
                                     {"firework_11.ogg", KitSound::FireworkBurst, 1.5, 3},
                                     {"dogs_1.ogg", KitSound::Dog, 0.8},
                                     {"dogs_3.ogg", KitSound::Dog, 0.8},
                                     {"birds_01.ogg", KitSound::Bird, 0.8, 2}});
}
}

bool DrifthollowKit::Write(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder + "/Textures", error);
    return WriteScene(folder + "/drifthollow.SSS") && SnowKitPieces::WriteNightSky(folder + "/Skybox2048.SSS", "Night sky 01", "night.png", 30000.0f) &&
           WriteUnitScene(folder + "/units.SSS") && WriteText(folder + "/Units.lua", kUnitScript) &&
           SnowKitPieces::WriteWalkSurface(folder + "/Unit_walk01.bin", kField) && WriteText(folder + "/values.txt", std::string(kValues) + FireworkValues("FireWork.High", 5, 60) +
                                                         FireworkValues("FireWork.Medium", 4, 40) +
                                                         FireworkValues("FireWork.Low", 3, 25)) &&
           WriteSounds(folder) &&
           WriteText(folder + "/glow_objects.txt", "Redstar01\nHouse_window.*\nLamp_glass.*\n") &&
           WriteText(folder + "/refl_list.txt",
                     "House.*\nClock.*\nChristmasTree.*\nTree_Lamp.*\nDecoration.*\nLamp_post.*\nLamp_glass.*\nKiosk01\nBench01\nLighthouse.*\n") &&
           WriteText(folder + "/Shadowed_objects.txt", "Landscape01\nRink01\n") && WriteTextures(folder + "/Textures");
}
