#include "WraithmoorKit.h"

#include "HauntedFigures.h"

#include "TarnwickKit.h"
#include "WoodlandPieces.h"
#include "WoodlandPictures.h"

#include <ImageFiles.h>
#include <KitText.h>
#include <KitVectors.h>
#include <QuadMesh.h>
#include <RavenFigure.h>
#include <RigFigure.h>
#include <KitSounds.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

namespace
{
using F = SceneFileBuilder;
using KitText::Numbered;
using WoodlandPictures::Grain;
using WoodlandPictures::Painted;
using WoodlandPictures::Rgba;
using WraithmoorKit::Vec;
namespace Pieces = WoodlandPieces;
namespace Figures = HauntedFigures;
using Figures::Ball;
using Figures::Box;
using Figures::Turned;

using KitVectors::kPi;

void WraithmoorKitAddMaterials(F& builder)
{
    Pieces::AddMaterials(builder);
    builder.AddMaterial("Moor 01", {{"Diffuse", {"moor.png"}}});
    builder.AddMaterial("House 01", {{"Diffuse", {"house.png"}}});
    builder.AddMaterial("Roof 01", {{"Diffuse", {"roof.png"}}});
    builder.AddMaterial("Iron 01", {{"Diffuse", {"iron.png"}}});
    builder.AddMaterial("Stone 01", {{"Diffuse", {"stone.png"}}});
    builder.AddMaterial("Window glow 01", {{"Diffuse", {"window_glow.png"}}});
    builder.AddMaterial("Ghost plane 01", {{"DiffuseAlpha", {"ghost01.png"}}});
    builder.AddMaterial("Witch 01", {{"Diffuse", {"witch.png"}}});
    builder.AddMaterial("Imp 01", {{"Diffuse", {"imp.png"}}});
    builder.AddMaterial("Bone 01", {{"Diffuse", {"bone.png"}}});
    builder.AddMaterial("Spider 01", {{"Diffuse", {"spider.png"}}});
    // The small spiders draw with another template than the big ones: a material of their own.
    builder.AddMaterial("Spider baby 01", {{"Diffuse", {"spider.png"}}});
    builder.AddMaterial("Web 01", {{"DiffuseAlpha", {"web.png"}}});
    builder.AddMaterial("Raven 01", {{"Diffuse", {"raven.png"}}});
    builder.AddMaterial("Brew 01", {{"Diffuse", {"brew.png"}}});
    builder.AddMaterial("Autumn leaves 01", {{"Diffuse", {"autumn_leaves.png"}}});
}

// A flat card facing the walker (-y), its foot at the place.
QuadMesh Card(float width, float height)
{
    QuadMesh card;
    card.AddQuad({0, 0, height * 0.5f}, {width * 0.5f, 0, 0}, {0, 0, height * 0.5f});
    return card;
}

// The cauldron's steam dummy on its rim, the bubbling brew inside (facing
// up) and the open fire before it.
void AddCauldronPieces(F& builder, const Vec& cauldron)
{
    builder.AddNode("Dummy_cauldron01", "", F::Translation(cauldron[0], cauldron[1], 72));
    QuadMesh brew;
    brew.AddQuad({0, 0, 0}, {40, 0, 0}, {0, 40, 0});
    brew.AddTo(builder, "Liquid_cauldron01", "Brew 01", F::Translation(cauldron[0], cauldron[1], 71));
    Card(70, 60).AddTo(builder, "Emberlow_fire02", "Wraithmoor/TorchFlame",
                       F::Translation(cauldron[0], cauldron[1] - 50, 0));
}

// A torch on its post: the flame, its halo, and the iron bracket whose name
// makes it look like a halo without being one.
void AddTorch(F& builder, const Vec& at)
{
    Box({0, 0, 110}, {8, 8, 110}).AddTo(builder, "Torch01", "Bark 01", F::Translation(at[0], at[1], 0));
    Card(36, 70).AddTo(builder, "bb_Torch_flame01", "Wraithmoor/TorchFlame", F::Translation(at[0], at[1] - 10, 215));
    Card(180, 180).AddTo(builder, "bb2_Torch_halo01", "Wraithmoor/Halo", F::Translation(at[0], at[1] - 12, 160));
    Box({0, 0, 0}, {14, 6, 3}).AddTo(builder, "bb_Torch_halo01", "Iron 01", F::Translation(at[0], at[1] - 9, 210));
}

// The raven (one 255-frame animation: Croak 0-55, Peck 55-115, Spin
// 115-180, StretchWings 180-200, TakeOff 200-220, WingWave 220-255) on
// the first perch, facing along +x, and its four perches: three where the
// walker looks, one on the far house's roof ridge (in the open: an oak's
// crown would hide it).
void AddRaven(F& builder)
{
    const struct
    {
        int frame;
        float spread, lift, dip, turn;
    } keys[] = {{0, 0, 0, 0, 0},       {27, 0, 0, -0.4f, 0}, {55, 0, 0, 0, 0},      {85, 0, 0, 1, 0},
                {115, 0, 0, 0, 0},     {147, 0, 0, 0, 1},    {180, 0, 0, 0, 0},     {190, 1, 0.4f, 0, 0},
                {200, 0.3f, 0, 0, 0},  {210, 1, 1, 0, 0},    {220, 1, -1, 0, 0},    {229, 1, 1, 0, 0},
                {237, 1, -1, 0, 0},    {246, 1, 1, 0, 0},    {255, 1, -1, 0, 0}};
    const Vec perches[] = {{-150, -600, 122}, {300, -300, 62}, {640, 930, 335}, {-950, 1500, 335}};
    Box({0, 0, 60}, {10, 10, 60}).AddTo(builder, "RavenPost01", "Bark 01", F::Translation(-150, -600, 0));
    Box({0, 0, 30}, {40, 25, 30}).AddTo(builder, "RavenStone01", "Stone 01", F::Translation(300, -300, 0));
    for (int n = 0; n < 4; ++n)
        builder.AddNode(Numbered("Dummy_raven%02d", n + 1), "",
                        F::Translation(perches[n][0], perches[n][1], perches[n][2]));
    ScenePack::GeomObject& raven = builder.AddNode("Raven01", "", Turned(kPi * 0.5f, kPi * 0.5f, perches[0]));
    for (const auto& key : keys)
    {
        const QuadMesh pose = RavenFigure::Pose(key.spread, key.lift, key.dip, key.turn);
        builder.AddMesh(raven, key.frame == 0 ? "Raven 01" : "", QuadMesh::kVertexFormat, pose.vertices, pose.count,
                        pose.indices, RigFigure::Ms(key.frame));
    }
}

// Where the leaves fall: two emitters in the first oak's crown, and two
// leaves (the second numbered 12) of that one area.
void AddLeafFalls(F& builder)
{
    builder.AddNode("Leaffall_Oak1", "", F::Translation(-1400, 900, 700));
    builder.AddNode("Leaffall_Oak2", "", F::Translation(-700, 2200, 600));
    Pieces::AddLeaf(builder, "Leaf_Oak1", {-1400, 900, 700});
    Pieces::AddLeaf(builder, "Leaf_Oak12", {-700, 2200, 600});
}

// A house of walls and a pitched roof, its front (-y) wall at y - depth.
void AddHouse(F& builder, const std::string& name, float x, float y, float width, float depth, float height)
{
    QuadMesh walls = Box({0, 0, height * 0.5f}, {width, depth, height * 0.5f});
    walls.AddTo(builder, name, "House 01", F::Translation(x, y, 0));
    QuadMesh roof;
    for (float side : {-1.0f, 1.0f})
        roof.AddQuad({0, side * depth * 0.5f, height + depth * 0.35f}, {side * width * 1.05f, 0, 0},
                     {0, side * depth * 0.55f, -depth * 0.4f});
    roof.AddTo(builder, name + "_roof", "Roof 01", F::Translation(x, y, 0));
}

// A lit window on a house front facing -y: its own entity of the window glow.
void AddWindow(F& builder, const std::string& name, float x, float y, float z)
{
    QuadMesh pane;
    pane.AddQuad({0, 0, 0}, {40, 0, 0}, {0, 0, 50});
    pane.AddTo(builder, name, "Window glow 01", F::Translation(x, y - 2.0f, z));
}

// The physics parts: boxes and balls named by their roles, joints as bare nodes.
void AddChains(F& builder)
{
    const Vec top = WraithmoorKit::kChainTop;
    // The gallows: a post and an arm that swings slowly; the first chain hangs from the arm's end.
    Box({0, 0, 220}, {12, 12, 220}).AddTo(builder, "Gallows01", "Bark 01", F::Translation(top[0] - 220, top[1], 0));
    ScenePack::GeomObject& arm =
        Box({110, 0, 0}, {120, 8, 8}).AddTo(builder, "Gallows_arm01", "Bark 01", F::Translation(top[0] - 220, top[1], 420));
    for (int frame : {0, 60, 120, 180, 240})
        F::AddFrame(*arm.mutable_object(), RigFigure::Ms(frame),
                    Turned(frame % 120 == 60 ? 0.12f : (frame % 120 == 0 ? 0.0f : -0.12f), 0.0f, {top[0] - 220, top[1], 420}));
    Box({0, 0, 0}, {10, 10, 10}).AddTo(builder, "Chain_physic1_chain1_box", "Iron 01", F::Translation(220, 0, -40),
                                       "Gallows_arm01");
    builder.AddNode("Chain_physic1_chain2_joint_ball", "", F::Translation(top[0], top[1], top[2] - 12));
    Box({0, 0, 0}, {6, 6, 20}).AddTo(builder, "Chain_physic1_chain3_box_mass2.5", "Iron 01",
                                     F::Translation(top[0], top[1], top[2] - 34));
    builder.AddNode("Chain_physic1_chain4_joint_hinge", "", F::Translation(top[0], top[1], top[2] - 56));
    Ball({0, 0, 0}, 14).AddTo(builder, "Chain_physic1_chain5_sphere_mass9_hide", "Iron 01",
                              F::Translation(top[0], top[1], top[2] - 72));
    // A lantern hangs below it, so the hidden ball still has something to show.
    Box({0, 0, 0}, {12, 12, 16}).AddTo(builder, "Lantern01", "Window glow 01", F::Translation(top[0], top[1], top[2] - 104));

    // The post's chain starts with a joint: its first link hangs from the static world.
    const Vec post = {300.0f, 300.0f, 400.0f};
    Box({0, 0, 200}, {10, 10, 200}).AddTo(builder, "Post01", "Bark 01", F::Translation(post[0] + 60, post[1], 0));
    Box({-30, 0, 0}, {40, 6, 6}).AddTo(builder, "Post_arm01", "Bark 01", F::Translation(post[0] + 60, post[1], post[2] + 6));
    builder.AddNode("Chain_physic2_chain1_joint_ball", "", F::Translation(post[0], post[1], post[2]));
    Box({0, 0, 0}, {5, 5, 20}).AddTo(builder, "Chain_physic2_chain2_box", "Iron 01",
                                     F::Translation(post[0], post[1], post[2] - 22));
    builder.AddNode("Chain_physic2_chain3_joint_universal", "", F::Translation(post[0], post[1], post[2] - 44));
    Box({0, 0, 0}, {5, 5, 20}).AddTo(builder, "Chain_physic2_chain4_box_mass2", "Iron 01",
                                     F::Translation(post[0], post[1], post[2] - 66));
    // A part of a kind the simulation does not build, and a crate that takes no part.
    builder.AddNode("Chain_physic3_chain1_compose", "", F::Translation(post[0], post[1] + 200, 40));
    Box({0, 0, 30}, {30, 30, 30}).AddTo(builder, "Part_physic0_box", "Bark 01", F::Translation(-120, 80, 0));
}

// A witch (little: smaller) or an imp on its root bone "<name>_Bip01", its
// head on "<name>_Bip01 Head"; the body bows and the arms stir over 0..60.
void AddWitchOrImp(F& builder, const std::string& name, const Vec& at, bool imp, float s)
{
    const std::string dummy = name + "_dummy";
    builder.AddNode(dummy, "", F::Identity());
    RigFigure figure(builder);
    const std::string root = name + "_Bip01";
    const std::string head = root + " Head";
    figure.Bone(root, dummy, F::Translation(at[0], at[1], at[2]));
    figure.Bone(head, root, F::Translation(0, 0, 100 * s));
    for (int frame : {0, 30, 60})
        figure.Key(root, frame, Turned(0.0f, frame == 30 ? 0.12f : 0.0f, at));
    figure.Key(head, 0, F::Translation(0, 0, 100 * s));
    figure.Key(head, 60, F::Translation(0, 0, 100 * s));
    if (imp)
        Figures::ImpParts(figure, s, 0, 1);
    else
        Figures::WitchParts(figure, s, 0, 1);
    figure.Mesh(name, dummy, imp ? "Imp 01" : "Witch 01");
}

// A skeleton that lies in its grave through frames 0..80 and climbs out
// from 80 to its last frame (200), where it stands on the grave; the second
// has its head on "Unit_skeleton02_Head". The scene takes a bone's first key
// as the pose the skin is bound in, so the root rests where frame 0 has it:
// 240 deep.
void AddSkeleton(F& builder, const std::string& name, const Vec& at, bool head)
{
    RigFigure figure(builder);
    const std::string root = name + "_Bip01";
    figure.Bone(root, "Graveyard", F::Translation(at[0], at[1], at[2] - 240));
    const std::string skull = head ? name + "_Head" : name + "_Bip01 Skull";
    figure.Bone(skull, root, F::Translation(0, 0, 170));
    for (int frame : {0, 40, 80})
        figure.Key(root, frame, Turned(0.0f, frame == 40 ? 0.05f : 0.0f, {at[0], at[1], at[2] - 240}));
    figure.Key(root, 160, F::Translation(at[0], at[1], at[2] - 20));
    figure.Key(root, 200, F::Translation(at[0], at[1], at[2]));
    figure.Key(skull, 0, F::Translation(0, 0, 170));
    figure.Key(skull, 200, F::Translation(0, 0, 170));
    Figures::SkeletonParts(figure, 0, 1);
    figure.Mesh(name, "Graveyard", "Bone 01");
    Box({0, 0, 2}, {40, 90, 2}).AddTo(builder, name + "_grave", "Moor 01", F::Translation(at[0], at[1] + 60, 0));
}

// A big spider on its web: its hub bone climbs and drops over 0..120 frames.
void AddBigSpider(F& builder, int n, const Vec& at, float r)
{
    const std::string name = Numbered("Spider%02d", n);
    const std::string dummy = name + "_dummy";
    builder.AddNode(dummy, "", F::Translation(at[0], at[1], at[2]));
    RigFigure figure(builder);
    figure.Bone(name + "Hub", dummy);
    for (int frame : {0, 35, 70, 120})
        figure.Key(name + "Hub", frame, F::Translation(0, 0, frame == 35 ? -60.0f : (frame == 70 ? 40.0f : 0.0f)));
    Figures::SpiderParts(figure, r, 0);
    figure.Mesh(name, dummy, "Spider 01");
    QuadMesh web;
    web.AddQuad({0, 2, 0}, {r * 6, 0, 0}, {0, 0, r * 6});
    web.AddTo(builder, n == 1 ? "Web01_Elements01" : Numbered("Web%02d_Elements01", n), "Web 01",
              F::Translation(at[0], at[1], at[2]));
}

// The baby spider's tree (its legs scuttle over 0..24) and its two walk paths across the path (200 frames).
void AddBabySpider(F& builder)
{
    builder.AddNode("Dummy_Spider_baby01", "", F::Translation(0, -600, 3));
    RigFigure figure(builder);
    figure.Bone("Spider_baby01Hub", "Dummy_Spider_baby01");
    for (int frame : {0, 12, 24})
        figure.Key("Spider_baby01Hub", frame, F::Translation(0, 0, frame == 12 ? 4.0f : 0.0f));
    Figures::SpiderParts(figure, 10.0f, 0);
    figure.Mesh("Spider_baby01", "Dummy_Spider_baby01", "Spider baby 01");
    const struct
    {
        const char* name;
        Vec from, to;
    } paths[] = {{"Dummy_Walk_spiders01", {-700, -700, 8}, {700, -300, 8}},
                 {"Dummy_Walk_spiders02", {700, -900, 8}, {-700, -500, 8}}};
    for (const auto& path : paths)
    {
        ScenePack::GeomObject& node = builder.AddNode(path.name, "", F::Translation(path.from[0], path.from[1], path.from[2]));
        const float heading = std::atan2(path.to[1] - path.from[1], path.to[0] - path.from[0]) - kPi * 0.5f;
        for (int frame = 0; frame <= 200; frame += 50)
        {
            const float t = static_cast<float>(frame) / 200.0f;
            F::AddFrame(*node.mutable_object(), RigFigure::Ms(frame),
                        Turned(heading, 0.0f,
                               {path.from[0] + t * (path.to[0] - path.from[0]),
                                path.from[1] + t * (path.to[1] - path.from[1]), path.from[2]}));
        }
    }
}

bool WraithmoorKitWriteScene(const std::string& path)
{
    F builder;
    WraithmoorKitAddMaterials(builder);
    Pieces::AddGround(builder, "Ground01", "Moor 01", 12000.0f);
    Pieces::AddStrip(builder, "Path01", "Path 01", {0, -2600}, {150, 3200}, 220);
    Pieces::AddPanorama(builder, "Panorama01", 11000.0f, 1800.0f);
    const float oaks[][3] = {{-1400, 900, 1.3f}, {1500, 1700, 1.1f}, {-700, 2200, 1.0f}, {1700, -200, 0.9f}};
    for (size_t i = 0; i < std::size(oaks); ++i)
        Pieces::AddOak(builder, Numbered("Oak%02d", static_cast<int>(i) + 1), oaks[i][0], oaks[i][1], oaks[i][2],
                       "Autumn leaves 01");

    AddHouse(builder, "House01", 900, 1100, 260, 160, 320);
    AddWindow(builder, "Windows_glow01_01", 810, 940, 170);
    AddWindow(builder, "Windows_glow01_02", 990, 940, 170);
    AddWindow(builder, "Windows_glow02_01", 900, 940, 380);
    AddHouse(builder, "House02", -950, 1500, 220, 150, 280);
    AddWindow(builder, "Windows_glow03_01", -950, 1350, 150);
    QuadMesh ghostPlane;
    ghostPlane.AddQuad({0, 0, 0}, {40, 0, 0}, {0, 0, 50});
    ghostPlane.AddTo(builder, "Ghost_plane01", "Ghost plane 01", F::Translation(810, 930, 170));

    AddChains(builder);
    AddWitchOrImp(builder, "Unit_witch01", {-520, 620, 0}, false, 1.6f);
    AddWitchOrImp(builder, "Unit_Little_witch02", {-360, 760, 0}, false, 1.1f);
    AddWitchOrImp(builder, "Unit_imp01", {-680, 760, 0}, true, 1.3f);
    Box({0, 0, 35}, {45, 45, 35}).AddTo(builder, "Cauldron01", "Iron 01", F::Translation(-520, 760, 0));
    AddCauldronPieces(builder, {-520, 760, 0});
    AddTorch(builder, {-250, 300, 0});
    AddLeafFalls(builder);
    builder.AddNode("Dummy_Firefly01", "", F::Translation(-300, 400, 150));
    builder.AddNode("Dummy_Firefly02", "", F::Translation(700, 900, 200));
    AddRaven(builder);

    builder.AddNode("Graveyard", "", F::Identity());
    for (int n = 0; n < 3; ++n)
        AddSkeleton(builder, Numbered("Unit_skeleton%02d", n + 1), WraithmoorKit::kGraves[n], n == 1);
    const Vec& third = WraithmoorKit::kGraves[2];
    ScenePack::GeomObject& tombstone = Box({0, 0, 70}, {45, 10, 70}).AddTo(builder, "Tombstone004", "Stone 01",
                                                                           F::Translation(third[0], third[1] + 160, 0));
    for (int frame : {0, 80, 200})
        F::AddFrame(*tombstone.mutable_object(), RigFigure::Ms(frame),
                    Turned(0.0f, frame == 200 ? -0.9f : 0.0f, {third[0], third[1] + 160, 0}));

    AddBigSpider(builder, 1, {-1000, 700, 320}, 24);
    AddBigSpider(builder, 2, {1250, 600, 260}, 20);
    AddBigSpider(builder, 3, {-250, 1700, 300}, 28);
    AddBabySpider(builder);

    Pieces::AddCamera(builder, WraithmoorKit::kWalkerCamera, WraithmoorKit::kCameraEye, WraithmoorKit::kCameraTarget);
    // The second sees the perches from the side; the third looks back down the path, at none.
    Pieces::AddCamera(builder, WraithmoorKit::kSideCamera, WraithmoorKit::kSideEye, WraithmoorKit::kSideTarget);
    Pieces::AddCamera(builder, WraithmoorKit::kBackCamera, WraithmoorKit::kCameraEye, WraithmoorKit::kBackTarget);
    // The moon high behind the walker, and the fire under the cauldron.
    const struct
    {
        const char* name;
        Vec at;
        float r, g, b, range;
    } lights[] = {{"Omni01", {-3000, -5000, 6000}, 0.6f, 0.68f, 0.9f, 40000.0f},
                  {"Omni02", {-520, 700, 60}, 1.0f, 0.55f, 0.2f, 1200.0f}};
    for (const auto& light : lights)
    {
        ScenePack::Light& lamp =
            builder.AddLight(light.name, "", ScenePack::Light::POINT, F::Translation(light.at[0], light.at[1], light.at[2]));
        lamp.mutable_diffuse()->set_r(light.r);
        lamp.mutable_diffuse()->set_g(light.g);
        lamp.mutable_diffuse()->set_b(light.b);
        lamp.set_range(light.range);
        lamp.set_attenconst(1.0f);
    }
    // The walk's units travel in its own pack.
    TarnwickKit::AddUnitPieces(builder);
    return builder.Write(path);
}

const char* const kWraithmoorKitValues = "Ambient.r 0.5\n"
                            "CameraSelector.InitialCameraGroup 1\n"
                            "Ambient.g 0.5\n"
                            "Ambient.b 0.65\n"
                            "Units.Enable 1\n"
                            "Physics.DeltaTime 0.01\n"
                            "Physics.Speed 1\n"
                            "Physics.DampingLinear 0.01\n"
                            "Physics.DampingAngular 0.01\n"
                            "Physics.Disable 0\n"
                            "Physics.Wind.Strength.x 0\n"
                            "Physics.Wind.Strength.y 0\n"
                            "Physics.Wind.Strength.z 0\n"
                            "Physics.Wind.Frequency 0\n"
                            "Physics.Wind.Scale 0\n"
                            "Physics.Wind.ApplyPoint.Strength 0\n"
                            "Physics.Wind.ApplyPoint.Frequency 0\n"
                            "WindowsGlow.GhostTimeFrom 1\n"
                            "WindowsGlow.GhostTimeTo 3\n"
                            "WindowsGlow.GhostSpeedFrom 0.2\n"
                            "WindowsGlow.GhostSpeedTo 0.5\n"
                            "WindowsGlow.RoomLightTimeFrom 10\n"
                            "WindowsGlow.RoomLightTimeTo 30\n"
                            "WindowsGlow.RoomMaxNumber 2\n"
                            "SpiderBaby.MoveSpeed 0.2\n"
                            "SpiderBaby.AnimSpeed 1\n"
                            "SpiderBaby.Scale 1\n"
                            "SpiderBaby.TimeBetweenSpidersMin 1\n"
                            "SpiderBaby.TimeBetweenSpidersMax 3\n"
                            "SpiderBaby.TimeBetweenGroupsMin 5\n"
                            "SpiderBaby.TimeBetweenGroupsMax 15\n"
                            "SpiderBaby.NumSpidersInGroupMin 3\n"
                            "SpiderBaby.NumSpidersInGroupMax 10\n"
                            "Skeletons.Unit_skeleton01.TrigDistance 1500\n"
                            "Skeletons.Unit_skeleton02.TrigDistance 1500\n"
                            "Skeletons.Unit_skeleton03.TrigDistance 1500\n"
                            "WitchHeads.CameraDistance 3000\n"
                            "SkeletonHeads.CameraDistance 3000\n"
                            "Flames.FPS_From 20\n"
                            "Flames.FPS_To 30\n"
                            "Leaffalls.Oak.Max.NumLeaves 12\n"
                            "Leaffalls.Oak.Max.MinInterval 0.3\n"
                            "Leaffalls.Oak.Max.MaxInterval 0.6\n"
                            "Leaffalls.Oak.Max.LeavesTime 4\n"
                            "Leaffalls.Oak.AreaRadius 250\n"
                            "Leaffalls.Oak.BaseFallDirection.z -1\n"
                            "Leaffalls.Oak.MinSpeed 60\n"
                            "Leaffalls.Oak.MaxSpeed 110\n"
                            "Leaffalls.Oak.Scale 2\n"
                            "Glow.Width 512\n"
                            "Glow.Height 512\n"
                            "Glow.BlurSize 256\n"
                            "Glow.TotalBlur 4\n"
                            "Glow.NumAdds 2\n"
                            "Fireflies.Color.r 0.8\n"
                            "Fireflies.Color.g 1\n"
                            "Fireflies.Color.b 0.4\n"
                            "Fireflies.Color.a 1\n"
                            "Fireflies.FireflySizeMin 4\n"
                            "Fireflies.FireflySizeMax 8\n"
                            "Fireflies.Speed 0.3\n"
                            "Fireflies.NumFirefliesMin 20\n"
                            "Fireflies.NumFirefliesMax 30\n"
                            "Fireflies.GroupSizes.Dummy_Firefly01.x 500\n"
                            "Fireflies.GroupSizes.Dummy_Firefly01.y 500\n"
                            "Fireflies.GroupSizes.Dummy_Firefly01.z 200\n"
                            "Liquid.Noise.Scale 0.02\n"
                            "Liquid.Noise.Frequency 0.5\n"
                            "Liquid.Noise.Strength.x 0\n"
                            "Liquid.Noise.Strength.y 0\n"
                            "Liquid.Noise.Strength.z 4\n"
                            "Liquid.Noise.UseDistFactor 0\n"
                            "Liquid.Noise.UseFalloff 0\n"
                            "Liquid.Noise.FalloffStartRadius 0\n"
                            "Liquid.Noise.FalloffEndRadius 50\n"
                            "Steam.Emitter.AreaRadius 35\n"
                            "Steam.Emitter.DispersionRadius 0.3\n"
                            "Steam.ParticleLifeTimeFrom 3\n"
                            "Steam.ParticleLifeTimeTo 5\n"
                            "Steam.ParticleAppearTimeFrom 0.04\n"
                            "Steam.ParticleAppearTimeTo 0.08\n"
                            "Steam.ParticleMoveSpeedFrom 40\n"
                            "Steam.ParticleMoveSpeedTo 70\n"
                            "Steam.ParticleStartSizeFrom 45\n"
                            "Steam.ParticleStartSizeTo 70\n"
                            "Steam.ParticleSizeSpeedFrom 20\n"
                            "Steam.ParticleSizeSpeedTo 40\n"
                            "Steam.ParticleAngleSpeedFrom -0.6\n"
                            "Steam.ParticleAngleSpeedTo 0.6\n"
                            "Steam.ParticleMaxTransparence 0.7\n"
                            "Steam.ParticleStartTransparenceTime 0.6\n"
                            "Steam.ParticleEndTransparenceTime 2\n"
                            "Steam.AirDragCoefficient 0.2\n"
                            "Steam.Gravity 0\n"
                            "Steam.Color1.r 0.85\n"
                            "Steam.Color1.g 0.9\n"
                            "Steam.Color1.b 0.85\n"
                            "Steam.Height1 400\n"
                            "Steam.Color2.r 0.6\n"
                            "Steam.Color2.g 1\n"
                            "Steam.Color2.b 0.55\n"
                            "Steam.Height2 80\n"
                            "Steam.Noise.Scale 0.004\n"
                            "Steam.Noise.Amplitude 40\n"
                            "Raven.MaxSpeed 600\n"
                            "Raven.InitialSpeed 20\n"
                            "Raven.UpSpeed 150\n"
                            "Raven.UpAcceleration 80\n"
                            "Raven.FrontAcceleration 120\n"
                            "Raven.JumpHeight 40\n"
                            "Raven.JumpDistance 60\n"
                            "Raven.MaxWingWaveSpeed 2\n"
                            "Raven.WingWaveSpeedAcceleration 0.2\n"
                            "Raven.TakeOffDownSpeed -20\n"
                            "Raven.NumWingWavesBeforeFlight 10\n"
                            "Raven.NumCamerasWaitAfterFlightMax 2\n"
                            "Raven.NumCamerasWaitAfterFlightMin 1\n"
                            "Raven.Scale 1\n"
                            "Sounds.Ambient.MaxVolume 80\n"
                            "Sounds.Cauldron.MinDistance 300\n"
                            "Sounds.Torch.MinDistance 200\n"
                            "Sounds.Crow.MinDistance 400\n"
                            "Sounds.Skeletons.MinDistance 400\n";

const char* const kAnimationScript = "[Unit_witch01_Bip01]\n"
                                     "stir:\n"
                                     "animation 0, 60\n"
                                     "wait 1, 2\n"
                                     "goto stir:\n"
                                     "[Unit_Little_witch02_Bip01]\n"
                                     "[Unit_imp01_Bip01]\n"
                                     "dance:\n"
                                     "animation 0, 30, 2\n"
                                     "wait 1, 2\n"
                                     "goto dance:\n";

// Four frames of a flame whose tip leans from one to the next, the halo, the
// steam puff and the firefly.
bool WriteGlowPictures(const std::string& folder)
{
    bool written = true;
    for (int frame = 0; frame < 4; ++frame)
    {
        const float lean = 0.12f * std::sin(static_cast<float>(frame) * kPi * 0.5f);
        written = written && WritePng(folder + Numbered("/Flame_%d.png", frame), Painted(32, 64, [lean](float u, float v) {
                      const float up = 1.0f - v;
                      const float width = 0.45f * std::sqrt(std::max(0.0f, 1.0f - up)) * std::min(1.0f, up * 4.0f + 0.3f);
                      const float across = std::fabs(u - 0.5f - lean * up) / std::max(width, 0.01f);
                      const float heat = std::clamp(1.0f - across, 0.0f, 1.0f) * std::clamp(1.2f - up, 0.0f, 1.0f);
                      return Rgba{heat, heat * heat * 0.8f, heat * heat * heat * 0.3f, heat};
                  }));
    }
    return written && WritePng(folder + "/torch_halo.png", WoodlandPictures::Glow(64, 1.0f, 0.6f, 0.25f)) &&
           WriteTarga(folder + "/SteamParticle.tga", WoodlandPictures::GlowAtlas(64, 0.75f, 0.85f, 0.75f)) &&
           WriteTarga(folder + "/Firefly.tga", WoodlandPictures::Glow(16, 0.8f, 1.0f, 0.4f));
}

// Autumn foliage: round clumps of leaves in rust, amber, gold and a last
// dull green, each lit from above, small leaves within them and dark gaps
// where clumps meet. A crown wraps the picture once around and once from
// top to bottom, so it holds twice as many clumps across as down and its
// edges join.
RgbaImage AutumnLeaves()
{
    const Rgba palette[] = {{0.66f, 0.24f, 0.07f, 1}, {0.82f, 0.45f, 0.1f, 1}, {0.88f, 0.66f, 0.18f, 1},
                            {0.52f, 0.17f, 0.06f, 1}, {0.4f, 0.4f, 0.14f, 1}};
    // The nearest and second nearest of one jittered point per cell of a grid
    // that wraps, with the nearest one's cell and offset.
    struct Nearest
    {
        float first = 9.0f, second = 9.0f;
        int cell = 0;
        float dy = 0.0f;
    };
    const auto nearest = [](float x, float y, int across, int down, float seed) {
        Nearest found;
        for (int j = -1; j <= 1; ++j)
            for (int i = -1; i <= 1; ++i)
            {
                const int cx = static_cast<int>(std::floor(x)) + i;
                const int cy = static_cast<int>(std::floor(y)) + j;
                const int wx = (cx % across + across) % across;
                const int wy = (cy % down + down) % down;
                const float px = static_cast<float>(cx) + 0.15f + 0.7f * Grain(wx * 0.37f + seed, wy * 0.71f);
                const float py = static_cast<float>(cy) + 0.15f + 0.7f * Grain(wx * 0.53f + 3.1f, wy * 0.29f + seed);
                const float d = std::hypot(x - px, y - py);
                if (d < found.first)
                {
                    found.second = found.first;
                    found.first = d;
                    found.cell = wx + wy * across;
                    found.dy = y - py;
                }
                else if (d < found.second)
                {
                    found.second = d;
                }
            }
        return found;
    };
    return Painted(256, 128, [&palette, &nearest](float u, float v) {
        const Nearest clump = nearest(u * 24.0f, v * 12.0f, 24, 12, 0.0f);
        const Nearest leaf = nearest(u * 120.0f, v * 60.0f, 120, 60, 5.0f);
        const Rgba& base = palette[static_cast<int>(Grain(clump.cell * 0.13f, 0.5f) * 5.0f) % 5];
        const float gap = std::clamp((clump.second - clump.first) * 3.0f, 0.0f, 1.0f);
        const float lit = std::clamp(0.78f - 0.4f * clump.dy, 0.45f, 1.05f);
        const float leafEdge = std::clamp((leaf.second - leaf.first) * 4.0f, 0.0f, 1.0f);
        const float leafShade = (0.8f + 0.25f * Grain(leaf.cell * 0.07f, 1.5f)) * (0.7f + 0.3f * leafEdge);
        const float k = (0.3f + 0.7f * gap) * lit * leafShade;
        return Rgba{base[0] * k, base[1] * k, base[2] * k, 1.0f};
    });
}

bool WraithmoorKitWritePictures(const std::string& folder)
{
    const auto flat = [](float r, float g, float b) {
        return [r, g, b](float u, float v) {
            const float k = 0.8f + 0.4f * Grain(u * 7.0f, v * 7.0f);
            return Rgba{r * k, g * k, b * k, 1.0f};
        };
    };
    // A ghost: a pale hooded figure fading at its hem, clear around it.
    const auto ghost = [](float lean) {
        return [lean](float u, float v) {
            const float x = (u - 0.5f - lean * (v - 0.5f)) / (0.18f + 0.22f * v);
            const float inside = x * x + (v < 0.25f ? (0.25f - v) * (0.25f - v) * 40.0f : 0.0f) < 1.0f ? 1.0f : 0.0f;
            return Rgba{0.85f, 0.9f, 1.0f, inside * (1.0f - 0.6f * v)};
        };
    };
    const auto web = [](float u, float v) {
        const float du = u - 0.5f, dv = v - 0.5f;
        const float radius = std::sqrt(du * du + dv * dv);
        const float angle = std::atan2(dv, du);
        const bool spoke = std::fabs(std::sin(angle * 4.0f)) < 0.04f;
        const bool ring = std::fabs(std::sin(radius * 60.0f)) < 0.08f;
        return Rgba{0.85f, 0.85f, 0.9f, radius < 0.5f && (spoke || ring) ? 0.8f : 0.0f};
    };
    const auto windowGlow = [](float u, float v) {
        const bool bar = std::fabs(u - 0.5f) < 0.03f || std::fabs(v - 0.5f) < 0.03f;
        return bar ? Rgba{0.15f, 0.08f, 0.02f, 1.0f} : Rgba{1.0f, 0.75f, 0.3f, 1.0f};
    };
    // Blue-black feathers with a sheen across them: dark, yet a bird against the night.
    const auto ravenFeathers = [](float u, float v) {
        const float sheen = 0.5f + 0.5f * std::sin(u * 18.0f + v * 6.0f);
        const float k = 0.85f + 0.3f * Grain(u * 9.0f, v * 9.0f);
        return Rgba{(0.16f + 0.1f * sheen) * k, (0.17f + 0.11f * sheen) * k, (0.24f + 0.16f * sheen) * k, 1.0f};
    };
    const auto nightSky = [](float, float v) { return Rgba{0.05f + 0.1f * v, 0.06f + 0.1f * v, 0.15f + 0.15f * v, 1.0f}; };
    return WritePng(folder + "/moor.png", Painted(64, 64, flat(0.22f, 0.24f, 0.16f))) &&
           WritePng(folder + "/house.png", Painted(32, 32, flat(0.35f, 0.3f, 0.27f))) &&
           WritePng(folder + "/roof.png", Painted(32, 32, flat(0.18f, 0.12f, 0.12f))) &&
           WritePng(folder + "/iron.png", Painted(16, 16, flat(0.3f, 0.3f, 0.33f))) &&
           WritePng(folder + "/stone.png", Painted(32, 32, flat(0.5f, 0.5f, 0.52f))) &&
           WritePng(folder + "/witch.png", Painted(16, 16, flat(0.25f, 0.1f, 0.35f))) &&
           WritePng(folder + "/imp.png", Painted(16, 16, flat(0.6f, 0.15f, 0.1f))) &&
           WritePng(folder + "/bone.png", Painted(16, 16, flat(0.9f, 0.88f, 0.8f))) &&
           WritePng(folder + "/spider.png", Painted(16, 16, flat(0.08f, 0.07f, 0.07f))) &&
           WritePng(folder + "/web.png", Painted(128, 128, web)) &&
           WritePng(folder + "/window_glow.png", Painted(32, 32, windowGlow)) &&
           WritePng(folder + "/ghost01.png", Painted(64, 64, ghost(0.0f))) &&
           WritePng(folder + "/ghost02.png", Painted(64, 64, ghost(0.3f))) &&
           WritePng(folder + "/night_sky.png", Painted(64, 64, nightSky)) &&
           WritePng(folder + "/raven.png", Painted(32, 32, ravenFeathers)) &&
           WritePng(folder + "/brew.png", Painted(32, 32, flat(0.25f, 0.7f, 0.2f))) &&
           WritePng(folder + "/autumn_leaves.png", AutumnLeaves()) && WriteGlowPictures(folder);
}

// The sounds of the scene: eerie music, the night's wind, the cauldron's boil
// and the torch's fire, the crow's caws and wing beats, and eight skeleton
// moans. The one-shot sounds last as a caw, a flight and a moan do, a second
// or more, so that a slow frame does not see them end before it looks.
bool WraithmoorKitWriteSounds(const std::string& folder)
{
    std::vector<KitSoundFile> files = {{"music01.ogg", KitSound::MusicEerie, 8.0},
                                       {"ambient01.ogg", KitSound::Wind, 4.0},
                                       {"cauldron01.ogg", KitSound::Cauldron, 2.0},
                                       {"torch01.ogg", KitSound::Torch, 2.0},
                                       {"crow.ogg", KitSound::Raven, 1.5},
                                       {"crow_flying_away_1.ogg", KitSound::Wings, 3.0}};
    for (int n = 1; n <= 8; ++n)
        files.push_back({Numbered("skeleton%02d.ogg", n), KitSound::Moan, 1.5, n});
    return KitSounds::Write(folder, files);
}
}

bool WraithmoorKit::Write(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder + "/Textures", error);
    std::filesystem::create_directories(folder + "/Sounds", error);
    return WraithmoorKitWriteScene(folder + "/wraithmoor.SSS") && TarnwickKit::WriteUnitScript(folder) &&
           Pieces::WriteSkybox(folder + "/Skybox2048.SSS", "night_sky.png") &&
           KitText::WriteText(folder + "/values.txt", kWraithmoorKitValues) &&
           KitText::WriteText(folder + "/Animation.txt", kAnimationScript) &&
           KitText::WriteText(folder + "/glow_objects.txt", "bb_Torch_flame.*\nEmberlow_fire.*\nWindows_glow.*\n") &&
           KitText::WriteText(folder + "/glow_occluders.txt", ".*\n") &&
           WoodlandPictures::Write(folder + "/Textures") && WraithmoorKitWritePictures(folder + "/Textures") &&
           WraithmoorKitWriteSounds(folder + "/Sounds");
}
