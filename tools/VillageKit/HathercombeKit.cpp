#include "HathercombeKit.h"

#include "VillageFeatures.h"
#include "VillagePictures.h"

#include <DdsWriter.h>
#include <ImageFiles.h>
#include <KitFigures.h>
#include <KitText.h>
#include <KitVectors.h>
#include <QuadMesh.h>
#include <QuadPieces.h>
#include <RigFigure.h>
#include <SceneFileBuilder.h>
#include <ShapeMesh.h>
#include <SnowKitPieces.h>
#include <KitSounds.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{
using F = SceneFileBuilder;
using KitText::Numbered;
using KitText::WriteText;
using SnowKitPieces::Grain;
using SnowKitPieces::Picture;
using SnowKitPieces::Rgba;
using VillagePictures::Dds;
using VillagePictures::Plain;
using Vec = QuadMesh::Vec;

using KitVectors::kPi;
constexpr float kHathercombeKitFrameMs = 1000.0f / 30.0f;

using QuadPieces::BoxMesh;

// The panes reflect the sky: the loader's shiny template (diffuse, light map, bump, reflection).
std::vector<F::TextureMapSpec> Pane(const std::string& diffuse)
{
    return {{"Diffuse", {diffuse}}, {"Light", {"light.png"}}, {"Bump", {"bump.png"}}, {"EnvAlpha", {"sky.png"}}};
}

void HathercombeKitAddMaterials(F& builder)
{
    builder.AddMaterial("Grass 01", {{"Diffuse", {"grass.png"}}});
    builder.AddMaterial("Cobbles 01", {{"Diffuse", {"cobbles.png"}}});
    builder.AddMaterial("Sea 01", {{"Diffuse", {"sea.png"}}});
    builder.AddMaterial("Back 01", {{"Diffuse", {"hills.png"}}});
    builder.AddMaterial("Wall 01", {{"Diffuse", {"wall.png"}}});
    builder.AddMaterial("Wall 02", {{"Diffuse", {"wall_white.png"}}});
    builder.AddMaterial("Roof 01", {{"Diffuse", {"roof.png"}}});
    builder.AddMaterial("Stone 01", {{"Diffuse", {"stone.png"}}});
    builder.AddMaterial("Window 01", Pane("window.png"));
    builder.AddMaterial("Lamp_glass 01", {{"Diffuse", {"lamp.png"}}});
    builder.AddMaterial("Glass_glass 01", {{"DiffuseAlpha", {"glass.png"}}});
    builder.AddMaterial("Clock face 01", {{"Diffuse", {"clockface.png"}}});
    builder.AddMaterial("Clock hand 01", {{"Diffuse", {"iron.png"}}});
    builder.AddMaterial("Flag 01", {{"Diffuse", {"flag.png"}}});
    builder.AddMaterial("Post 01", {{"Diffuse", {"iron.png"}}});
    builder.AddMaterial("Door 01", {{"Diffuse", {"door.png"}}});
    builder.AddMaterial("Smoke 01", {{"DiffuseAlpha", {"smoke.png"}}});
    builder.AddMaterial("Smoke 02", {{"DiffuseAlpha", {"smoke.png"}}, {"Light", {"light.png"}}});
    builder.AddMaterial("Sun 01", {{"DiffuseAlpha", {"sun.png"}}});
    builder.AddMaterial("Sun glint 01", {{"DiffuseAlpha", {"glint.png"}}});
    builder.AddMaterial("Hull 01", {{"Diffuse", {"hull.png"}}});
    builder.AddMaterial("Sail 01", {{"Diffuse", {"sail.png"}}});
    builder.AddMaterial("Pond bed 01", {{"Diffuse", {"bed.png"}}});
    builder.AddMaterial("Water 01", {{"Diffuse", {"sea.png"}}});
    builder.AddMaterial("Rock 01", {{"Diffuse", {"stone.png"}}});
    builder.AddMaterial("Dinghy 01", {{"Diffuse", {"dinghy.png"}}});
    builder.AddMaterial("Straw 01", {{"Diffuse", {"straw.png"}}});
    builder.AddMaterial("Crate 01", {{"Diffuse", {"crate.png"}}});
    builder.AddMaterial("Leaves 01", {{"Diffuse", {"leaves.png"}}});
    builder.AddMaterial("Bark 01", {{"Diffuse", {"bark.png"}}});
}

// The ground around the pond (a hole where the water lies), the quay and the sea behind the village.
void HathercombeKitAddGround(F& builder)
{
    using namespace HathercombeKit;
    const float left = kPondX - kPondHalfX;
    const float right = kPondX + kPondHalfX;
    const float near = kPondY - kPondHalfY;
    const float far = kPondY + kPondHalfY;
    QuadMesh ground;
    // Every piece faces up.
    ground.AddQuad({0, (near - 6000.0f) * 0.5f, 0}, {6000, 0, 0}, {0, (near + 6000.0f) * 0.5f, 0});
    ground.AddQuad({0, (far + 1800.0f) * 0.5f, 0}, {6000, 0, 0}, {0, (1800.0f - far) * 0.5f, 0});
    ground.AddQuad({(left - 6000.0f) * 0.5f, kPondY, 0}, {(left + 6000.0f) * 0.5f, 0, 0}, {0, kPondHalfY, 0});
    ground.AddQuad({(right + 6000.0f) * 0.5f, kPondY, 0}, {(6000.0f - right) * 0.5f, 0, 0}, {0, kPondHalfY, 0});
    ground.AddTo(builder, "Landscape01", "Grass 01");
    QuadMesh street;
    street.AddQuad({0, 300, 1}, {4000, 0, 0}, {0, 220, 0});
    street.AddTo(builder, "Street01", "Cobbles 01");
    QuadMesh quay = BoxMesh({0, 1900, -40}, {6000, 100, 40});
    quay.AddTo(builder, "Quay01", "Stone 01");
    QuadMesh sea;
    sea.AddQuad({0, 12000, -30}, {30000, 0, 0}, {0, 10000, 0});
    sea.AddTo(builder, "Sea01", "Sea 01");
    // The hills far over the bay, an upright card.
    QuadMesh hills;
    hills.AddQuad({0, 14000, 1300}, {24000, 0, 0}, {0, 0, 1400});
    hills.AddTo(builder, "Back01", "Back 01");
    // A rock another detail level showed: the scene hides it and what hangs on it.
    builder.AddNode("Landscape03", "", F::Translation(-2600, -2000, 0));
    BoxMesh({0, 0, 60}, {120, 90, 60}).AddTo(builder, "Landscape03_rock", "Rock 01", F::Identity(), "Landscape03");
}

// The pond: its water, the sea's hidden twin, the bed and walls seen through
// the water, a red dinghy sunk on its bed, a straw bale on the far bank, the
// sun's highlight and what darkens it.
void AddPond(F& builder)
{
    using namespace HathercombeKit;
    QuadMesh water;
    water.AddQuad({0, 0, 0}, {kPondHalfX, 0, 0}, {0, kPondHalfY, 0});
    water.AddTo(builder, "Water01", "Water 01", F::Translation(kPondX, kPondY, -8));
    QuadMesh twin;
    twin.AddQuad({0, 0, 0}, {kPondHalfX, 0, 0}, {0, kPondHalfY, 0});
    twin.AddTo(builder, "Water02", "Water 01", F::Translation(kPondX, kPondY, -7));
    QuadMesh bottom;
    bottom.AddQuad({0, 0, 0}, {kPondHalfX, 0, 0}, {0, kPondHalfY, 0});
    bottom.AddTo(builder, "Bottom01", "Pond bed 01", F::Translation(kPondX, kPondY, -kPondDepth + 2));
    QuadMesh bed;
    bed.AddQuad({0, 0, 0}, {kPondHalfX, 0, 0}, {0, kPondHalfY, 0});
    // The walls face into the pond.
    bed.AddQuad({0, -kPondHalfY, kPondDepth * 0.5f}, {-kPondHalfX, 0, 0}, {0, 0, kPondDepth * 0.5f});
    bed.AddQuad({0, kPondHalfY, kPondDepth * 0.5f}, {kPondHalfX, 0, 0}, {0, 0, kPondDepth * 0.5f});
    bed.AddQuad({-kPondHalfX, 0, kPondDepth * 0.5f}, {0, kPondHalfY, 0}, {0, 0, kPondDepth * 0.5f});
    bed.AddQuad({kPondHalfX, 0, kPondDepth * 0.5f}, {0, -kPondHalfY, 0}, {0, 0, kPondDepth * 0.5f});
    bed.AddTo(builder, "Underwater_bed01", "Pond bed 01", F::Translation(kPondX, kPondY, -kPondDepth));
    QuadMesh dinghy = BoxMesh({0, 0, 0}, {110, 45, 20});
    dinghy.AddBox({0, 0, 22}, {8, 42, 3});
    dinghy.AddTo(builder, "Underwater_dinghy01", "Dinghy 01", F::Translation(kPondX - 200, kPondY, -86));
    BoxMesh({0, 0, 0}, {120, 70, 60}).AddTo(builder, "Bank_bale01", "Straw 01",
                                        F::Translation(kPondX + 250, kPondY + kPondHalfY + 150, 60));
    // A fish crate fallen from the bank: the list of what stands above the
    // water still names it, and the mirror leaves it out.
    BoxMesh({0, 0, 0}, {60, 45, 30}).AddTo(builder, "Sunken_crate01", "Crate 01",
                                       F::Translation(kPondX + 250, kPondY - 150, -60));
    // The projection shadows' copy of a lamp and a helper named only by the
    // suffix: the first makes no highlight dark, the second does. Both are
    // helpers of the passes, hidden from the camera (HiddenObjects.txt).
    BoxMesh({0, 0, 0}, {20, 20, 60}).AddTo(builder, "Lamp_shadow", "Post 01",
                                       F::Translation(kPondX - 500, kPondY + kPondHalfY + 100, 60));
    BoxMesh({0, 0, 0}, {20, 20, 60}).AddTo(builder, "_shadow", "Post 01",
                                       F::Translation(kPondX + 500, kPondY + kPondHalfY + 100, 60));
}

// A house of the village: walls, a gable roof of two slopes, a chimney and
// two panes on its front (-y); the roof's ridge runs along x.
void AddHouse(F& builder, const std::string& name, float x, float y, float width, float depth, float height,
              const std::string& wall)
{
    BoxMesh({0, 0, height * 0.5f}, {width * 0.5f, depth * 0.5f, height * 0.5f}).AddTo(builder, name, wall,
                                                                                F::Translation(x, y, 0));
    const float rise = depth * 0.45f;
    QuadMesh roof;
    for (float side : {-1.0f, 1.0f})
    {
        // From the eave (y = side x depth / 2) up to the ridge (y = 0), facing out and up.
        const Vec up{0, -side * depth * 0.25f, rise * 0.5f};
        const Vec right{-side * (width * 0.5f + 30.0f), 0, 0};
        roof.AddQuad({0, side * depth * 0.25f, height + rise * 0.5f}, right, up);
    }
    // The gable ends under the slopes.
    ShapeMesh gables;
    for (float side : {-1.0f, 1.0f})
    {
        const Vec out{side, 0, 0};
        const float gx = side * width * 0.5f;
        gables.AddTriangle(gables.AddVertex({gx, -depth * 0.5f, height}, out, 0, 1),
                           gables.AddVertex({gx, depth * 0.5f, height}, out, 1, 1),
                           gables.AddVertex({gx, 0, height + rise}, out, 0.5f, 0), out);
    }
    roof.AddTo(builder, name + "_roof", "Roof 01", F::Identity(), name);
    gables.AddTo(builder, name + "_gables", wall, F::Identity(), name);
    BoxMesh({0, 0, 0}, {25, 25, 70}).AddTo(builder, name + "_chimney", "Stone 01",
                                       F::Translation(width * 0.3f, depth * 0.15f, height + rise * 0.7f), name);
    for (float side : {-0.25f, 0.25f})
    {
        QuadMesh pane;
        pane.AddQuad({0, 0, 0}, {45, 0, 0}, {0, 0, 55});
        pane.AddTo(builder, name + (side < 0 ? "_window01" : "_window02"), "Window 01",
                   F::Translation(side * width, -depth * 0.5f - 2.0f, height * 0.55f), name);
    }
}

// Chimney smoke over a house's chimney: an upright card facing the viewer.
void AddSmoke(F& builder, const std::string& name, const std::string& material, float x, float y, float z)
{
    QuadMesh card;
    card.AddBillboardCard({0, 0, 150}, 70, 150);
    card.AddTo(builder, name, material, F::Translation(x, y, z));
}

// The church with its tower and a clock on two sides: hour and minute hands
// stand at 12 (along the face's local +y) and turn about the face's -z.
void AddChurch(F& builder)
{
    AddHouse(builder, "Church01", -1800, 900, 700, 500, 420, "Wall 02");
    BoxMesh({0, 0, 0}, {150, 150, 450}).AddTo(builder, "Church_tower01", "Wall 02", F::Translation(-2350, 700, 450));
    const struct
    {
        float x;
        float y;
        float turn;
        const char* minute;
    } faces[] = {{-2350, 548, 0.0f, "Clock_Arrow_min01"}, {-2198, 700, kPi * 0.5f, "Clock_Arrow_min2x"}};
    for (int i = 0; i < 2; ++i)
    {
        const auto& face = faces[i];
        const float c = std::cos(face.turn);
        const float s = std::sin(face.turn);
        // The face's local z points out of the tower, its y up.
        const F::Matrix pose = {c, s, 0, 0, 0, 0, 1, 0, s, -c, 0, 0, face.x, face.y, 720, 1};
        QuadMesh dial;
        dial.AddQuad({0, 0, 0}, {100, 0, 0}, {0, 100, 0});
        dial.AddTo(builder, Numbered("Clock_face%02d", i + 1), "Clock face 01", pose);
        builder.AddNode(Numbered("Clock_hours%02d", i + 1), "", pose);
        BoxMesh({0, 35, 6}, {7, 35, 2}).AddTo(builder, Numbered("Clock_Arrow_hour%02d", i + 1), "Clock hand 01",
                                          F::Identity(), Numbered("Clock_hours%02d", i + 1));
        builder.AddNode(Numbered("Clock_minutes%02d", i + 1), "", pose);
        BoxMesh({0, 50, 10}, {4, 50, 2}).AddTo(builder, face.minute, "Clock hand 01", F::Identity(),
                                           Numbered("Clock_minutes%02d", i + 1));
    }
}

// The lighthouse on the pier end with its lamp room of lamp glass.
void AddLighthouse(F& builder)
{
    BoxMesh({0, 0, 0}, {110, 110, 700}).AddTo(builder, "Lighthouse01", "Wall 02", F::Translation(2600, 2300, 700));
    BoxMesh({0, 0, 0}, {80, 80, 60}).AddTo(builder, "Lighthouse_lamp01", "Lamp_glass 01", F::Translation(0, 0, 760),
                                       "Lighthouse01");
    BoxMesh({0, 0, 0}, {95, 95, 20}).AddTo(builder, "Lighthouse_cap01", "Roof 01", F::Translation(0, 0, 840),
                                       "Lighthouse01");
}

// The post office's door, hinged at its left edge: open from frame 1, shut by frame 11.
void AddDoor(F& builder, const std::string& house, float frontY)
{
    const auto turned = [](float angle, float x, float y) {
        F::Matrix m = F::Translation(x, y, 0);
        m[0] = std::cos(angle);
        m[1] = std::sin(angle);
        m[4] = -std::sin(angle);
        m[5] = std::cos(angle);
        return m;
    };
    const float hingeX = -50.0f;
    const float hingeY = frontY - 6.0f;
    ScenePack::GeomObject& door = BoxMesh({50, -4, 110}, {50, 4, 110}).AddTo(builder, "Door01", "Door 01",
                                                                         turned(0.0f, hingeX, hingeY), house);
    const struct
    {
        int frame;
        float angle;
    } keys[] = {{0, 0.0f}, {1, 0.0f}, {5, -1.3f}, {8, -1.3f}, {11, 0.0f}, {30, 0.0f}};
    for (const auto& key : keys)
        F::AddFrame(*door.mutable_object(), static_cast<int>(static_cast<float>(key.frame) * kHathercombeKitFrameMs),
                    turned(key.angle, hingeX, hingeY));
    door.mutable_object()->set_animtimestart(0);
    door.mutable_object()->set_animtimeend(static_cast<uint32_t>(30.0f * kHathercombeKitFrameMs));
}

// A yacht: hull, mast and a sail, on the water of the bay.
void HathercombeKitAddYacht(F& builder, const std::string& name, float x, float y)
{
    BoxMesh({0, 0, 0}, {220, 60, 35}).AddTo(builder, name, "Hull 01", F::Translation(x, y, -10));
    BoxMesh({0, 0, 0}, {4, 4, 220}).AddTo(builder, name + "_mast", "Post 01", F::Translation(0, 0, 250), name);
    ShapeMesh sail;
    for (float side : {-1.0f, 1.0f})
    {
        const Vec out{0, side, 0};
        sail.AddTriangle(sail.AddVertex({0, 3 * side, 40}, out, 0, 1), sail.AddVertex({180, 3 * side, 40}, out, 1, 1),
                         sail.AddVertex({0, 3 * side, 440}, out, 0, 0), out);
    }
    sail.AddTo(builder, name + "_sail", "Sail 01", F::Translation(8, 0, 0), name);
}

void HathercombeKitAddTree(F& builder, int number, float x, float y)
{
    BoxMesh({0, 0, 0}, {14, 14, 120}).AddTo(builder, Numbered("Tree_trunk%02d", number), "Bark 01",
                                        F::Translation(x, y, 120));
    QuadMesh crown;
    crown.AddSphere(130.0f, 5, 8);
    crown.AddTo(builder, Numbered("Tree_crown%02d", number), "Leaves 01", F::Translation(x, y, 330));
}

void AddCameras(F& builder)
{
    const F::Matrix lens = F::Perspective(0.75f, 16.0f / 9.0f, 50.0f, 60000.0f);
    builder.AddCamera("Camera1_20", "", F::LookingAt({-300, -3600, 650}, {0, 1200, 300}), lens);
    ScenePack::Camera& flight =
        builder.AddCamera("Camera2_15", "", F::LookingAt({-2400, -3200, 800}, {0, 700, 250}), lens);
    F::AddFrame(*flight.mutable_object(), 15000, F::LookingAt({2400, -3200, 800}, {0, 700, 250}));
    flight.mutable_object()->set_animtimestart(0);
    flight.mutable_object()->set_animtimeend(15000);
    builder.AddCamera("Camera3_12", "", F::LookingAt({1800, -2600, 500}, {0, -900, 0}), lens);
}

bool HathercombeKitWriteScene(const std::string& path, const std::function<void(F&)>& extras)
{
    F builder;
    HathercombeKitAddMaterials(builder);
    HathercombeKitAddGround(builder);
    AddPond(builder);
    AddChurch(builder);
    AddHouse(builder, "Bank01", -600, 900, 600, 450, 380, "Wall 01");
    AddHouse(builder, "Postoffice01", 500, 900, 600, 450, 360, "Wall 02");
    AddHouse(builder, "School01", 1700, 950, 800, 500, 400, "Wall 01");
    AddHouse(builder, "House01", -3100, 600, 500, 450, 340, "Wall 01");
    AddHouse(builder, "House02", 2900, 600, 500, 450, 340, "Wall 02");
    AddDoor(builder, "Postoffice01", -225.0f);
    AddSmoke(builder, "bb_Smoke", "Smoke 01", -420, 970, 560);
    AddSmoke(builder, "bb_Smoke01_02", "Smoke 02", 2180, 1020, 580);
    AddLighthouse(builder);
    SnowKitPieces::AddWavingFlag(builder, 1200, 1750, 0.25f);
    // The shop window of the post office.
    QuadMesh display;
    display.AddQuad({0, 0, 0}, {90, 0, 0}, {0, 0, 70});
    display.AddTo(builder, "Glass_glass01", "Glass_glass 01", F::Translation(650, 672, 140));
    for (int i = 1; i <= 4; ++i)
        HathercombeKitAddTree(builder, i, -1400.0f + 900.0f * static_cast<float>(i - 1),
                              -200.0f - 150.0f * static_cast<float>(i % 2));
    HathercombeKitAddYacht(builder, "Yacht01", -1200, 4200);
    HathercombeKitAddYacht(builder, "Yacht02", 1500, 6000);
    // The low sun over the bay, its second glow and its glint on the sea.
    QuadMesh sun;
    sun.AddBillboardCard({0, 0, 0}, 900, 900);
    sun.AddTo(builder, "bb_Sun01", "Sun 01", F::Translation(-3000, 19000, 5200));
    QuadMesh halo;
    halo.AddBillboardCard({0, 0, 0}, 2200, 2200);
    halo.AddTo(builder, "bb_Sun02", "Sun 01", F::Translation(-3000, 19100, 5200));
    QuadMesh glint;
    glint.AddQuad({0, 0, 0}, {500, 0, 0}, {0, 3000, 0});
    glint.AddTo(builder, "Specularsun01", "Sun glint 01", F::Translation(-2000, 9000, -25));
    builder.AddNode("Dummy_seashore01", "", F::Translation(0, 2000, 0));
    BoxMesh({0, 0, 0}, {10, 10, 10}).AddTo(builder, "Hidden_helper01", "Rock 01", F::Translation(0, -2000, 300));
    AddCameras(builder);
    ScenePack::Light& sunLight = builder.AddLight("Omni01", "", ScenePack::Light::POINT,
                                                  F::Translation(-3000, 12000, 9000));
    sunLight.mutable_diffuse()->set_r(1.0f);
    sunLight.mutable_diffuse()->set_g(0.93f);
    sunLight.mutable_diffuse()->set_b(0.8f);
    sunLight.set_range(60000.0f);
    sunLight.set_attenconst(1.0f);
    VillageFeatures::AddToScene(builder);
    if (extras)
        extras(builder);
    return builder.Write(path);
}

// The ground the people, swans and ducks walk (hidden by the scene): the
// street, the green and the pond.
constexpr SnowKitPieces::WalkGrid kHathercombeKitField{-3000.0f, -1600.0f, 200.0f, 30, 10};

// The first villager's right hand: it lifts the keys to a door at frame 81
// and knocks at frame 152 before it falls back.
const std::vector<SnowKitPieces::HandKey> kHandKeys = {{0, 0, 85},    {70, 0, 85},     {81, -25, 135},
                                                        {100, -25, 135}, {148, -30, 150}, {152, -34, 150},
                                                        {156, -30, 150}, {170, 0, 85},    {200, 0, 85}};

bool WriteUnitScene(const std::string& path, const std::function<void(F&)>& extras)
{
    F builder;
    builder.AddMaterial("Walker 01", {{"Diffuse", {"coat_blue.png"}}});
    builder.AddMaterial("Walker 02", {{"Diffuse", {"coat_red.png"}}});
    builder.AddMaterial("Hat 01", {{"Diffuse", {"coat_red.png"}}});
    builder.AddMaterial("Cart 01", {{"Diffuse", {"door.png"}}});
    builder.AddMaterial("Walk field 01", {{"Diffuse", {"grass.png"}}});
    SnowKitPieces::WalkField(kHathercombeKitField).AddTo(builder, "Unit_walk01", "Walk field 01");
    KitFigures::AddWalker(builder, 1, -2500, 300, "Walker 01", false);
    KitFigures::AddWalker(builder, 2, 2400, 250, "Walker 02", false);
    SnowKitPieces::AddDoorHand(builder, kHandKeys, 200);
    BoxMesh({0, 0, 0}, {15, 15, 10})
        .AddTo(builder, "Unit_hat01_mat01", "Hat 01", F::Translation(0, 0, 206), "Unit01_Dummy");
    // A hand cart pushed along the green: a unit without a skeleton.
    builder.AddNode("Unit_cart01_Dummy", "", F::Translation(-1500, -1500, 0));
    BoxMesh({0, 0, 40}, {60, 35, 25}).AddTo(builder, "Unit_cart01", "Cart 01", F::Identity(), "Unit_cart01_Dummy");
    if (extras)
        extras(builder);
    return builder.Write(path);
}

// A water bird: a body, a neck and a head on a root bone that rocks the body
// over frames 0..24; swans are the larger.
void HathercombeKitAddWaterBird(F& builder, const std::string& name, float x, float y, float size)
{
    const std::string dummy = name + "_Dummy";
    builder.AddNode(dummy, "", F::Translation(x, y, 0));
    RigFigure figure(builder);
    const std::string root = name + "_Bip01";
    figure.Bone(root, dummy, F::Translation(0, 0, 0));
    for (int frame : {0, 12, 24})
        figure.Key(root, frame, F::Translation(0, 0, frame == 12 ? 2.0f * size : 0.0f));
    figure.Part(BoxMesh({0, 0, 12 * size}, {14 * size, 24 * size, 9 * size}), 0);
    figure.Part(BoxMesh({0, -20 * size, 30 * size}, {3 * size, 3 * size, 16 * size}), 0);
    figure.Part(BoxMesh({0, -23 * size, 47 * size}, {4 * size, 7 * size, 4 * size}), 0);
    figure.Mesh(name, dummy, "Swan&duck 01");
}

bool WriteBirdScene(const std::string& path)
{
    F builder;
    builder.AddMaterial("Swan&duck 01", {{"Diffuse", {"feathers.png"}}});
    using namespace HathercombeKit;
    HathercombeKitAddWaterBird(builder, "Swan01", kPondX - 300, kPondY, 3.0f);
    HathercombeKitAddWaterBird(builder, "Duck01", kPondX + 300, kPondY - 100, 1.5f);
    return builder.Write(path);
}

const std::string kHathercombeKitUnitScript =
    R"(-- The village's people, its hand cart, a swan and a duck: each goes to and fro along its way.
Ways = {
    {unit = "Walker01", dummy = "Unit01_Dummy", mesh = "Unit01", bone = "Unit01_Bip01",
     from = Vector(-2500, 300, 0), to = Vector(2500, 300, 0)},
    {unit = "Walker02", dummy = "Unit02_Dummy", mesh = "Unit02", bone = "Unit02_Bip01",
     from = Vector(2400, 250, 0), to = Vector(-2400, 350, 0)},
    {unit = "Swan01", dummy = "Swan01_Dummy", mesh = "Swan01", bone = "Swan01_Bip01",
     from = Vector(-500, -1100, 0), to = Vector(500, -900, 0)},
    {unit = "Duck01", dummy = "Duck01_Dummy", mesh = "Duck01", bone = "Duck01_Bip01",
     from = Vector(400, -1200, 0), to = Vector(-400, -850, 0)},
    {unit = "Cart01", dummy = "Unit_cart01_Dummy", mesh = "Unit_cart01",
     from = Vector(-1500, -1500, 0), to = Vector(1500, -1500, 0)},
}

)" + std::string(HathercombeKit::kAddWaysUnits) +
    SnowKitPieces::kPlayDoorAndHand;

const std::string kHathercombeKitValues = "Ambient.r 0.55\n"
                            "Ambient.g 0.55\n"
                            "Ambient.b 0.6\n"
                            "Light.Range 60000\n"
                            "Light.AttenConst 1\n"
                            "CameraSelector.InitialCameraGroup 1\n"
                            "Pond.RefractionTexture.Width 256\n"
                            "Pond.RefractionTexture.Height 256\n"
                            "Pond.ReflectionTexture.Width 256\n"
                            "Pond.ReflectionTexture.Height 256\n"
                            "Pond.DepthTexture.Width 128\n"
                            "Pond.DepthTexture.Height 128\n"
                            "Pond.UsePlanarReflectionTexture 1\n"
                            "Pond.UseDepthTexture 1\n"
                            "Pond.UseEnvironmentTexture 0\n"
                            "Pond.UseSimpleDiffuseWater 0\n"
                            "Pond.ClipPlaneShift 2\n"
                            "Pond.All.ProjectionScale.x 1\n"
                            "Pond.All.ProjectionScale.y 1\n"
                            "Pond.All.ProjectionScale.z 1\n"
                            "Pond.ReflectionTexture.Smooth.Size 0\n"
                            // A blur below five takes one sample: it would only copy the
                            // mirror, twice a frame.
                            "Pond.ReflectionTexture.Smooth.TotalBlur 0\n"
                            "Pond.Bump.TexCoord.Tile 2\n"
                            "Pond.Reflection.Intensity 0.05\n"
                            "Pond.Reflection.FresnelPow 2\n"
                            "Pond.Reflection.Color.R 0.85\n"
                            "Pond.Reflection.Color.G 0.92\n"
                            "Pond.Reflection.Color.B 1\n"
                            "Pond.Reflection.Color.A 1\n"
                            "Pond.Refraction.Intensity 0.03\n"
                            "Pond.Refraction.DepthFactor 0.004\n"
                            "Pond.Refraction.FogColor.R 0.15\n"
                            "Pond.Refraction.FogColor.G 0.3\n"
                            "Pond.Refraction.FogColor.B 0.3\n"
                            "Pond.Refraction.FogColor.A 1\n"
                            "Pond.Refraction.ShadeColor.R 0.7\n"
                            "Pond.Refraction.ShadeColor.G 0.85\n"
                            "Pond.Refraction.ShadeColor.B 0.85\n"
                            "Pond.Refraction.Attenuation 0.5\n"
                            "Pond.Specular.Power 40\n"
                            "Pond.Specular.Level 1\n"
                            "Pond.ProjectionScale.X 1\n"
                            "Pond.ProjectionScale.Y 1\n"
                            "Pond.ProjectionScale.Z 1\n"
                            "Pond.ProjectionScale.W 1\n"
                            "Fog.WaterDensity 0\n"
                            "Fog.ColorR 0.7\n"
                            "Fog.ColorG 0.8\n"
                            "Fog.ColorB 0.9\n"
                            "Yacht.Noise.Rotation.Strength.x 0.03\n"
                            "Yacht.Noise.Rotation.Strength.y 0.05\n"
                            "Yacht.Noise.Rotation.Strength.z 0\n"
                            "Yacht.Noise.Rotation.Frequency.x 0.3\n"
                            "Yacht.Noise.Rotation.Frequency.y 0.25\n"
                            "Yacht.Noise.Rotation.Frequency.z 0\n"
                            "Yacht.Noise.Translation.Strength.x 20\n"
                            "Yacht.Noise.Translation.Strength.y 20\n"
                            "Yacht.Noise.Translation.Strength.z 6\n"
                            "Yacht.Noise.Translation.Frequency.x 0.1\n"
                            "Yacht.Noise.Translation.Frequency.y 0.1\n"
                            "Yacht.Noise.Translation.Frequency.z 0.4\n"
                            "SmokeTextured.Alpha 0.6\n"
                            "SmokeTextured.Noise.Scale 0.002\n"
                            "SmokeTextured.Noise.Frequency 0.3\n"
                            "SmokeTextured.Noise.Strength 30\n"
                            "SmokeTextured.Noise.NoiseMove_Speed 15\n"
                            "SmokeTextured.TextureAnim_Speed.1_1 0.07\n"
                            "SmokeTextured.TextureAnim_Speed.01_02 0.05\n"
                            "LensFlares.ShowTime 0.3\n"
                            "LensFlares.HideTime 0.3\n"
                            "LensFlares.HideAngleMin 20\n"
                            "LensFlares.HideAngleMax 40\n"
                            "Units.People.NumPeople_5 2\n"
                            "Sounds.WindMinDist 500\n"
                            "Sounds.WindMaxDist 8000\n"
                            "Sounds.ChurchMinDist 300\n"
                            "Sounds.ChurchMaxDist 5000\n"
                            "Sounds.BankMinDist 200\n"
                            "Sounds.BankMaxDist 3000\n"
                            "Sounds.PostMinDist 200\n"
                            "Sounds.PostMaxDist 3000\n"
                            "Sounds.SchoolMinDist 200\n"
                            "Sounds.SchoolMaxDist 3000\n"
                            "Sounds.SeashoreMinDist 500\n"
                            "Sounds.SeashoreMaxDist 9000\n"
                            "Sounds.FountainMinDist 100\n"
                            "Sounds.FountainMaxDist 2000\n"
                            "Sounds.KeysDoorOpenMinDist 100\n"
                            "Sounds.KeysDoorOpenMaxDist 2000\n"
                            "Sounds.DoorMinDist 100\n"
                            "Sounds.DoorMaxDist 2000\n"
                            "Sounds.KnockingMinDist 100\n"
                            "Sounds.KnockingMaxDist 2000\n";

bool WriteTextures(const std::string& folder)
{
    bool ok = true;
    const auto grain = [](float base, float u, float v, float amount) {
        return base + amount * (Grain(std::floor(u * 64.0f), std::floor(v * 64.0f)) - 0.5f);
    };
    ok = ok && Picture(folder + "/grass.png", 64, 64, [&](float u, float v) {
        return Rgba{grain(0.3f, u, v, 0.1f), grain(0.55f, u, v, 0.12f), grain(0.2f, u, v, 0.06f), 1};
    });
    ok = ok && Picture(folder + "/cobbles.png", 64, 64, [&](float u, float v) {
        const bool joint = std::fmod(u * 8.0f, 1.0f) < 0.1f || std::fmod(v * 8.0f, 1.0f) < 0.1f;
        const float g = joint ? 0.3f : grain(0.6f, u, v, 0.15f);
        return Rgba{g, g * 0.95f, g * 0.9f, 1};
    });
    ok = ok && Picture(folder + "/sea.png", 64, 64, [&](float u, float v) {
        return Rgba{0.1f, grain(0.35f, u, v, 0.08f), grain(0.55f, u, v, 0.1f), 1};
    });
    ok = ok && Picture(folder + "/hills.png", 128, 64, [](float u, float v) {
        const float ridge = 0.45f + 0.15f * std::sin(u * 9.0f) + 0.08f * std::sin(u * 23.0f + 1.0f);
        // The foot of the card lies under the sea: sky there too, so that the
        // card's top edge does not take on the hills' green.
        return v > ridge && v < 0.9f ? Rgba{0.35f, 0.5f, 0.35f, 1} : Rgba{0.62f, 0.78f, 0.97f, 1};
    });
    // One summer blue, so that the sky box's faces meet without a seam.
    ok = ok && Plain(folder + "/sky.png", {0.62f, 0.78f, 0.97f, 0.8f});
    ok = ok && Picture(folder + "/wall.png", 64, 64, [&](float u, float v) {
        const bool course = std::fmod(v * 10.0f, 1.0f) < 0.08f;
        return course ? Rgba{0.55f, 0.45f, 0.35f, 1} : Rgba{grain(0.78f, u, v, 0.1f), 0.62f, 0.45f, 1};
    });
    ok = ok && Plain(folder + "/wall_white.png", {0.92f, 0.9f, 0.85f, 1});
    ok = ok && Picture(folder + "/roof.png", 64, 64, [&](float u, float v) {
        const bool row = std::fmod(v * 12.0f, 1.0f) < 0.15f;
        return Rgba{row ? 0.35f : grain(0.6f, u, v, 0.1f), 0.2f, 0.15f, 1};
    });
    ok = ok && Picture(folder + "/stone.png", 64, 64, [&](float u, float v) {
        const float g = grain(0.55f, u, v, 0.2f);
        return Rgba{g, g, g * 0.95f, 1};
    });
    ok = ok && Picture(folder + "/window.png", 32, 32, [](float u, float v) {
        const bool bar = std::fabs(u - 0.5f) < 0.05f || std::fabs(v - 0.5f) < 0.05f || u < 0.08f || u > 0.92f ||
                         v < 0.08f || v > 0.92f;
        return bar ? Rgba{0.95f, 0.95f, 0.95f, 1} : Rgba{0.2f, 0.3f, 0.4f, 0.8f};
    });
    ok = ok && SnowKitPieces::WriteClockFace(folder + "/clockface.png");
    ok = ok && Picture(folder + "/flag.png", 32, 16, [](float u, float v) {
        const bool cross = std::fabs(u - 0.35f) < 0.08f || std::fabs(v - 0.5f) < 0.12f;
        return cross ? Rgba{0.95f, 0.95f, 0.95f, 1} : Rgba{0.1f, 0.25f, 0.65f, 1};
    });
    ok = ok && Picture(folder + "/smoke.png", 32, 64, [](float u, float v) {
        const float du = (u - 0.5f) * 2.0f;
        return Rgba{0.8f, 0.8f, 0.82f, std::max(0.0f, 1.0f - du * du) * (1.0f - v) * 0.7f};
    });
    ok = ok && Picture(folder + "/sun.png", 64, 64, [](float u, float v) {
        const float du = (u - 0.5f) * 2.0f;
        const float dv = (v - 0.5f) * 2.0f;
        const float glow = std::max(0.0f, 1.0f - std::sqrt(du * du + dv * dv));
        return Rgba{1.0f, 0.95f, 0.8f, glow * glow};
    });
    ok = ok && Picture(folder + "/glint.png", 32, 64, [](float u, float v) {
        const float du = (u - 0.5f) * 2.0f;
        return Rgba{1.0f, 0.95f, 0.8f, std::max(0.0f, 1.0f - du * du) * 0.6f * (1.0f - v)};
    });
    ok = ok && Picture(folder + "/leaves.png", 32, 32, [&](float u, float v) {
        return Rgba{0.15f, grain(0.42f, u, v, 0.2f), 0.12f, 1};
    });
    ok = ok && Plain(folder + "/bark.png", {0.35f, 0.25f, 0.15f, 1});
    ok = ok && Plain(folder + "/light.png", {1, 1, 1, 1});
    ok = ok && Plain(folder + "/bump.png", {0.5f, 0.5f, 1, 1});
    ok = ok && Plain(folder + "/iron.png", {0.12f, 0.12f, 0.14f, 1});
    ok = ok && Plain(folder + "/lamp.png", {1.0f, 0.85f, 0.45f, 1});
    ok = ok && Plain(folder + "/glass.png", {0.8f, 0.9f, 1.0f, 0.4f});
    ok = ok && Plain(folder + "/door.png", {0.45f, 0.2f, 0.1f, 1});
    ok = ok && Plain(folder + "/hull.png", {0.95f, 0.95f, 0.95f, 1});
    ok = ok && Plain(folder + "/sail.png", {0.98f, 0.96f, 0.9f, 1});
    ok = ok && Plain(folder + "/bed.png", {0.45f, 0.38f, 0.25f, 1});
    // Painted planks: dark seams between red boards.
    ok = ok && Picture(folder + "/dinghy.png", 32, 32, [&](float u, float v) {
        const bool seam = std::fmod(v * 5.0f, 1.0f) < 0.1f;
        return seam ? Rgba{0.35f, 0.06f, 0.05f, 1} : Rgba{grain(0.8f, u, v, 0.1f), 0.12f, 0.1f, 1};
    });
    ok = ok && Picture(folder + "/straw.png", 64, 64, [&](float u, float v) {
        const bool twine = std::fabs(u - 0.3f) < 0.02f || std::fabs(u - 0.7f) < 0.02f;
        const float g = grain(0.9f, u, v, 0.15f);
        return twine ? Rgba{0.4f, 0.3f, 0.15f, 1} : Rgba{g, g * 0.85f, g * 0.35f, 1};
    });
    ok = ok && Picture(folder + "/crate.png", 32, 32, [](float, float v) {
        const bool gap = std::fmod(v * 4.0f, 1.0f) < 0.12f;
        return gap ? Rgba{0.05f, 0.08f, 0.3f, 1} : Rgba{0.12f, 0.25f, 0.8f, 1};
    });
    ok = ok && Plain(folder + "/feathers.png", {0.97f, 0.97f, 0.95f, 1});
    ok = ok && Plain(folder + "/coat_red.png", {0.75f, 0.12f, 0.1f, 1});
    ok = ok && Plain(folder + "/coat_blue.png", {0.15f, 0.25f, 0.7f, 1});
    ok = ok && Picture(folder + "/village.png", 64, 64, [](float u, float v) { return Rgba{u, v, 0.5f, 1}; });
    return ok;
}

// The pond's bump map and the village's environment picture.
bool WriteWaterPictures(const std::string& folder)
{
    return Dds(folder + "/bump.dds", 64,
               [](float u, float v) {
                   // Gentle ripples running across the picture at two slants.
                   const float nx = 0.06f * std::sin(2.0f * kPi * (3.0f * u + 2.0f * v));
                   const float ny = 0.06f * std::sin(2.0f * kPi * (2.0f * u - 3.0f * v) + 1.0f);
                   return Rgba{0.5f + nx, 0.5f + ny, 1.0f, 1.0f};
               }) &&
           Dds(folder + "/Environment.dds", 32, [](float, float v) {
               return Rgba{0.55f + 0.3f * v, 0.7f + 0.2f * v, 0.95f, 1.0f};
           });
}

// The nine flare sprites: rings and discs of the sun's colour, in PNG bytes
// under the names the scene asks for.
bool WriteFlares(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder + "/Flares", error);
    bool ok = true;
    for (int i = 1; i <= 9; ++i)
    {
        const bool ring = i % 3 == 0;
        const float hue = static_cast<float>(i) / 9.0f;
        ok = ok && Picture(folder + "/" + Numbered("Flares/Flare%02d.jpg", i), 32, 32, [ring, hue](float u, float v) {
            const float du = (u - 0.5f) * 2.0f;
            const float dv = (v - 0.5f) * 2.0f;
            const float r = std::sqrt(du * du + dv * dv);
            const float alpha = ring ? std::max(0.0f, 1.0f - std::fabs(r - 0.8f) * 6.0f) : std::max(0.0f, 1.0f - r);
            // The sprites are added to the picture: their colour fades with their alpha.
            const float glow = alpha * 0.6f;
            return Rgba{glow, (0.7f + 0.3f * hue) * glow, (0.4f + 0.5f * hue) * glow, glow};
        });
    }
    return ok;
}

bool HathercombeKitWriteSounds(const std::string& folder)
{
    // The bank, the post office and the school murmur with the people inside.
    return KitSounds::Write(folder, {{"music01.ogg", KitSound::MusicCalm, 8.0},
                                     {"wind.ogg", KitSound::Wind, 4.0},
                                     {"church01.ogg", KitSound::BellPeal, 4.0},
                                     {"bank01.ogg", KitSound::Crowd, 3.0},
                                     {"post01.ogg", KitSound::Crowd, 3.0},
                                     {"school01.ogg", KitSound::Crowd, 3.0},
                                     {"seashore01.ogg", KitSound::Seashore, 4.0},
                                     {"fountain01.ogg", KitSound::Brook, 3.0},
                                     {"keys_dooropen.ogg", KitSound::Keys, 0.4},
                                     {"door_open_01.ogg", KitSound::DoorOpen, 0.6},
                                     {"door_close_01.ogg", KitSound::DoorClose, 0.6},
                                     {"knocking_01.ogg", KitSound::Knocking, 0.6}});
}
}

namespace HathercombeKit
{
const char* const kAddWaysUnits = R"(
function Proxy:Init() end
function Proxy:Render() end

function Manager:Init()
    for _, way in ipairs(Ways) do
        local unit = self:AddUnit(way.dummy, way.mesh, way.unit, "Walk")
        if unit then
            if way.bone then unit:AddSkeletalAnimation("Walk", way.bone, "", 0, 24) end
            unit:ForceSetPosition(way.from[1], way.from[2], way.from[3])
        end
    end
end
)";

const std::string& Values()
{
    static const std::string values = [] {
        std::string text = kHathercombeKitValues;
        // Nine sprites along the line through the screen's centre, the larger the farther.
        for (int i = 1; i <= 9; ++i)
        {
            const std::string flare = Numbered("LensFlares.Flare%02d.", i);
            text += flare + "Size " + std::to_string(0.03f + 0.015f * static_cast<float>(i)) + "\n";
            text += flare + "Position " + std::to_string(0.1f * static_cast<float>(i)) + "\n";
            text += flare + "Alpha " + std::to_string(i % 3 == 0 ? 0.35f : 0.5f) + "\n";
        }
        return text + VillageFeatures::Values();
    }();
    return values;
}

bool Write(const std::string& folder)
{
    return WriteVillage(folder, "hathercombe.SSS", Extras());
}

bool WriteVillage(const std::string& folder, const std::string& sceneFile, const Extras& extras)
{
    std::error_code error;
    std::filesystem::create_directories(folder + "/Textures", error);
    return HathercombeKitWriteScene(folder + "/" + sceneFile, extras.scene) &&
           WriteUnitScene(folder + "/units.SSS", extras.units) && WriteBirdScene(folder + "/Swans&ducks.SSS") &&
           SnowKitPieces::WriteNightSky(folder + "/Skybox2048.SSS", "Sky 01", "sky.png", 40000.0f) &&
           WriteText(folder + "/Units.lua",
                     kHathercombeKitUnitScript + extras.unitScript + SnowKitPieces::kToAndFroWalk) &&
           SnowKitPieces::WriteWalkSurface(folder + "/Unit_walk01.bin", kHathercombeKitField) &&
           WriteText(folder + "/values.txt", Values()) && VillageFeatures::WriteFiles(folder) &&
           WriteText(folder + "/HiddenObjects.txt", "Hidden_helper01\nNoSuchEntity01\nLamp_shadow\n_shadow\n") &&
           WriteText(folder + "/Underwater.txt", "Underwater_.*\n") &&
           WriteText(
               folder + "/Abovewater.txt",
               "Church.*\nBank01.*\nPostoffice01.*\nSchool01.*\nHouse0[12].*\nTree_.*\nBank_bale01\nSunken_crate01\n"
               "Lighthouse.*\n" +
                   extras.abovewater) &&
           WriteText(folder + "/SpecularObjects.txt", "bb_Sun0[12]\nSpecularsun01\n") &&
           WriteText(folder + "/SpecularOccluders.txt", "Lamp_shadow\n_shadow\nBank_bale01\n") &&
           WriteWaterPictures(folder) && WriteFlares(folder) && HathercombeKitWriteSounds(folder) &&
           WriteTextures(folder + "/Textures");
}
}
