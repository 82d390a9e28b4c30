#include "HauntedFigures.h"

#include <cmath>
#include <cstring>

namespace HauntedFigures
{
QuadMesh Box(const Vec& centre, const Vec& half)
{
    QuadMesh box;
    box.AddBox(centre, half);
    return box;
}

QuadMesh Ball(const Vec& centre, float radius)
{
    QuadMesh ball;
    ball.AddSphere(radius, 6, 10);
    for (size_t at = 0; at + 32 <= ball.vertices.size(); at += 32)
    {
        float p[3];
        std::memcpy(p, &ball.vertices[at], sizeof(p));
        for (int axis = 0; axis < 3; ++axis)
            p[axis] += centre[axis];
        std::memcpy(&ball.vertices[at], p, sizeof(p));
    }
    return ball;
}

SceneFileBuilder::Matrix Turned(float yaw, float pitch, const Vec& at)
{
    const float cy = std::cos(yaw), sy = std::sin(yaw), cp = std::cos(pitch), sp = std::sin(pitch);
    return {cy, sy, 0, 0, -sy * cp, cy * cp, sp, 0, sy * sp, -cy * sp, cp, 0, at[0], at[1], at[2], 1};
}

void WitchParts(RigFigure& figure, float s, int body, int head)
{
    figure.Part(Box({0, 0, 45 * s}, {40 * s, 34 * s, 45 * s}), body);
    figure.Part(Box({0, 0, 80 * s}, {26 * s, 22 * s, 20 * s}), body);
    figure.Part(Ball({0, 0, 12 * s}, 20 * s), head);
    figure.Part(Box({0, -20 * s, 10 * s}, {4 * s, 12 * s, 4 * s}), head);
    figure.Part(Box({0, 0, 34 * s}, {44 * s, 44 * s, 3 * s}), head);
    figure.Part(Box({0, 0, 62 * s}, {13 * s, 13 * s, 28 * s}), head);
}

void ImpParts(RigFigure& figure, float s, int body, int head)
{
    figure.Part(Box({0, 0, 45 * s}, {22 * s, 16 * s, 45 * s}), body);
    figure.Part(Ball({0, 0, 10 * s}, 24 * s), head);
    figure.Part(Box({-12 * s, 0, 36 * s}, {4 * s, 4 * s, 14 * s}), head);
    figure.Part(Box({12 * s, 0, 36 * s}, {4 * s, 4 * s, 14 * s}), head);
}

void SkeletonParts(RigFigure& figure, int body, int skull)
{
    figure.Part(Box({0, 0, 110}, {6, 6, 40}), body);
    for (int rib = 0; rib < 4; ++rib)
        figure.Part(Box({0, 0, 95.0f + 14.0f * static_cast<float>(rib)}, {24, 10, 3}), body);
    figure.Part(Box({0, 0, 70}, {24, 9, 6}), body);
    for (float side : {-1.0f, 1.0f})
    {
        figure.Part(Box({side * 12, 0, 35}, {4, 4, 35}), body);
        figure.Part(Box({side * 30, 0, 115}, {3, 3, 32}), body);
    }
    figure.Part(Ball({0, 0, 8}, 16), skull);
    figure.Part(Box({-6, -15, 10}, {3, 2, 3}), skull);
    figure.Part(Box({6, -15, 10}, {3, 2, 3}), skull);
}

void SpiderParts(RigFigure& figure, float r, int bone)
{
    figure.Part(Ball({0, -r * 0.5f, 0}, r), bone);
    figure.Part(Ball({0, r * 0.7f, 0}, r * 0.5f), bone);
    for (int leg = 0; leg < 4; ++leg)
    {
        const float y = r * (0.6f - 0.4f * static_cast<float>(leg));
        for (float side : {-1.0f, 1.0f})
            figure.Part(Box({side * r * 1.3f, y, -r * 0.2f}, {r * 0.8f, r * 0.07f, r * 0.07f}), bone);
    }
}
}
