#include "YulemontKit.h"

#include "KitFigures.h"
#include "SnowKitPieces.h"

#include <ImageFiles.h>
#include <QuadMesh.h>
#include <SceneFileBuilder.h>
#include <KitText.h>
#include <ShapeMesh.h>
#include <KitSounds.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
using F = SceneFileBuilder;
using KitText::Numbered;
using KitText::WriteText;
using Vec = ShapeMesh::Vec;

constexpr float kPi = 3.14159265f;

// A node frame whose local axes are the given world axes, at a place.
F::Matrix Frame(const Vec& x, const Vec& y, const Vec& z, const Vec& at)
{
    return {x[0], x[1], x[2], 0, y[0], y[1], y[2], 0, z[0], z[1], z[2], 0, at[0], at[1], at[2], 1};
}

// A cone of radius and height standing on its base at the origin, of n sides.
ShapeMesh Cone(float radius, float height, int sides)
{
    ShapeMesh cone;
    const uint32_t top = cone.AddVertex({0, 0, height}, {0, 0, 1}, 0.5f, 0.0f);
    for (int i = 0; i < sides; ++i)
    {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
        const float b = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
        const float mid = 0.5f * (a + b);
        const uint32_t p = cone.AddVertex({radius * std::cos(a), radius * std::sin(a), 0}, {std::cos(a), std::sin(a), 0.5f},
                                          static_cast<float>(i) / static_cast<float>(sides), 1.0f);
        const uint32_t q = cone.AddVertex({radius * std::cos(b), radius * std::sin(b), 0}, {std::cos(b), std::sin(b), 0.5f},
                                          static_cast<float>(i + 1) / static_cast<float>(sides), 1.0f);
        cone.AddTriangle(top, p, q, {std::cos(mid), std::sin(mid), 0.5f});
    }
    cone.ComputeNormals();
    return cone;
}

// A gable roof over a house of width (x) and depth (y), eaves at 0, ridge along x.
ShapeMesh Roof(float width, float depth, float height)
{
    const float w = width * 0.5f + 40.0f;
    const float d = depth * 0.5f + 40.0f;
    ShapeMesh roof;
    const Vec front{0, -height, d};
    const Vec back{0, height, d};
    auto quad = [&roof](Vec a, Vec b, Vec c, Vec e, Vec out) {
        roof.AddQuad(roof.AddVertex(a, out, 0, 1), roof.AddVertex(b, out, 1, 1), roof.AddVertex(c, out, 1, 0),
                     roof.AddVertex(e, out, 0, 0), out);
    };
    quad({-w, -d, 0}, {w, -d, 0}, {w, 0, height}, {-w, 0, height}, front);
    quad({w, d, 0}, {-w, d, 0}, {-w, 0, height}, {w, 0, height}, back);
    for (float side : {-1.0f, 1.0f})
    {
        const float x = side * (w - 40.0f);
        const Vec out{side, 0, 0};
        roof.AddTriangle(roof.AddVertex({x, -d + 40.0f, 0}, out, 0, 1), roof.AddVertex({x, d - 40.0f, 0}, out, 1, 1),
                         roof.AddVertex({x, 0, height - 20.0f}, out, 0.5f, 0), out);
    }
    return roof;
}

void AddHouse(F& builder, int number, float x, float y, float width, float depth, float wall)
{
    const std::string node = Numbered("House%02d", number);
    QuadMesh body;
    body.AddBox({0, 0, wall * 0.5f}, {width * 0.5f, depth * 0.5f, wall * 0.5f});
    body.AddTo(builder, node, "House 01", F::Translation(x, y, 0));
    Roof(width, depth, wall * 0.7f).AddTo(builder, Numbered("House_roof%02d", number), "Roof 01", F::Translation(0, 0, wall), node);
    QuadMesh chimney;
    chimney.AddBox({0, 0, 0}, {30, 30, 90});
    chimney.AddTo(builder, Numbered("House_chimney%02d", number), "House 01",
                  F::Translation(width * 0.25f, depth * 0.1f, wall + wall * 0.55f), node);
    // Two lit windows on the front, a little out of the wall.
    for (int w = 0; w < 2; ++w)
    {
        QuadMesh window;
        window.AddQuad({0, 0, 0}, {45, 0, 0}, {0, 0, 55});
        window.AddTo(builder, Numbered("House_lamp%02d", number * 2 - 1 + w), "House_lamp 01",
                     F::Translation((w ? 0.25f : -0.25f) * width, -depth * 0.5f - 2.0f, wall * 0.5f), node);
    }
}

void AddSmoke(F& builder, const std::string& name, float x, float y, float z)
{
    QuadMesh puff;
    puff.AddQuad({0, 0, 0}, {110, 0, 0}, {0, 0, 260});
    puff.AddTo(builder, name, "Smoke 01", F::Translation(x, y, z + 260.0f));
}

// Adds the shape's triangles to into, moved by offset.
void Append(ShapeMesh& into, const ShapeMesh& shape, const Vec& offset)
{
    for (size_t i = 0; i + 2 < shape.Indices().size(); i += 3)
    {
        uint32_t v[3];
        Vec out{0, 0, 0};
        for (int k = 0; k < 3; ++k)
        {
            const WriterVertex& w = shape.Vertices()[shape.Indices()[i + k]];
            v[k] = into.AddVertex({w.position[0] + offset[0], w.position[1] + offset[1], w.position[2] + offset[2]},
                                  w.normal, w.textureSets[0][0], w.textureSets[0][1]);
            out = {out[0] + w.normal[0], out[1] + w.normal[1], out[2] + w.normal[2]};
        }
        into.AddTriangle(v[0], v[1], v[2], out);
    }
}

void AddTree(F& builder)
{
    const F::Matrix at = F::Translation(-900, 300, 0);
    QuadMesh trunk;
    trunk.AddBox({0, 0, 60}, {30, 30, 60});
    trunk.AddTo(builder, "ChristmasTree_trunk01", "Bark 01", at);
    ShapeMesh tree;
    // Three tiers of one cone each make the fir.
    for (int tier = 0; tier < 3; ++tier)
        Append(tree, Cone(360.0f - 90.0f * tier, 420.0f - 60.0f * tier, 10), {0, 0, 100.0f + 230.0f * tier});
    tree.AddTo(builder, "ChristmasTree01", "Fir 01", at);
    // The four lamps, one for each frame of the lightmap, around the tiers.
    for (int lamp = 0; lamp < 4; ++lamp)
    {
        const float a = kPi * 0.5f * static_cast<float>(lamp) - kPi * 0.5f;
        const float radius = 300.0f - 70.0f * static_cast<float>(lamp);
        QuadMesh bulb;
        bulb.AddSphere(38.0f, 3, 6);
        bulb.AddTo(builder, Numbered("Tree_Lamp%02d", lamp + 1), Numbered("Tree_Lamp %02d", lamp + 1),
                   F::Translation(-900.0f + radius * std::cos(a), 300.0f + radius * std::sin(a),
                                  220.0f + 150.0f * static_cast<float>(lamp)));
    }
    QuadMesh star;
    star.AddSphere(45.0f, 3, 5);
    star.AddTo(builder, "Redstar01", "Redstar 01", F::Translation(-900, 300, 1000));
}

void AddForest(F& builder)
{
    ShapeMesh forest;
    const float places[][2] = {{-2600, 1800}, {-1900, 2300}, {-3200, 900}, {2500, 2100}, {3100, 1200}, {1500, 2700},
                               {-400, 2900}, {400, 3300}, {-3600, 2600}, {3700, 2900}};
    for (const auto& place : places)
        Append(forest, Cone(280.0f, 900.0f, 8), {place[0], place[1], 0});
    forest.AddTo(builder, "land_fir01", "Fir 02");
}

// The clock tower with a face toward the viewer and its two hands at 0:00.
void AddClock(F& builder)
{
    QuadMesh tower;
    tower.AddBox({0, 0, 450}, {120, 120, 450});
    tower.AddTo(builder, "Clock_tower01", "House 01", F::Translation(1500, 600, 0));
    QuadMesh face;
    face.AddQuad({0, 0, 0}, {100, 0, 0}, {0, 0, 100});
    face.AddTo(builder, "Clock_face01", "Clock face 01", F::Translation(1500, 600 - 122, 760));
    // The hands' local y points to 12, their local z out of the face.
    const F::Matrix pose = Frame({1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {1500, 600 - 126, 760});
    builder.AddNode("Clock_hands01", "", pose);
    QuadMesh hour;
    hour.AddBox({0, 35, 0}, {7, 35, 2});
    hour.AddTo(builder, "Clock_Arrow_hour01", "Clock hand 01", F::Identity(), "Clock_hands01");
    builder.AddNode("Clock_hands02", "", pose);
    QuadMesh minute;
    minute.AddBox({0, 50, -3}, {4, 50, 2});
    minute.AddTo(builder, "Clock_Arrow_min01", "Clock hand 01", F::Identity(), "Clock_hands02");
}

// The windmill: a tapering tower and four sails turning about the hub's y axis.
void AddWindmill(F& builder)
{
    QuadMesh tower;
    tower.AddBox({0, 0, 350}, {160, 160, 350});
    tower.AddTo(builder, "Windmill01", "House 01", F::Translation(2600, 200, 0));
    Roof(320, 320, 220).AddTo(builder, "Windmill_roof01", "Roof 01", F::Translation(0, 0, 700), "Windmill01");
    builder.AddNode("Windmill Fan", "", Frame({1, 0, 0}, {0, -1, 0}, {0, 0, -1}, {2600, 200 - 200, 620}));
    QuadMesh sails;
    for (int sail = 0; sail < 4; ++sail)
    {
        const float a = kPi * 0.5f * static_cast<float>(sail);
        const Vec along{std::cos(a), 0, std::sin(a)};
        const Vec across{-std::sin(a) * 40.0f, 0, std::cos(a) * 40.0f};
        sails.AddQuad({along[0] * 200.0f, 0, along[2] * 200.0f}, {along[0] * 180.0f, 0, along[2] * 180.0f}, across);
    }
    sails.AddTo(builder, "Windmill_fan01", "Sail 01", F::Identity(), "Windmill Fan");
    QuadMesh lamp;
    lamp.AddQuad({0, 0, 0}, {35, 0, 0}, {0, 0, 45});
    lamp.AddTo(builder, "Windmill_lamp01", "Windmill_lamp 01", F::Translation(2600, 200 - 162, 250));
}

void AddMaterials(F& builder)
{
    builder.AddMaterial("Snow 01", {{"Diffuse", {"snow.png"}}});
    builder.AddMaterial("Ice 01_Water01_01", {{"Diffuse", {"ice.png"}}});
    builder.AddMaterial("Ice 01_Water02_01", {{"Diffuse", {"ice.png"}}});
    builder.AddMaterial("Iceberg 01_Islands01", {{"Diffuse", {"iceberg.png"}}});
    builder.AddMaterial("Iceberg 01_Ice water01", {{"Diffuse", {"iceberg.png"}}});
    builder.AddMaterial("House 01", {{"Diffuse", {"wood.png"}}});
    builder.AddMaterial("Roof 01", {{"Diffuse", {"roof.png"}}});
    builder.AddMaterial("Bark 01", {{"Diffuse", {"wood.png"}}});
    builder.AddMaterial("Sail 01", {{"Diffuse", {"sail.png"}}});
    builder.AddMaterial("Clock face 01", {{"Diffuse", {"clockface.png"}}});
    builder.AddMaterial("Clock hand 01", {{"Diffuse", {"hand.png"}}});
    builder.AddMaterial("Gift 01", {{"Diffuse", {"gift.png"}}});
    builder.AddMaterial("Deer 01", {{"Diffuse", {"deer.png"}}});
    builder.AddMaterial("Sleigh 01", {{"Diffuse", {"sleigh.png"}}});
    builder.AddMaterial("Smoke 01", {{"DiffuseAlpha", {"smoke.png"}}});
    const std::vector<std::string> frames = {"fir_light0.png", "fir_light1.png", "fir_light2.png", "fir_light3.png"};
    builder.AddMaterial("Fir 01", {{"Diffuse", {"fir.png"}}, {"Light", frames}});
    builder.AddMaterial("Fir 02", {{"Diffuse", {"fir.png"}}, {"Light", frames}});
    for (int lamp = 1; lamp <= 4; ++lamp)
        builder.AddMaterial(Numbered("Tree_Lamp %02d", lamp), {{"Diffuse", {"lamp.png"}}});
    builder.AddMaterial("House_lamp 01", {{"Diffuse", {"lamp.png"}}});
    builder.AddMaterial("Windmill_lamp 01", {{"Diffuse", {"lamp.png"}}});
}

bool WriteScene(const std::string& path)
{
    F builder;
    AddMaterials(builder);
    QuadMesh ground;
    ground.AddQuad({0, 0, 0}, {8000, 0, 0}, {0, 8000, 0});
    ground.AddTo(builder, "Ground01", "Snow 01");
    // The frozen pond in front of the village and a strip of it to the side.
    QuadMesh pond;
    pond.AddQuad({0, 0, 0}, {1500, 0, 0}, {0, 700, 0});
    pond.AddTo(builder, "Water01_01", "Ice 01_Water01_01", F::Translation(0, -1000, 3));
    QuadMesh strip;
    strip.AddQuad({0, 0, 0}, {500, 0, 0}, {0, 300, 0});
    strip.AddTo(builder, "Water01_02", "Ice 01_Water02_01", F::Translation(-2000, -700, 3));
    QuadMesh floe;
    floe.AddBox({0, 0, 0}, {120, 90, 30});
    floe.AddTo(builder, "Iceberg01", "Iceberg 01_Islands01", F::Translation(-700, -1200, 10));
    QuadMesh rim;
    rim.AddBox({0, 0, 0}, {1520, 30, 20});
    rim.AddTo(builder, "Ice_water01", "Iceberg 01_Ice water01", F::Translation(0, -300, 5));
    QuadMesh gift;
    gift.AddBox({0, 0, 0}, {90, 90, 90});
    gift.AddTo(builder, "Gift_box01", "Gift 01", F::Translation(YulemontKit::kGiftX, YulemontKit::kGiftY, 200));

    AddHouse(builder, 1, -200, 900, 700, 500, 380);
    AddHouse(builder, 2, 700, 1100, 600, 450, 340);
    AddHouse(builder, 3, -2000, 700, 650, 500, 360);
    AddSmoke(builder, "bb_Smoke03_01", -200 + 175, 900 + 50, 380 + 266 + 90);
    AddSmoke(builder, "bb_SmokeA", 700 + 150, 1100 + 45, 340 + 238 + 90);
    AddTree(builder);
    AddForest(builder);
    AddClock(builder);
    AddWindmill(builder);

    KitFigures::AddDeer(builder, 1, -1500, -300, 0.6f);
    KitFigures::AddDeer(builder, 2, -1250, -150, -0.4f);
    KitFigures::AddSleigh(builder, 0, 0, 2000);

    builder.AddNode("Dummy_snow01", "", F::Translation(0, 0, 2600));
    const float fov = 0.85f;
    builder.AddCamera("Camera01_s_01", "", F::LookingAt({0, -4200, 900}, {0, 600, 380}),
                      F::Perspective(fov, 16.0f / 9.0f, 20.0f, 40000.0f));
    // The shadow camera looks straight down on the walkers' field.
    builder.AddCamera("Cam_shadow01", "", F::LookingAt({0, -700, 4500}, {0, -700, 0}),
                      F::Perspective(1.2f, 1.0f, 100.0f, 10000.0f));
    ScenePack::Light& moon = builder.AddLight("Omni01", "", ScenePack::Light::POINT, F::Translation(-2000, -3000, 4000));
    moon.mutable_diffuse()->set_r(0.7f);
    moon.mutable_diffuse()->set_g(0.75f);
    moon.mutable_diffuse()->set_b(0.9f);
    moon.set_range(30000.0f);
    moon.set_attenconst(1.0f);
    return builder.Write(path);
}

// The ground the walkers walk: a field over the snow in front of the village
// and the pond, hidden by the unit controller.
constexpr SnowKitPieces::WalkGrid kField{-3500.0f, -2500.0f, 100.0f, 70, 32};

bool WriteUnitScene(const std::string& path)
{
    F builder;
    builder.AddMaterial("Walker 01", {{"Diffuse", {"coat_red.png"}}});
    builder.AddMaterial("Walker 02", {{"Diffuse", {"coat_green.png"}}});
    builder.AddMaterial("Lantern 01", {{"Diffuse", {"lamp.png"}}});
    builder.AddMaterial("Walk field 01", {{"Diffuse", {"snow.png"}}});
    SnowKitPieces::WalkField(kField).AddTo(builder, "Unit_walk01", "Walk field 01");
    KitFigures::AddWalker(builder, 1, -2900, -150, "Walker 01", true);
    KitFigures::AddWalker(builder, 2, 2300, -2300, "Walker 02", false);
    // Carries the walkers' materials for the scene files that want them loaded.
    QuadMesh holder;
    holder.AddQuad({0, 0, 0}, {5, 0, 0}, {0, 5, 0});
    holder.AddTo(builder, "Unit_mat01", "Walker 01", F::Translation(0, 0, -50));
    return builder.Write(path);
}

// Two villagers, each to and fro along a way of its own: one along the
// village front with a lantern, one across the frozen pond.
const std::string kUnitScript = R"(-- The village's walkers: each goes to and fro between the ends of its way,
-- shown from its first step; the scene fades it in and out along each way.
UnitSurface = "Unit_walk01"
LoadSurface = true

Ways = {
    {unit = "Walker01", dummy = "Unit01_Dummy", mesh = "Unit01", bone = "Unit01_Bip01", name = "Man01",
     from = Vector(-2900, -150, 0), to = Vector(2900, -150, 0)},
    {unit = "Walker02", dummy = "Unit02_Dummy", mesh = "Unit02", bone = "Unit02_Bip01", name = "Woman01",
     from = Vector(2300, -2300, 0), to = Vector(-2300, 300, 0)},
}

function Proxy:Init() end
function Proxy:Render() end

function Manager:Init()
    for _, way in ipairs(Ways) do
        local unit = self:AddUnit(way.dummy, way.mesh, way.unit, "Walk")
        if unit then
            unit:SetVariable("OrigName", way.name)
            unit:AddSkeletalAnimation("Walk", way.bone, "", 0, 24)
            unit:ForceSetPosition(way.from[1], way.from[2], way.from[3])
        end
    end
end
)" + std::string(SnowKitPieces::kToAndFroWalk);

using SnowKitPieces::Grain;
using SnowKitPieces::Picture;
using SnowKitPieces::Rgba;

bool WriteTextures(const std::string& folder)
{
    bool ok = Picture(folder + "/snow.png", 64, 64, [](float u, float v) {
        const float g = 0.85f + 0.1f * Grain(u, v);
        return Rgba{g * 0.85f, g * 0.9f, g, 1};
    });
    ok = ok && Picture(folder + "/ice.png", 64, 64, [](float u, float v) {
        const float g = 0.1f * Grain(u, v);
        return Rgba{0.35f + g, 0.5f + g, 0.65f + g, 1};
    });
    ok = ok && Picture(folder + "/iceberg.png", 32, 32, [](float u, float v) {
        const float g = 0.1f * Grain(u, v);
        return Rgba{0.75f + g, 0.85f + g, 0.95f, 1};
    });
    ok = ok && Picture(folder + "/wood.png", 64, 64, [](float u, float v) {
        const float plank = std::fmod(v * 8.0f, 1.0f) < 0.08f ? 0.5f : 1.0f;
        const float g = plank * (0.8f + 0.2f * Grain(std::floor(v * 8.0f), u));
        return Rgba{0.45f * g, 0.28f * g, 0.16f * g, 1};
    });
    ok = ok && Picture(folder + "/roof.png", 64, 64, [](float u, float v) {
        const float snow = v < 0.75f ? 1.0f : 0.0f;
        const float g = 0.9f + 0.1f * Grain(u, v);
        return snow ? Rgba{0.88f * g, 0.9f * g, 0.96f * g, 1} : Rgba{0.4f, 0.15f, 0.1f, 1};
    });
    ok = ok && Picture(folder + "/fir.png", 64, 64, [](float u, float v) {
        const float snow = Grain(std::floor(u * 16.0f), std::floor(v * 16.0f)) > 0.8f ? 1.0f : 0.0f;
        return snow ? Rgba{0.85f, 0.9f, 0.95f, 1} : Rgba{0.08f, 0.3f + 0.1f * Grain(u, v), 0.12f, 1};
    });
    // The fir's light: one warm spot per frame, at the lamp of that frame.
    for (int frame = 0; frame < 4; ++frame)
    {
        ok = ok && Picture(folder + "/" + Numbered("fir_light%d.png", frame), 64, 64, [frame](float u, float v) {
            const float du = u - 0.125f - 0.25f * static_cast<float>(frame);
            const float dv = v - 0.5f;
            const float spot = std::exp(-(du * du + dv * dv) * 60.0f);
            return Rgba{0.7f + 0.6f * spot, 0.7f + 0.45f * spot, 0.75f + 0.1f * spot, 1};
        });
    }
    ok = ok && Picture(folder + "/lamp.png", 16, 16, [](float, float) { return Rgba{1.0f, 0.85f, 0.45f, 1}; });
    ok = ok && Picture(folder + "/star.png", 16, 16, [](float, float) { return Rgba{1.0f, 0.15f, 0.1f, 1}; });
    ok = ok && Picture(folder + "/star_dim.png", 16, 16, [](float, float) { return Rgba{0.6f, 0.05f, 0.05f, 1}; });
    ok = ok && Picture(folder + "/deer.png", 16, 16, [](float u, float v) {
        const float g = 0.85f + 0.15f * Grain(u, v);
        return Rgba{0.5f * g, 0.33f * g, 0.2f * g, 1};
    });
    ok = ok && Picture(folder + "/sleigh.png", 16, 16, [](float u, float v) {
        return v < 0.2f ? Rgba{0.9f, 0.75f, 0.2f, 1} : Rgba{0.7f + 0.1f * Grain(u, v), 0.08f, 0.06f, 1};
    });
    ok = ok && Picture(folder + "/coat_red.png", 16, 16, [](float u, float v) {
        return v < 0.2f ? Rgba{0.85f, 0.8f, 0.7f, 1} : Rgba{0.7f + 0.1f * Grain(u, v), 0.12f, 0.1f, 1};
    });
    ok = ok && Picture(folder + "/coat_green.png", 16, 16, [](float u, float v) {
        return v < 0.2f ? Rgba{0.85f, 0.8f, 0.7f, 1} : Rgba{0.1f, 0.45f + 0.1f * Grain(u, v), 0.2f, 1};
    });
    ok = ok && Picture(folder + "/sail.png", 32, 32, [](float u, float v) {
        const float g = 0.85f + 0.1f * Grain(u, v);
        return Rgba{0.85f * g, 0.8f * g, 0.7f * g, 1};
    });
    ok = ok && SnowKitPieces::WriteClockFace(folder + "/clockface.png");
    ok = ok && Picture(folder + "/hand.png", 8, 8, [](float, float) { return Rgba{0.05f, 0.05f, 0.05f, 1}; });
    ok = ok && Picture(folder + "/gift.png", 32, 32, [](float u, float v) {
        const bool ribbon = std::fabs(u - 0.5f) < 0.08f || std::fabs(v - 0.5f) < 0.08f;
        return ribbon ? Rgba{1.0f, 0.85f, 0.2f, 1} : Rgba{1.0f, 0.0f, 0.0f, 1};
    });
    ok = ok && Picture(folder + "/smoke.png", 32, 64, [](float u, float v) {
        const float du = (u - 0.5f) * 2.0f;
        const float dv = (v - 0.5f) * 2.0f;
        const float a = std::max(0.0f, 1.0f - du * du - dv * dv) * (0.6f + 0.4f * Grain(u, v));
        return Rgba{0.75f, 0.75f, 0.78f, a};
    });
    ok = ok && Picture(folder + "/nightsky.png", 128, 128, [](float u, float v) {
        const bool star = Grain(std::floor(u * 128.0f), std::floor(v * 128.0f)) > 0.985f;
        const float dusk = 0.3f * v;
        return star ? Rgba{0.9f, 0.9f, 1.0f, 1} : Rgba{0.04f + 0.5f * dusk, 0.06f + 0.3f * dusk, 0.18f + 0.2f * dusk, 1};
    });
    // Four soft flakes on a 2 x 2 atlas.
    ok = ok && Picture(folder + "/SnowParticle.tga", 64, 64, [](float u, float v) {
        const float cu = std::fmod(u * 2.0f, 1.0f) - 0.5f;
        const float cv = std::fmod(v * 2.0f, 1.0f) - 0.5f;
        const float a = std::max(0.0f, 1.0f - 4.0f * (cu * cu + cv * cv));
        return Rgba{1, 1, 1, a * a};
    });
    return ok;
}

bool WriteSounds(const std::string& folder)
{
    return KitSounds::Write(folder, {{"music01.ogg", KitSound::MusicFestive, 8.0},
                                     {"birds01.ogg", KitSound::BirdChorus, 4.0}});
}

const char* const kValues = "Ambient.r 0.35\n"
                            "Ambient.g 0.38\n"
                            "Ambient.b 0.5\n"
                            "Snowfall.Emitter.AreaRadius 3200\n"
                            "Snowfall.Emitter.DispersionRadius 0.3\n"
                            "Snowfall.ParticleMoveSpeedFrom 120\n"
                            "Snowfall.ParticleMoveSpeedTo 180\n"
                            "Snowfall.ParticleAppearTimeFrom 0.002\n"
                            "Snowfall.ParticleAppearTimeTo 0.006\n"
                            "Snowfall.Renderer.NumWidthParticles 2\n"
                            "Snowfall.Renderer.NumHeightParticles 2\n"
                            "Snowfall.Renderer.NumParticlesOnTexture 4\n"
                            "Snowfall.Height1 2600\n"
                            "Snowfall.Height2 0\n"
                            "Snowfall.Color2.r 0.7\n"
                            "Snowfall.Color2.g 0.75\n"
                            "Snowfall.Color2.b 0.9\n"
                            "SmokeTextured.Alpha 0.6\n"
                            "SmokeTextured.Noise.Scale 0.002\n"
                            "SmokeTextured.Noise.Frequency 0.3\n"
                            "SmokeTextured.Noise.Strength 40\n"
                            "SmokeTextured.Noise.NoiseMove_Speed 20\n"
                            "SmokeTextured.TextureAnim_Speed.03_01 0.05\n"
                            "SmokeTextured.TextureAnim_Speed.1_1 0.07\n"
                            "FirLightmapAnimation.FPS 0.5\n"
                            "FirLightmapAnimation.ColourOn 1\n"
                            "FirLightmapAnimation.ColourOff 0.15\n"
                            "Redstar_FPS 1\n"
                            "Windmill.Speed 0.4\n"
                            // The moon: the light tuning would otherwise leave it unfaded, burning the lit skins white.
                            "Light.Range 30000\n"
                            "Light.AttenConst 1\n"
                            "Glow.BlurSize 256\n"
                            "Glow.TotalBlur 6\n"
                            "Ice.Bump.Fresnel 0.6\n"
                            "Ice.Bump.ReflectIntencity 0.5\n"
                            "Ice.Bump.ReflectionColor.R 0.8\n"
                            "Ice.Bump.ReflectionColor.G 0.9\n"
                            "Ice.Bump.ReflectionColor.B 1\n"
                            "Ice.Bump.Tile 4\n"
                            "Ice.Bump.ProjectionScale.x 1\n"
                            "Ice.Bump.ProjectionScale.y 1\n"
                            "Ice.Bump.ProjectionScale.z 1\n"
                            "Scene.Yulemont_SSS.Materials.Iceberg_01_Islands01.FresnelPow 3\n"
                            "Scene.Yulemont_SSS.Materials.Iceberg_01_Islands01.MinReflect 0.1\n"
                            "Scene.Yulemont_SSS.Materials.Iceberg_01_Islands01.ReflectFactor 0.6\n"
                            "Scene.Yulemont_SSS.Materials.Iceberg_01_Ice_water01.FresnelPow 3\n"
                            "Scene.Yulemont_SSS.Materials.Iceberg_01_Ice_water01.MinReflect 0.1\n"
                            "Scene.Yulemont_SSS.Materials.Iceberg_01_Ice_water01.ReflectFactor 0.6\n"
                            "Shadow.Texture.Width 512\n"
                            "Shadow.Texture.Height 512\n"
                            "Shadow.CameraFov 1.2\n"
                            "Shadow.AspectRatio 1\n"
                            "Shadow.Blur.ResultTextureSize 256\n"
                            "Shadow.Blur.TotalBlur 4\n"
                            "Shadow.Color.R 0.2\n"
                            "Shadow.Color.G 0.2\n"
                            "Shadow.Color.B 0.25\n"
                            "Sounds.Birds.MaxVolume 60\n"
                            "Units.People.Speeds.Man01 140\n"
                            "Units.People.OrigSpeeds.Man01 140\n"
                            "Units.People.Speeds.Woman01 120\n"
                            "Units.People.OrigSpeeds.Woman01 130\n";
}

bool YulemontKit::Write(const std::string& folder)
{
    std::error_code error;
    for (const char* sub : {"Textures", "Sounds"})
        std::filesystem::create_directories(folder + "/" + sub, error);
    return WriteScene(folder + "/Yulemont.SSS") && SnowKitPieces::WriteNightSky(folder + "/Skybox2048.SSS", "Night sky", "nightsky.png", 20000.0f) &&
           WriteUnitScene(folder + "/units.SSS") && WriteText(folder + "/Units.lua", kUnitScript) &&
           SnowKitPieces::WriteWalkSurface(folder + "/UnitSurface.bin", kField) &&
           WriteText(folder + "/values.txt", kValues) &&
           WriteText(folder + "/refl_list.txt", "House.*\nWindmill.*\nClock.*\nChristmasTree.*\nTree_Lamp.*\n"
                                                 "Gift_box.*\nland_fir01\nIceberg01\nUnit0[0-9].*\n") &&
           WriteText(folder + "/shadowed.txt", "Ground01\nWater01_01\n") &&
           WriteText(folder + "/glow_objects.txt", "Redstar01\nHouse_lamp.*\nWindmill_lamp01\n") &&
           WriteText(folder + "/glow_occluders.txt", "House0[1-3]\nChristmasTree01\n") &&
           WriteText(folder + "/TwoSidedObjects.txt", "Windmill_fan01\nbb_Smoke.*\n") &&
           WriteTextures(folder + "/Textures") && WriteSounds(folder + "/Sounds");
}
