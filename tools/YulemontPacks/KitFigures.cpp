#include "KitFigures.h"

#include <KitText.h>
#include <QuadMesh.h>
#include <ShapeMesh.h>
#include <SkinnedFigureWriter.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
using F = SceneFileBuilder;
using KitText::Numbered;
using Vec = ShapeMesh::Vec;

constexpr float kPi = 3.14159265f;
// Milliseconds of one animation frame.
constexpr float kFrameMs = 1000.0f / 30.0f;

// The shape's vertices bound whole to one bone each: bone(position) chooses.
template <class BoneOf>
std::vector<WriterVertex> Bound(const ShapeMesh& shape, BoneOf boneOf)
{
    std::vector<WriterVertex> vertices = shape.Vertices();
    for (WriterVertex& vertex : vertices)
    {
        vertex.bones = {static_cast<uint8_t>(boneOf(vertex.position)), 255, 255, 255};
        vertex.weights = {1.0f, 0.0f, 0.0f};
    }
    return vertices;
}

// A frame turned by yaw about z, then pitch about its x, at a place.
F::Matrix Turned(float yaw, float pitch, const Vec& at)
{
    const float cy = std::cos(yaw), sy = std::sin(yaw), cp = std::cos(pitch), sp = std::sin(pitch);
    return {cy, sy, 0, 0, -sy * cp, cy * cp, sp, 0, sy * sp, -cy * sp, cp, 0, at[0], at[1], at[2], 1};
}
}

void KitFigures::AddDeer(SceneFileBuilder& builder, int number, float x, float y, float heading)
{
    const std::string dummy = Numbered("Deer%02d_Dummy", number);
    const F::Matrix placed = Turned(heading, 0.0f, {x, y, 0});
    builder.AddNode(dummy, "", placed);
    SkinnedFigureWriter skin(builder);
    const std::string pelvis = Numbered("Deer%02d_rigPelvis", number);
    const std::string head = Numbered("Deer%02d_rigHead", number);
    skin.AddBone(pelvis, dummy, F::Translation(0, 0, 110));
    skin.AddBone(head, pelvis, F::Translation(0, 70, 40));
    // Standing (0-36): the body breathes. Grazing (37-96): the head goes down and up.
    for (int frame : {0, 18, 36, 37, 96})
        skin.AddKey(pelvis, static_cast<int>(frame * kFrameMs),
                    F::Translation(0, 0, frame == 18 ? 113.0f : 110.0f));
    const int headFrames[] = {0, 36, 37, 55, 80, 96};
    const float headPitch[] = {0.0f, 0.0f, 0.0f, -1.0f, -1.0f, 0.0f};
    for (int k = 0; k < 6; ++k)
        skin.AddKey(head, static_cast<int>(headFrames[k] * kFrameMs), Turned(0.0f, headPitch[k], {0, 70, 40}));

    ShapeMesh body;
    body.AddBox({0, 0, 110}, {28, 70, 26});
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            body.AddBox({sx * 18.0f, sy * 50.0f, 45}, {6, 6, 45});
    body.AddBox({0, 80, 165}, {10, 14, 40});
    body.AddBox({0, 100, 195}, {11, 26, 12});
    for (float sx : {-1.0f, 1.0f})
    {
        body.AddBox({sx * 14.0f, 92, 230}, {2, 2, 22});
        body.AddBox({sx * 22.0f, 92, 250}, {10, 2, 2});
    }
    // Neck, head and antlers follow the head bone; the rest the pelvis.
    const std::vector<WriterVertex> vertices =
        Bound(body, [](const std::array<float, 3>& p) { return p[1] > 60.0f && p[2] > 130.0f ? 1 : 0; });
    skin.AddMesh(Numbered("Deer_%02d", number), dummy, "Deer 01", vertices, body.Indices());
}

void KitFigures::AddSleigh(SceneFileBuilder& builder, float x, float y, float radius)
{
    SkinnedFigureWriter skin(builder);
    const std::string root = "Brask_01_Bip01";
    builder.AddNode("Brask_01_Dummy", "", F::Translation(x, y, 0));
    skin.AddBone(root, "Brask_01_Dummy", Turned(0.0f, 0.0f, {radius, 0, 0}));
    // Once round the circle over 500 frames, heading along it.
    for (int frame = 0; frame <= 500; frame += 20)
    {
        const float a = 2.0f * kPi * static_cast<float>(frame) / 500.0f;
        skin.AddKey(root, static_cast<int>(frame * kFrameMs),
                    Turned(a, 0.0f, {radius * std::cos(a), radius * std::sin(a), 0}));
    }
    ShapeMesh sleigh;
    sleigh.AddBox({0, 0, 60}, {60, 110, 30});
    sleigh.AddBox({0, -70, 110}, {58, 30, 30});
    for (float sx : {-1.0f, 1.0f})
        sleigh.AddBox({sx * 55.0f, 0, 12}, {6, 140, 6});
    // The driver: body and head.
    sleigh.AddBox({0, 10, 130}, {30, 22, 40});
    sleigh.AddBox({0, 10, 190}, {18, 18, 18});
    skin.AddMesh("Brask_01", "Brask_01_Dummy", "Sleigh 01", Bound(sleigh, [](const std::array<float, 3>&) { return 0; }),
                 sleigh.Indices());
}

void KitFigures::AddWalker(SceneFileBuilder& builder, int number, float x, float y, const std::string& coat,
                           bool lantern)
{
    const std::string dummy = Numbered("Unit%02d_Dummy", number);
    builder.AddNode(dummy, "", F::Translation(x, y, 0));
    SkinnedFigureWriter skin(builder);
    const std::string pelvis = Numbered("Unit%02d_Bip01", number);
    const std::string legs[2] = {Numbered("Unit%02d_LegL", number), Numbered("Unit%02d_LegR", number)};
    skin.AddBone(pelvis, dummy, F::Translation(0, 0, 90));
    for (int side = 0; side < 2; ++side)
        skin.AddBone(legs[side], pelvis, F::Translation(side ? 12.0f : -12.0f, 0, 0));
    // One stride: each leg swings forward (-y) and back, the two opposed; the
    // pelvis bobs at each footfall.
    for (int frame = 0; frame <= 24; frame += 3)
    {
        const float swing = 0.4f * std::sin(2.0f * kPi * static_cast<float>(frame) / 24.0f);
        const int ms = static_cast<int>(frame * kFrameMs);
        skin.AddKey(pelvis, ms, F::Translation(0, 0, 90.0f + 3.0f * std::fabs(swing)));
        for (int side = 0; side < 2; ++side)
            skin.AddKey(legs[side], ms, Turned(0.0f, side ? -swing : swing, {side ? 12.0f : -12.0f, 0, 0}));
    }
    ShapeMesh body;
    for (float sx : {-1.0f, 1.0f})
        body.AddBox({sx * 12.0f, 0, 45}, {7, 8, 45});
    body.AddBox({0, 0, 125}, {21, 13, 36});
    for (float sx : {-1.0f, 1.0f})
        body.AddBox({sx * 27.0f, 0, 122}, {5, 6, 32});
    body.AddBox({0, 0, 175}, {11, 11, 13});
    body.AddBox({0, 0, 192}, {13, 13, 4});
    // Below the hips a vertex follows the leg on its side.
    const std::vector<WriterVertex> vertices = Bound(body, [](const std::array<float, 3>& p) {
        return p[2] > 88.0f ? 0 : (p[0] < 0.0f ? 1 : 2);
    });
    skin.AddMesh(Numbered("Unit%02d", number), dummy, coat, vertices, body.Indices());
    if (!lantern)
        return;
    QuadMesh light;
    light.AddBox({0, 0, 0}, {7, 7, 11});
    light.AddTo(builder, Numbered("Unit%02d_lantern", number), "Lantern 01", F::Translation(30, -8, 78), dummy);
}
