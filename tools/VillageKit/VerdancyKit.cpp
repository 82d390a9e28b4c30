#include "VerdancyKit.h"

#include "HathercombeKit.h"
#include "VillagePictures.h"

#include <KitText.h>
#include <MeshBytesWriter.h>
#include <QuadMesh.h>
#include <QuadPieces.h>
#include <SceneFileBuilder.h>
#include <ShapeMesh.h>
#include <SnowKitPieces.h>
#include <KitSounds.h>
#include <WoodlandPieces.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using F = SceneFileBuilder;
using KitText::Numbered;
using SnowKitPieces::Grain;
using SnowKitPieces::Picture;
using SnowKitPieces::Rgba;
using Vec = QuadMesh::Vec;

// The lake's surface: the harbour's sea.
constexpr float kLakeZ = -30.0f;

using QuadPieces::BoxMesh;

// Drops the harbour's own yachts: the lake's sail routes instead.
void RemoveHarbourYachts(F& builder)
{
    auto* objects = builder.GetScene().mutable_geomobject();
    for (int i = objects->size() - 1; i >= 0; --i)
        if (objects->Get(i).object().name().rfind("Yacht0", 0) == 0)
            objects->DeleteSubrange(i, 1);
}

// Every mesh of the object wears the material.
void Wear(F& builder, const std::string& object, const std::string& material)
{
    for (ScenePack::GeomObject& geom : *builder.GetScene().mutable_geomobject())
        if (geom.object().name() == object)
            for (ScenePack::MeshFrame& frame : *geom.mutable_meshframe())
                for (ScenePack::Mesh& mesh : *frame.mutable_mesh())
                    mesh.set_materialname(material);
}

// The wet stone after the rain: squares, a path, a bridge over the pond, the
// pier to the lighthouse, each bumped and mirroring; the quay wall without a
// bump map.
void AddWetStone(F& builder)
{
    const auto wet = [&builder](const std::string& name, const std::string& picture) {
        builder.AddMaterial(name, {{"Diffuse", {picture}}, {"Bump", {"wet_bump.png"}}});
    };
    wet("Square_church_wet 01", "wet_cobbles.png");
    wet("Brick_wet 01", "wet_brick.png");
    wet("Square_school_wet 01", "wet_cobbles.png");
    wet("Bridge_stone_wet 01", "stone.png");
    wet("Lighthouse_bridge_wet 01", "wet_brick.png");
    builder.AddMaterial("River_wall_wet 01", {{"Diffuse", {"stone.png"}}});

    const auto slab = [&builder](const std::string& name, const std::string& material, float x, float y, float z,
                                 float halfX, float halfY) {
        QuadMesh top;
        top.AddQuad({0, 0, 0}, {halfX, 0, 0}, {0, halfY, 0});
        top.AddTo(builder, name, material, F::Translation(x, y, z));
    };
    slab("Square_church01", "Square_church_wet 01", -1800, 300, 2, 500, 200);
    slab("Square_school01", "Square_school_wet 01", 1700, 300, 2, 500, 200);
    slab("Brick_path01", "Brick_wet 01", 0, -300, 2, 120, 280);
    BoxMesh({0, 0, 0}, {70, 460, 12}).AddTo(builder, "Bridge_stone01", "Bridge_stone_wet 01",
                                        F::Translation(HathercombeKit::kPondX + 300, HathercombeKit::kPondY, 18));
    BoxMesh({0, 0, 0}, {6000, 6, 40}).AddTo(builder, "River_wall01", "River_wall_wet 01", F::Translation(0, 2006, -40));
    BoxMesh({0, 0, 0}, {90, 160, 10}).AddTo(builder, "Lighthouse_bridge01", "Lighthouse_bridge_wet 01",
                                        F::Translation(2600, 2110, -8));
}

// A yacht along its local x: a hull with a pointed bow and its mast (the first
// sub-entity) and a mainsail with a jib on both faces (the second).
void VerdancyKitAddYacht(F& builder, int number, const std::string& hullMaterial, const std::string& sailMaterial)
{
    const std::string dummy = Numbered("Dummy_Yacht%02d", number);
    builder.AddNode(dummy, "", F::Translation(0, 3000.0f + 2000.0f * static_cast<float>(number), kLakeZ));
    // The deck's outline from the stern round the starboard side to the bow and back.
    const std::vector<std::array<float, 2>> deck = {{-200, -55}, {0, -70}, {120, -55}, {230, 0},
                                                     {120, 55},  {0, 70},  {-200, 55}};
    ShapeMesh hull;
    const uint32_t centre = hull.AddVertex({0, 0, 45}, {0, 0, 1}, 0.5f, 0.5f);
    for (size_t i = 0; i < deck.size(); ++i)
    {
        const auto& a = deck[i];
        const auto& b = deck[(i + 1) % deck.size()];
        // The deck, seen from above.
        hull.AddTriangle(centre, hull.AddVertex({a[0], a[1], 45}, {0, 0, 1}, 0, 0),
                         hull.AddVertex({b[0], b[1], 45}, {0, 0, 1}, 1, 0), {0, 0, 1});
        // The side down to the keel line, narrower under water.
        const float nx = b[1] - a[1];
        const float ny = a[0] - b[0];
        const float length = std::sqrt(nx * nx + ny * ny);
        const Vec out{nx / length, ny / length, 0};
        hull.AddQuad(hull.AddVertex({a[0], a[1], 45}, out, 0, 0), hull.AddVertex({b[0], b[1], 45}, out, 1, 0),
                     hull.AddVertex({b[0] * 0.9f, b[1] * 0.4f, -30}, out, 1, 1),
                     hull.AddVertex({a[0] * 0.9f, a[1] * 0.4f, -30}, out, 0, 1), out);
    }
    hull.AddBox({20, 0, 300}, {5, 5, 260});
    ShapeMesh sails;
    for (float side : {-1.0f, 1.0f})
    {
        const Vec out{0, side, 0};
        const float y = 2.0f * side;
        sails.AddTriangle(sails.AddVertex({12, y, 80}, out, 0, 1), sails.AddVertex({12, y, 540}, out, 0, 0),
                          sails.AddVertex({-190, y, 80}, out, 1, 1), out);
        sails.AddTriangle(sails.AddVertex({30, y, 500}, out, 0, 0), sails.AddVertex({225, y, 55}, out, 1, 1),
                          sails.AddVertex({30, y, 70}, out, 0, 1), out);
    }
    ScenePack::GeomObject& yacht = hull.AddTo(builder, Numbered("Yacht%02d", number), hullMaterial, F::Identity(), dummy);
    MeshBytesWriter::FillMesh(*yacht.mutable_meshframe(0)->add_mesh(), sailMaterial, ShapeMesh::kVertexFormat,
                              sails.Vertices(), sails.Indices());
}

// Four sets of eight yacht materials: hull and sail first; the last one lacks "Yacht_R2 08".
void AddYachtMaterials(F& builder)
{
    const struct
    {
        const char* set;
        const char* hull;
        const char* sail;
    } sets[] = {{"Yacht_L1", "hull.png", "sail.png"},
                {"Yacht_L2", "yacht_navy.png", "sail_red.png"},
                {"Yacht_R1", "yacht_green.png", "sail.png"},
                {"Yacht_R2", "yacht_red.png", "sail_blue.png"}};
    for (const auto& set : sets)
        for (int i = 1; i <= 8; ++i)
            if (std::string(set.set) != "Yacht_R2" || i != 8)
                builder.AddMaterial(Numbered((std::string(set.set) + " %02d").c_str(), i),
                                    {{"Diffuse", {i == 2 ? set.sail : set.hull}}});
}

void AddYachts(F& builder)
{
    AddYachtMaterials(builder);
    VerdancyKitAddYacht(builder, 1, "Yacht_L1 01", "Yacht_L1 02");
    VerdancyKitAddYacht(builder, 2, "Yacht_R1 01", "Yacht_R1 02");
    // The near route across the lake, its nodes made out of name order.
    builder.AddNode("Yacht01_c", "", F::Translation(4800, 3300, kLakeZ));
    builder.AddNode("Yacht01_a", "", F::Translation(-4800, 3400, kLakeZ));
    builder.AddNode("Yacht01_b", "", F::Translation(0, 3900, kLakeZ));
    // The far route, longer and winding.
    const float far[4][2] = {{6500, 5200}, {2000, 6200}, {-2000, 5400}, {-6500, 6000}};
    for (int i = 0; i < 4; ++i)
        builder.AddNode(std::string("Yacht02_") + static_cast<char>('a' + i), "", F::Translation(far[i][0], far[i][1], kLakeZ));
}

// Sun rays slanting through the damp air over the green.
void AddSunRays(F& builder)
{
    builder.AddMaterial("Ray 01", {{"DiffuseAlpha", {"ray.png"}}});
    for (int i = 0; i < 3; ++i)
    {
        QuadMesh ray;
        ray.AddBillboardCard({0, 0, 0}, 110, 700);
        ray.AddTo(builder, Numbered("bb_Ray%02d", i + 1), "Ray 01",
                  F::Translation(-1300.0f + 500.0f * static_cast<float>(i), -150.0f - 80.0f * static_cast<float>(i), 700));
    }
}

void AddLake(F& builder)
{
    RemoveHarbourYachts(builder);
    Wear(builder, "Sea01", "SimpleWater");
    AddWetStone(builder);
    // Spruces of twigs that the scene draws opaque.
    builder.AddMaterial("Spruce_Twig01", {{"DiffuseAlpha", {"spruce.png"}}});
    WoodlandPieces::AddFir(builder, "Spruce01", -2600, -300, 0.75f, "Spruce_Twig01");
    WoodlandPieces::AddFir(builder, "Spruce02", 2450, -250, 0.75f, "Spruce_Twig01");
    AddYachts(builder);
    AddSunRays(builder);
}

const std::string kLakeValues = "Yacht.Speed 260\n"
                                "Yacht.WaitTime.Min 4\n"
                                "Yacht.WaitTime.Max 9\n";

bool VerdancyKitWritePictures(const std::string& folder)
{
    const auto grain = [](float base, float u, float v, float amount) {
        return base + amount * (Grain(std::floor(u * 64.0f), std::floor(v * 64.0f)) - 0.5f);
    };
    const std::string textures = folder + "/Textures/";
    bool ok = Picture(textures + "wet_cobbles.png", 64, 64, [&](float u, float v) {
        const bool joint = std::fmod(u * 8.0f, 1.0f) < 0.1f || std::fmod(v * 8.0f, 1.0f) < 0.1f;
        const float g = joint ? 0.18f : grain(0.38f, u, v, 0.12f);
        return Rgba{g, g * 0.97f, g * 0.95f, 1};
    });
    ok = ok && Picture(textures + "wet_brick.png", 64, 64, [&](float u, float v) {
        const float row = std::floor(v * 8.0f);
        const bool joint = std::fmod(v * 8.0f, 1.0f) < 0.12f || std::fmod(u * 4.0f + 0.5f * row, 1.0f) < 0.06f;
        return joint ? Rgba{0.2f, 0.18f, 0.16f, 1} : Rgba{grain(0.45f, u, v, 0.1f), 0.2f, 0.15f, 1};
    });
    // Stones that bulge: the normal tilts toward each stone's rim.
    ok = ok && Picture(textures + "wet_bump.png", 64, 64, [](float u, float v) {
        const float du = std::fmod(u * 8.0f, 1.0f) - 0.5f;
        const float dv = std::fmod(v * 8.0f, 1.0f) - 0.5f;
        return Rgba{0.5f + 0.6f * du, 0.5f + 0.6f * dv, 0.85f, 1};
    });
    ok = ok && Picture(textures + "spruce.png", 32, 32, [&](float u, float v) {
        return Rgba{0.08f, grain(0.3f, u, v, 0.15f), 0.12f, 1};
    });
    for (const auto& [file, colour] : {std::pair<const char*, Rgba>{"yacht_navy.png", {0.1f, 0.15f, 0.4f, 1}},
                                       {"yacht_green.png", {0.1f, 0.4f, 0.25f, 1}},
                                       {"yacht_red.png", {0.65f, 0.1f, 0.1f, 1}},
                                       {"sail_blue.png", {0.55f, 0.7f, 0.95f, 1}}})
        ok = ok && VillagePictures::Plain(textures + file, colour);
    ok = ok && Picture(textures + "ray.png", 16, 64, [](float u, float v) {
        const float across = 1.0f - std::fabs(u - 0.5f) * 2.0f;
        return Rgba{1.0f, 0.97f, 0.85f, 0.35f * across * (1.0f - 0.6f * v)};
    });
    ok = ok && Picture(textures + "sail_red.png", 16, 16, [](float, float v) {
        return std::fmod(v * 4.0f, 1.0f) < 0.5f ? Rgba{0.9f, 0.2f, 0.15f, 1} : Rgba{0.98f, 0.96f, 0.9f, 1};
    });
    // The sky over the village with the houses' shade below the horizon,
    // a panorama from the zenith (top) down.
    ok = ok && VillagePictures::Dds(folder + "/Environment_shadow.dds", 64, [](float, float v) {
        return v < 0.5f ? Rgba{0.5f + 0.3f * v, 0.68f + 0.3f * v, 0.95f, 1} : Rgba{0.25f, 0.27f, 0.25f, 1};
    });
    return ok;
}
}

namespace VerdancyKit
{
const std::string& Values()
{
    static const std::string values = [] {
        std::string text = HathercombeKit::Values() + kLakeValues;
        for (const char* wet : {"Square_church_wet", "Brick_wet", "Square_school_wet", "Bridge_stone_wet",
                                "River_wall_wet", "Lighthouse_bridge_wet"})
        {
            const std::string base = std::string("Scene.units_sss.Materials.") + wet + "_01.";
            text += base + "FresnelPow 4\n" + base + "MinReflect 0.08\n" + base + "ReflectFactor 0.75\n";
        }
        return text;
    }();
    return values;
}

bool WriteLakeVillage(const std::string& folder, const std::string& sceneFile,
                      const std::function<void(SceneFileBuilder&)>& extras, const std::string& values)
{
    HathercombeKit::Extras village;
    village.scene = [&extras](F& builder) {
        AddLake(builder);
        if (extras)
            extras(builder);
    };
    return HathercombeKit::WriteVillage(folder, sceneFile, village) &&
           KitText::WriteText(folder + "/values.txt", Values() + values) && VerdancyKitWritePictures(folder) &&
           KitSounds::Write(folder + "/aurelis.ogg", KitSound::MusicSea, 8.0);
}

bool Write(const std::string& folder)
{
    return WriteLakeVillage(folder, "Verdancy.SSS", nullptr, "");
}
}
