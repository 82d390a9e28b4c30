#include "NightharrowFigures.h"

#include "NightharrowShapes.h"

#include <KitText.h>
#include <QuadMesh.h>
#include <RigFigure.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
using F = SceneFileBuilder;
using KitText::Numbered;
using NightharrowShapes::Vec;

int Ms(int frame)
{
    return RigFigure::Ms(frame);
}

// A frame turned by yaw about z, then pitch about its x, at a place.
F::Matrix Turned(float yaw, float pitch, const Vec& at)
{
    const float cy = std::cos(yaw), sy = std::sin(yaw), cp = std::cos(pitch), sp = std::sin(pitch);
    return {cy, sy, 0, 0, -sy * cp, cy * cp, sp, 0, sy * sp, -cy * sp, cp, 0, at[0], at[1], at[2], 1};
}

QuadMesh Box(const Vec& centre, const Vec& half)
{
    QuadMesh box;
    box.AddBox(centre, half);
    return box;
}

// A ball of radius at centre, its height squashed by squash.
QuadMesh Ball(const Vec& centre, float radius, float squash = 1.0f)
{
    QuadMesh ball;
    ball.AddSphere(radius, 6, 10);
    for (size_t at = 0; at + 32 <= ball.vertices.size(); at += 32)
    {
        float p[3];
        std::memcpy(p, &ball.vertices[at], sizeof(p));
        p[0] += centre[0];
        p[1] += centre[1];
        p[2] = p[2] * squash + centre[2];
        std::memcpy(&ball.vertices[at], p, sizeof(p));
    }
    return ball;
}

// A witch in her robe and pointed hat (little: smaller), or an imp with
// horns, standing at its root bone "<name>_Bip01" under parent; the upper
// body sways and bows through 0..60 frames.
void AddWitchOrImp(SceneFileBuilder& builder, const std::string& name, const std::string& parent, const Vec& at,
                   bool imp, float scale)
{
    RigFigure figure(builder);
    const std::string root = name + "_Bip01";
    const std::string spine = name + "_Bip01Spine";
    figure.Bone(root, parent, F::Translation(at[0], at[1], at[2]));
    figure.Bone(spine, root, F::Translation(0, 0, 90 * scale));
    figure.Key(root, 0, F::Translation(at[0], at[1], at[2]));
    figure.Key(root, 60, F::Translation(at[0], at[1], at[2]));
    for (int frame : {0, 15, 30, 45, 60})
        figure.Key(spine, frame, Turned(0.0f, frame % 30 ? 0.25f : 0.0f, {0, 0, 90 * scale}));
    const float s = scale;
    if (imp)
    {
        figure.Part(Box({0, 0, 45 * s}, {22 * s, 16 * s, 45 * s}), 0);
        figure.Part(Ball({0, 0, 30 * s}, 28 * s), 1);
        figure.Part(Box({-12 * s, 0, 70 * s}, {4 * s, 4 * s, 18 * s}), 1);
        figure.Part(Box({12 * s, 0, 70 * s}, {4 * s, 4 * s, 18 * s}), 1);
        figure.Part(Box({0, -30 * s, 10 * s}, {40 * s, 3 * s, 20 * s}), 1);
    }
    else
    {
        figure.Part(Box({0, 0, 45 * s}, {45 * s, 40 * s, 45 * s}), 0);
        figure.Part(Box({0, 0, 35 * s}, {30 * s, 26 * s, 35 * s}), 1);
        figure.Part(Ball({0, 0, 90 * s}, 22 * s), 1);
        figure.Part(Box({0, -20 * s, 88 * s}, {5 * s, 14 * s, 4 * s}), 1);
        figure.Part(Box({0, 0, 112 * s}, {46 * s, 46 * s, 3 * s}), 1);
        figure.Part(Box({0, 0, 140 * s}, {14 * s, 14 * s, 30 * s}), 1);
        figure.Part(Box({0, 0, 176 * s}, {5 * s, 5 * s, 10 * s}), 1);
    }
    figure.Mesh(name, parent, imp ? "Nightharrow/ImpSkin" : "Nightharrow/WitchRobe");
}

// A spider of body radius r: a body and a head on the root bone, four legs a side.
void SpiderParts(RigFigure& figure, float r, int bone)
{
    figure.Part(Ball({0, -r * 0.6f, 0}, r, 0.8f), bone);
    figure.Part(Ball({0, r * 0.7f, 0}, r * 0.45f), bone);
    for (int leg = 0; leg < 4; ++leg)
    {
        const float y = r * (0.6f - 0.4f * static_cast<float>(leg));
        for (float side : {-1.0f, 1.0f})
            figure.Part(Box({side * r * 1.2f, y, -r * 0.3f}, {r * 0.8f, r * 0.06f, r * 0.06f}), bone);
    }
}

// A spider that hangs at the end of its thread and walks its web: armature
// "<name>_armature" with the body bone "<armature>#<body>", down and up over 240 frames.
void AddHangingSpider(SceneFileBuilder& builder, const std::string& name, const std::string& body, const Vec& at,
                      const std::string& material)
{
    const std::string armature = name + "_armature";
    const std::string bone = armature + "#" + body;
    builder.AddNode(armature, "", F::Translation(at[0], at[1], at[2]));
    RigFigure figure(builder);
    figure.Bone(bone, armature);
    for (int frame : {0, 80, 160, 240})
        figure.Key(bone, frame, F::Translation(0, 0, frame == 80 || frame == 160 ? -300.0f : 0.0f));
    SpiderParts(figure, 45.0f, 0);
    QuadMesh thread = Box({0, 0, 200}, {1.5f, 1.5f, 200});
    figure.Part(thread, 0);
    figure.Mesh(name, armature, material);
}

// A crawling spider: its armature a bone at the place (the node its scripts
// drive), its hub below scuttling to and fro over 90 frames.
void AddCrawlingSpider(SceneFileBuilder& builder, const std::string& armature, const std::string& hub,
                       const std::string& mesh, const std::string& parent, const Vec& at, float r)
{
    RigFigure figure(builder);
    figure.Bone(armature, parent, F::Translation(at[0], at[1], at[2]));
    figure.Key(armature, 0, F::Translation(at[0], at[1], at[2]));
    figure.Key(armature, 90, F::Translation(at[0], at[1], at[2]));
    figure.Bone(hub, armature, F::Translation(0, 0, r));
    for (int frame : {0, 45, 90})
        figure.Key(hub, frame, Turned(frame == 45 ? 0.6f : 0.0f, 0.0f, {frame == 45 ? r * 4 : 0.0f, 0, r}));
    SpiderParts(figure, r, 1);
    figure.Mesh(mesh, parent, "Nightharrow/SpiderSkin");
}

// A wolf of boxes whose neck bone lifts the head (howling) or lowers it (growling).
void AddWolf(SceneFileBuilder& builder, const std::string& name, const Vec& at, float yaw, bool howls)
{
    const std::string armature = name + "_armature";
    builder.AddNode(armature, "", Turned(yaw, 0.0f, at));
    RigFigure figure(builder);
    const std::string pelvis = armature + "#Bip01Pelvis";
    const std::string neck = armature + "#Bip01Neck1";
    figure.Bone(pelvis, armature);
    figure.Bone(neck, pelvis, F::Translation(210, 0, 450));
    const float lift = howls ? -0.7f : 0.35f;
    for (int frame : {0, 15, 22, 45, 60})
        figure.Key(neck, frame, Turned(0.0f, frame == 22 || frame == 45 ? lift : 0.0f, {210, 0, 450}));
    figure.Key(pelvis, 0, F::Identity());
    figure.Key(pelvis, 60, F::Identity());
    figure.Part(Box({0, 0, 330}, {260, 90, 95}), 0);
    figure.Part(Box({-320, 0, 330}, {90, 22, 22}), 0);
    const float legs[4][2] = {{180, -55}, {180, 55}, {-190, -55}, {-190, 55}};
    for (const auto& leg : legs)
        figure.Part(Box({leg[0], leg[1], 120}, {22, 22, 120}), 0);
    figure.Part(Box({0, 0, -30}, {90, 95, 130}), 1);
    figure.Part(Box({80, 0, 150}, {70, 60, 70}), 1);
    figure.Part(Box({140, 0, 240}, {35, 30, 70}), 1);
    figure.Part(Box({60, -35, 240}, {15, 12, 40}), 1);
    figure.Part(Box({60, 35, 240}, {15, 12, 40}), 1);
    figure.Mesh(name, armature, "Nightharrow/WolfFur");
}

// A skeleton standing at "<name>_metarig" whose arms wave and whose head
// sits on "<name>_metarig#spine.004", looping over 90 frames.
void AddSkeleton(SceneFileBuilder& builder, const std::string& name, const Vec& at, float yaw)
{
    const std::string rig = name + "_metarig";
    const std::string dummy = name + "_dummy";
    builder.AddNode(dummy, "", Turned(yaw, 0.0f, at));
    RigFigure figure(builder);
    figure.Bone(rig, dummy);
    const std::string head = rig + "#spine.004";
    const std::string arms = rig + "#upper_arm";
    figure.Bone(head, rig, F::Translation(0, 0, 330));
    figure.Bone(arms, rig, F::Translation(0, 0, 280));
    for (int frame : {0, 45, 90})
    {
        figure.Key(rig, frame, F::Translation(0, 0, frame == 45 ? 8.0f : 0.0f));
        figure.Key(arms, frame, Turned(0.0f, frame == 45 ? 0.5f : -0.2f, {0, 0, 280}));
    }
    figure.Part(Box({0, 0, 230}, {8, 8, 70}), 0);
    for (int rib = 0; rib < 4; ++rib)
        figure.Part(Box({0, 0, 200.0f + 25.0f * static_cast<float>(rib)}, {40, 18, 4}), 0);
    figure.Part(Box({0, 0, 150}, {40, 15, 10}), 0);
    for (float side : {-1.0f, 1.0f})
    {
        figure.Part(Box({side * 22, 0, 75}, {7, 7, 75}), 0);
        figure.Part(Box({side * 50, 0, -60}, {6, 6, 60}), 2);
    }
    figure.Part(Box({0, 0, -10}, {6, 6, 12}), 1);
    figure.Part(Ball({0, 0, 25}, 28), 1);
    figure.Part(Box({-10, -26, 28}, {6, 3, 6}), 1);
    figure.Part(Box({10, -26, 28}, {6, 3, 6}), 1);
    figure.Mesh(name, dummy, "Nightharrow/Bone");
}

// A door of half width and height hinged at its left edge, its node's keys
// swinging it open and shut over frames (a bang: fast, twice).
void AddDoor(SceneFileBuilder& builder, const std::string& name, const Vec& hinge, float yaw, float hw, float hh,
             int frames, bool bang)
{
    ScenePack::GeomObject& door = builder.AddNode(name, "", Turned(yaw, 0.0f, hinge));
    ScenePack::ObjectProperties& node = *door.mutable_object();
    node.clear_matrixframe();
    const int keys = bang ? 5 : 3;
    for (int key = 0; key < keys; ++key)
    {
        const float open = key % 2 ? (bang ? -0.5f : -1.3f) : 0.0f;
        F::AddFrame(node, Ms(frames * key / (keys - 1)), Turned(yaw + open, 0.0f, hinge));
    }
    node.set_animtimestart(0);
    node.set_animtimeend(Ms(frames));
    QuadMesh panel;
    panel.AddBox({hw, 0, hh}, {hw, 8, hh});
    panel.AddTo(builder, name + "_panel", "Nightharrow/DoorWood", F::Identity(), name);
}

void AddPumpkins(SceneFileBuilder& builder)
{
    const Vec places[9] = {{-900, 550, 0},  {-450, 750, 0}, {0, 600, 0},    {450, 800, 0},  {900, 560, 0},
                           {-700, 1000, 0}, {250, 1050, 0}, {700, 1150, 0}, {-200, 1200, 0}};
    for (int n = 1; n <= 9; ++n)
    {
        const Vec& at = places[n - 1];
        const std::string dummy = Numbered("Pumpkin_noise_dummy_%02d", n);
        // At rest each looks away from the path (+y), a little askew.
        builder.AddNode(dummy, "", Turned(0.3f * static_cast<float>(n % 3 - 1), 0.0f, at));
        // The second keeps its plain look; the rest are carved.
        const std::string face = n == 2 ? "Nightharrow/PumpkinPlain" : "Nightharrow/PumpkinFace";
        Ball({0, 0, 0}, 140, 0.75f).AddTo(builder, Numbered("Pumpkin_face_%02d", n), face, F::Translation(0, 0, 105),
                                          dummy);
        Box({0, 0, 0}, {12, 12, 25}).AddTo(builder, Numbered("Pumpkin_stalk_%02d", n), "Nightharrow/Bark",
                                           F::Translation(0, 0, 215), dummy);
        // The lit flesh shows through the carved front, and the halo around it when lit.
        Ball({0, 0, 0}, 95, 0.7f).AddTo(builder, Numbered("Pumpkin_inside_%02d", n), "Nightharrow/PumpkinInside",
                                        F::Translation(0, 70, 105), dummy);
        Ball({0, 0, 0}, 260, 0.8f).AddTo(builder, Numbered("Pumpkin_Halo_%02d", n), "Nightharrow/PumpkinHalo",
                                         F::Translation(0, 60, 120), dummy);
    }
}

void AddScarecrow(SceneFileBuilder& builder)
{
    const std::string dummy = "Scarecrow_noise_dummy_01";
    builder.AddNode(dummy, "", F::Translation(1700, 1000, 0));
    const auto part = [&](const std::string& name, const QuadMesh& mesh, const char* material) {
        mesh.AddTo(builder, name, material, F::Identity(), dummy);
    };
    part("Scarecrow_post01", Box({0, 0, 450}, {18, 18, 450}), "Nightharrow/Bark");
    part("Scarecrow_arms01", Box({0, 0, 700}, {330, 15, 15}), "Nightharrow/Bark");
    part("Scarecrow_coat01", Box({0, 0, 600}, {120, 50, 160}), "Nightharrow/Sack");
    part("Scarecrow_sleeves01", Box({0, 0, 700}, {300, 35, 35}), "Nightharrow/Sack");
    part("Scarecrow_head01", Ball({0, 0, 860}, 80), "Nightharrow/Straw");
    part("Scarecrow_brim01", Box({0, 0, 930}, {120, 120, 6}), "Nightharrow/Hat");
    part("Scarecrow_hat01", Box({0, 0, 985}, {55, 55, 50}), "Nightharrow/Hat");
    part("Scarecrow_eyes01", Box({0, 75, 880}, {40, 6, 8}), "BlackMaterial");
}

void AddLighthouse(SceneFileBuilder& builder)
{
    const Vec at = {7600, 2300, 0};
    Box({at[0], at[1], 900}, {320, 320, 900}).AddTo(builder, "Lighthouse_tower01", "Nightharrow/Plaster");
    Box({at[0], at[1], 1900}, {260, 260, 100}).AddTo(builder, "Lighthouse_lantern01", "Lamp01");
    NightharrowShapes::Cone(330, 400, 8).AddTo(builder, "Lighthouse_roof01", "Nightharrow/Roof",
                                               F::Translation(at[0], at[1], 2000));
    AddDoor(builder, "Lighthouse_Door_01", {at[0] - 110, at[1] - 330, 0}, 0.0f, 110, 220, 120, false);
    AddSkeleton(builder, "Skeleton05", {at[0] - 500, at[1] - 500, 0}, 0.4f);
}

void AddWarehouse(SceneFileBuilder& builder)
{
    const Vec at = {-7600, 2600, 0};
    Box({at[0], at[1], 600}, {900, 700, 600}).AddTo(builder, "Warehouse_walls01", "Nightharrow/Wood");
    NightharrowShapes::GableRoof(1000, 800, 600)
        .AddTo(builder, "Warehouse_roof01", "Nightharrow/Roof", F::Translation(at[0], at[1], 1200));
    AddDoor(builder, "Warehouse_Door_01_01", {at[0] - 200, at[1] - 710, 0}, 0.0f, 200, 320, 40, true);
}

void AddSoundPlaces(SceneFileBuilder& builder)
{
    const float river = 3750.0f;
    builder.AddNode("Dummy_sound_river01", "", F::Translation(-6000, river, -20));
    builder.AddNode("Dummy_sound_river02", "", F::Translation(0, river, -20));
    builder.AddNode("Dummy_sound_river03", "", F::Translation(6000, river, -20));
    builder.AddNode("Dummy_sound_waterfall01", "", F::Translation(2100, 4500, 400));
    // The bat cave in the cliff: a dark mouth, the bats' sounds inside.
    Box({0, 0, 0}, {350, 20, 260}).AddTo(builder, "Bat_cave01", "BlackMaterial", F::Translation(-2500, 4490, 400));
    builder.AddNode("Bat_emitter_04", "", F::Translation(-2500, 4520, 400));
}
}

namespace NightharrowFigures
{
void AddToGarden(SceneFileBuilder& builder)
{
    AddPumpkins(builder);
    AddScarecrow(builder);
    AddWolf(builder, "Wolf_01", {2600, 1800, 0}, 0.0f, true);
    AddWolf(builder, "Wolf_growl_01", {3700, 1400, 0}, 2.6f, false);
    AddHangingSpider(builder, "Spider_BlackWidow_01", "BlackWidow_Body", {-2500, 4400, 900},
                     "Nightharrow/SpiderSkin");
    AddHangingSpider(builder, "Spider_BlackWidow_02", "BlackWidow_Body", {-3050, 5950, 1200},
                     "Nightharrow/SpiderSkin");
    AddDoor(builder, "House_Door_01", {-4760, 5985, 0}, 0.0f, 260, 400, 90, false);
    AddLighthouse(builder);
    AddWarehouse(builder);
    AddSkeleton(builder, "Skeleton01", {-5200, 1500, 0}, -0.3f);
    AddSoundPlaces(builder);
    // Around the cauldron: three witches, two little ones and two imps.
    const struct
    {
        const char* name;
        Vec at;
        bool imp;
        float scale;
    } gathering[] = {
        {"Unit_witch02", {-2500, 900, 0}, false, 2.2f},     {"Unit_witch03", {-1550, 850, 0}, false, 2.2f},
        {"Unit_witch04", {-2050, 1550, 0}, false, 2.2f},    {"Unit_Little_witch01", {-2450, 1450, 0}, false, 1.5f},
        {"Unit_Little_witch02", {-1600, 1400, 0}, false, 1.5f}, {"Unit_imp02", {-1300, 1100, 0}, true, 2.0f},
        {"Unit_imp03", {-2750, 1150, 0}, true, 2.0f},
    };
    for (const auto& figure : gathering)
    {
        builder.AddNode(std::string(figure.name) + "_dummy", "", F::Identity());
        AddWitchOrImp(builder, figure.name, std::string(figure.name) + "_dummy", figure.at, figure.imp, figure.scale);
    }
    // Spiders crawling on the graves and the warehouse.
    for (int n = 1; n <= 3; ++n)
    {
        const std::string number = Numbered("%02d", n);
        AddCrawlingSpider(builder, "Spider" + number + "_armature", "Spider" + number + "_armature#Spider" + number + "Hub",
                          "Spider_BlackWidow_1" + number.substr(1), "",
                          {-5600.0f + 600.0f * static_cast<float>(n), 900, 460}, 30.0f);
    }
    for (int n = 2; n <= 3; ++n)
        AddCrawlingSpider(builder, Numbered("Spider_fat_armature_%02d", n), Numbered("Spider_fat_armature_%02d#Hub", n),
                          Numbered("Spider_fat_mesh_%02d", n), "", {-7900.0f + 500.0f * static_cast<float>(n), 1850, 0},
                          60.0f);
}

bool WriteUnits(const std::string& path)
{
    SceneFileBuilder builder;
    builder.AddNode("Unit_witch01_dummy", "", F::Translation(-2600, 200, 0));
    AddWitchOrImp(builder, "Unit_witch01", "Unit_witch01_dummy", {0, 0, 0}, false, 2.2f);
    builder.AddNode("Unit_imp01_dummy", "", F::Translation(600, 1500, 0));
    AddWitchOrImp(builder, "Unit_imp01", "Unit_imp01_dummy", {0, 0, 0}, true, 2.0f);
    builder.AddNode("Spider_fat_dummy_01", "", F::Translation(-700, 2000, 0));
    AddCrawlingSpider(builder, "Spider_fat_armature_01", "Spider_fat_armature_01#Hub", "Spider_fat_mesh_01",
                      "Spider_fat_dummy_01", {0, 0, 0}, 60.0f);
    return builder.Write(path);
}
}
