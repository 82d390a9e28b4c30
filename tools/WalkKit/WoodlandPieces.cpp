#include "WoodlandPieces.h"

#include <KitVectors.h>
#include <QuadMesh.h>
#include <ShapeMesh.h>

#include <cmath>

namespace
{
using F = SceneFileBuilder;
using WoodlandPieces::Vec;

using KitVectors::kPi;
constexpr float kSkyHalfSide = 15000.0f;

// A frame turned by heading about z, at a place.
F::Matrix Heading(float heading, const Vec& at)
{
    const float c = std::cos(heading);
    const float s = std::sin(heading);
    return {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, at[0], at[1], at[2], 1};
}
}

void WoodlandPieces::AddMaterials(SceneFileBuilder& builder)
{
    builder.AddMaterial("Grass 01", {{"Diffuse", {"grass.png"}}});
    builder.AddMaterial("Path 01", {{"Diffuse", {"path.png"}}});
    builder.AddMaterial("Water 01", {{"Diffuse", {"water.png"}}});
    builder.AddMaterial("Bark 01", {{"Diffuse", {"bark.png"}}});
    builder.AddMaterial("Oak leaves 01", {{"Diffuse", {"oak_leaves.png"}}});
    builder.AddMaterial("Bush 01", {{"DiffuseAlpha", {"bush.png"}}});
    builder.AddMaterial("Panorama 01", {{"Diffuse", {"panorama.png"}}});
    builder.AddMaterial("Lamp 01", {{"Diffuse", {"lamp.png"}}});
    builder.AddMaterial("Lamp halo 01", {{"DiffuseAlpha", {"halo.png"}}});
    builder.AddMaterial("Fader_Mist 01", {{"DiffuseAlpha", {"mist.png"}}});
    builder.AddMaterial("Leaf 01", {{"Diffuse", {"leaf.png"}}});
    builder.AddMaterial("Ray 01", {{"DiffuseAlpha", {"ray.png"}}});
    builder.AddMaterial("Bullfinch 01", {{"Diffuse", {"bullfinch.png"}}});
    builder.AddMaterial("Squirrel 01", {{"Diffuse", {"squirrel.png"}}});
    builder.AddMaterial("Deer 01", {{"Diffuse", {"deer.png"}}});
    builder.AddMaterial("Heather 01", {{"Diffuse", {"heather.png"}}});
}

void WoodlandPieces::AddGround(SceneFileBuilder& builder, const std::string& name, const std::string& material,
                               float half, float z)
{
    QuadMesh ground;
    ground.AddQuad({0, 0, 0}, {half, 0, 0}, {0, half, 0});
    ground.AddTo(builder, name, material, F::Translation(0, 0, z));
}

void WoodlandPieces::AddStrip(SceneFileBuilder& builder, const std::string& name, const std::string& material,
                              const std::array<float, 2>& a, const std::array<float, 2>& b, float width)
{
    const float dx = b[0] - a[0];
    const float dy = b[1] - a[1];
    const float length = std::sqrt(dx * dx + dy * dy);
    const float side = 0.5f * width / length;
    QuadMesh strip;
    // Along the strip, then across it to the left: the face looks up, as the ground's does.
    strip.AddQuad({0, 0, 0}, {dx * 0.5f, dy * 0.5f, 0}, {-dy * side, dx * side, 0});
    strip.AddTo(builder, name, material, F::Translation(0.5f * (a[0] + b[0]), 0.5f * (a[1] + b[1]), 3));
}

float WoodlandPieces::AddOak(SceneFileBuilder& builder, const std::string& name, float x, float y, float size,
                             const std::string& leaves)
{
    const float trunkHeight = 380.0f * size;
    QuadMesh trunk;
    trunk.AddBox({0, 0, trunkHeight * 0.5f}, {38 * size, 38 * size, trunkHeight * 0.5f});
    // Two boughs reaching into the crown.
    trunk.AddBox({70 * size, 0, trunkHeight * 0.9f}, {80 * size, 14 * size, 14 * size});
    trunk.AddBox({-60 * size, 20 * size, trunkHeight}, {70 * size, 12 * size, 12 * size});
    trunk.AddTo(builder, name, "Bark 01", F::Translation(x, y, 0));
    QuadMesh crown;
    const float r = 300.0f * size;
    crown.AddSphere(r, 5, 9);
    crown.AddTo(builder, name + "_crown", leaves, F::Translation(0, 0, trunkHeight + r * 0.8f), name);
    QuadMesh sides;
    sides.AddSphere(r * 0.75f, 4, 8);
    sides.AddTo(builder, name + "_crown_left", leaves, F::Translation(-r * 0.8f, r * 0.1f, trunkHeight + r * 0.4f), name);
    sides.AddTo(builder, name + "_crown_right", leaves, F::Translation(r * 0.85f, -r * 0.1f, trunkHeight + r * 0.5f), name);
    return trunkHeight + r * 0.8f;
}

void WoodlandPieces::AddBush(SceneFileBuilder& builder, const std::string& name, float x, float y, float radius)
{
    QuadMesh bush;
    bush.AddSphere(radius, 4, 8);
    bush.AddTo(builder, name, "Bush 01", F::Translation(x, y, radius * 0.6f));
}

float WoodlandPieces::HillsRidge(float u)
{
    return 0.45f + 0.15f * std::sin(u * 12.566f) + 0.08f * std::sin(u * 37.7f + 1.0f);
}

void WoodlandPieces::AddPanorama(SceneFileBuilder& builder, const std::string& name, float radius, float height,
                                 float (*ridge)(float u))
{
    ShapeMesh band;
    const int sides = 96;
    // The picture repeats this many times around.
    const int repeats = 4;
    const float bottom = -50.0f;
    // The band's upper edge follows the hills' ridge, so that the sky above them is the scene's own.
    const auto top = [&](float u) {
        const float v = ridge(u - std::floor(u));
        return std::array<float, 2>{height - (height - bottom) * v, v};
    };
    for (int i = 0; i < sides; ++i)
    {
        const float a = 2.0f * kPi * static_cast<float>(i) / sides;
        const float b = 2.0f * kPi * static_cast<float>(i + 1) / sides;
        const Vec inward{-std::cos(0.5f * (a + b)), -std::sin(0.5f * (a + b)), 0};
        const float u0 = static_cast<float>(repeats * i) / sides;
        const float u1 = static_cast<float>(repeats * (i + 1)) / sides;
        // The end of one repeat is the start of the next.
        const auto [z0, v0] = top(u0);
        const auto [z1, v1] = top(i + 1 == sides ? 0.0f : u1);
        const uint32_t p = band.AddVertex({radius * std::cos(a), radius * std::sin(a), bottom}, inward, u0, 1);
        const uint32_t q = band.AddVertex({radius * std::cos(b), radius * std::sin(b), bottom}, inward, u1, 1);
        const uint32_t s = band.AddVertex({radius * std::cos(b), radius * std::sin(b), z1}, inward, u1, v1);
        const uint32_t t = band.AddVertex({radius * std::cos(a), radius * std::sin(a), z0}, inward, u0, v0);
        band.AddQuad(p, q, s, t, inward);
    }
    band.AddTo(builder, name, "Panorama 01");
}

void WoodlandPieces::AddLamp(SceneFileBuilder& builder, const std::string& post, const std::string& halo, float x,
                             float y)
{
    QuadMesh lamp;
    lamp.AddBox({0, 0, 130}, {7, 7, 130});
    lamp.AddBox({0, 0, 272}, {18, 18, 14});
    lamp.AddTo(builder, post, "Lamp 01", F::Translation(x, y, 0));
    QuadMesh glow;
    glow.AddBillboardCard({0, 0, 0}, 70, 70);
    glow.AddTo(builder, halo, "Lamp halo 01", F::Translation(x, y - 20, 272));
}

void WoodlandPieces::AddMist(SceneFileBuilder& builder, const std::string& name, float x, float y, float width)
{
    QuadMesh mist;
    mist.AddQuad({0, 0, 0}, {width * 0.5f, 0, 0}, {0, 0, 90});
    mist.AddTo(builder, name, "Fader_Mist 01", F::Translation(x, y, 90));
}

void WoodlandPieces::AddLeaf(SceneFileBuilder& builder, const std::string& name, const Vec& at)
{
    ShapeMesh leaf;
    const Vec up{0, -1, 0};
    const uint32_t tip = leaf.AddVertex({0, 0, 18}, up, 0.5f, 0);
    const uint32_t left = leaf.AddVertex({-9, 0, 4}, up, 0, 0.5f);
    const uint32_t stem = leaf.AddVertex({0, 0, -12}, up, 0.5f, 1);
    const uint32_t right = leaf.AddVertex({9, 0, 4}, up, 1, 0.5f);
    leaf.AddQuad(tip, right, stem, left, up);
    leaf.AddQuad(tip, left, stem, right, {0, 1, 0});
    leaf.AddTo(builder, name, "Leaf 01", F::Translation(at[0], at[1], at[2]));
}

void WoodlandPieces::AddRay(SceneFileBuilder& builder, const std::string& name, float x, float y, float height)
{
    QuadMesh ray;
    ray.AddBillboardCard({0, 0, 0}, 90, height * 0.5f);
    ray.AddTo(builder, name, "Ray 01", F::Translation(x, y, height * 0.5f));
}

void WoodlandPieces::AddBullfinch(SceneFileBuilder& builder, const std::string& name, const Vec& at)
{
    QuadMesh bird;
    bird.AddSphere(14, 3, 6);
    bird.AddBox({0, 0, 18}, {8, 8, 8});
    bird.AddBox({0, 16, -4}, {4, 12, 2});
    bird.AddTo(builder, name, "Bullfinch 01", F::Translation(at[0], at[1], at[2]));
}

void WoodlandPieces::AddSquirrel(SceneFileBuilder& builder, const std::string& name, const Vec& at)
{
    QuadMesh squirrel;
    squirrel.AddBox({0, 0, 16}, {8, 14, 12});
    squirrel.AddBox({0, -14, 30}, {7, 7, 7});
    // The bushy tail curls up behind.
    squirrel.AddBox({0, 18, 30}, {6, 6, 22});
    squirrel.AddTo(builder, name, "Squirrel 01", F::Translation(at[0], at[1], at[2]));
}

void WoodlandPieces::AddDeer(SceneFileBuilder& builder, const std::string& name, float x, float y, float heading)
{
    QuadMesh deer;
    deer.AddBox({0, 0, 110}, {26, 70, 24});
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            deer.AddBox({sx * 16.0f, sy * 52.0f, 45}, {6, 6, 45});
    deer.AddBox({0, -78, 160}, {10, 14, 40});
    deer.AddBox({0, -98, 192}, {11, 24, 11});
    for (float sx : {-1.0f, 1.0f})
        deer.AddBox({sx * 14.0f, -88, 226}, {2, 2, 22});
    deer.AddTo(builder, name, "Deer 01", Heading(heading, {x, y, 0}));
}

void WoodlandPieces::AddFir(SceneFileBuilder& builder, const std::string& name, float x, float y, float size,
                            const std::string& material, float z)
{
    ShapeMesh fir;
    fir.AddBox({0, 0, 60 * size}, {16 * size, 16 * size, 60 * size});
    const int sides = 8;
    for (int tier = 0; tier < 3; ++tier)
    {
        const float base = (100.0f + 150.0f * tier) * size;
        const float radius = (230.0f - 60.0f * tier) * size;
        const float top = base + 260.0f * size;
        const uint32_t apex = fir.AddVertex({0, 0, top}, {0, 0, 1}, 0.5f, 0);
        for (int i = 0; i < sides; ++i)
        {
            const float a = 2.0f * kPi * static_cast<float>(i) / sides;
            const float b = 2.0f * kPi * static_cast<float>(i + 1) / sides;
            const float m = 0.5f * (a + b);
            const Vec outward{std::cos(m), std::sin(m), 0.6f};
            const uint32_t p = fir.AddVertex({radius * std::cos(a), radius * std::sin(a), base}, outward, 0, 1);
            const uint32_t q = fir.AddVertex({radius * std::cos(b), radius * std::sin(b), base}, outward, 1, 1);
            fir.AddTriangle(apex, p, q, outward);
        }
    }
    fir.ComputeNormals();
    fir.AddTo(builder, name, material, F::Translation(x, y, z));
}

void WoodlandPieces::AddCamera(SceneFileBuilder& builder, const std::string& name, const Vec& eye, const Vec& target)
{
    builder.AddCamera(name, "", F::LookingAt(eye, target), F::Perspective(0.85f, 16.0f / 9.0f, 20.0f, 40000.0f));
}

bool WoodlandPieces::WriteSkybox(const std::string& path, const std::string& picture)
{
    SceneFileBuilder builder;
    builder.AddMaterial("Sky 01", {{"Diffuse", {picture}}});
    QuadMesh box;
    box.AddBox(kSkyHalfSide, true);
    box.AddTo(builder, "Skybox01", "Sky 01");
    return builder.Write(path);
}
