#include "KitFigures.h"

#include <KitText.h>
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
