#include "NightharrowShapes.h"

#include <cmath>

namespace NightharrowShapes
{
namespace
{
constexpr float kTurn = 6.2831853f;

Vec Normalised(const Vec& v)
{
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return {v[0] / length, v[1] / length, v[2] / length};
}

Vec Cross(const Vec& a, const Vec& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

Vec Between(const Vec& a, const Vec& b, float t)
{
    return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}

// The hull's rim (bow, starboard, stern corners, port) and its keel below, shorter.
struct HullCorners
{
    Vec bow, rimRight, rimLeft, sternRight, sternLeft, keelFront, keelBack;
};

HullCorners CornersOf(float length, float beam, float depth)
{
    const float l = length * 0.5f;
    const float b = beam * 0.5f;
    HullCorners corners;
    corners.bow = {l, 0, 0};
    corners.rimRight = {-l * 0.8f, -b, 0};
    corners.rimLeft = {-l * 0.8f, b, 0};
    corners.sternRight = {-l, -b * 0.8f, 0};
    corners.sternLeft = {-l, b * 0.8f, 0};
    corners.keelFront = {l * 0.7f, 0, -depth};
    corners.keelBack = {-l * 0.9f, 0, -depth};
    return corners;
}
}

ShapeMesh Cone(float radius, float height, int sides)
{
    ShapeMesh cone;
    const uint32_t tip = cone.AddVertex({0, 0, height}, {0, 0, 1}, 0.5f, 0.0f);
    for (int side = 0; side < sides; ++side)
    {
        const float a = kTurn * static_cast<float>(side) / static_cast<float>(sides);
        const float b = kTurn * static_cast<float>(side + 1) / static_cast<float>(sides);
        const uint32_t p = cone.AddVertex({radius * std::cos(a), radius * std::sin(a), 0}, {0, 0, 0}, 0.0f, 1.0f);
        const uint32_t q = cone.AddVertex({radius * std::cos(b), radius * std::sin(b), 0}, {0, 0, 0}, 1.0f, 1.0f);
        const float mid = (a + b) * 0.5f;
        cone.AddTriangle(tip, p, q, {std::cos(mid), std::sin(mid), radius / height});
    }
    cone.ComputeNormals();
    return cone;
}

ShapeMesh GableRoof(float hx, float hy, float height)
{
    ShapeMesh roof;
    const uint32_t a = roof.AddVertex({-hx, -hy, 0}, {0, -1, 1}, 0, 1);
    const uint32_t b = roof.AddVertex({hx, -hy, 0}, {0, -1, 1}, 1, 1);
    const uint32_t c = roof.AddVertex({hx, hy, 0}, {0, 1, 1}, 1, 1);
    const uint32_t d = roof.AddVertex({-hx, hy, 0}, {0, 1, 1}, 0, 1);
    const uint32_t left = roof.AddVertex({-hx, 0, height}, {0, 0, 1}, 0, 0);
    const uint32_t right = roof.AddVertex({hx, 0, height}, {0, 0, 1}, 1, 0);
    roof.AddQuad(a, b, right, left, {0, -1, 1});
    roof.AddQuad(c, d, left, right, {0, 1, 1});
    roof.AddTriangle(a, left, d, {-1, 0, 0});
    roof.AddTriangle(b, c, right, {1, 0, 0});
    roof.ComputeNormals();
    return roof;
}

ShapeMesh Bowl(float radius, float depth, int sides)
{
    ShapeMesh bowl;
    const int rings = 4;
    for (int ring = 0; ring < rings; ++ring)
    {
        const float t0 = static_cast<float>(ring) / rings * 1.5707963f;
        const float t1 = static_cast<float>(ring + 1) / rings * 1.5707963f;
        for (int side = 0; side < sides; ++side)
        {
            const float a = kTurn * static_cast<float>(side) / static_cast<float>(sides);
            const float b = kTurn * static_cast<float>(side + 1) / static_cast<float>(sides);
            const auto at = [&](float t, float s) -> Vec {
                return {radius * std::cos(t) * std::cos(s), radius * std::cos(t) * std::sin(s), -depth * std::sin(t)};
            };
            const Vec p = at(t0, a);
            const Vec q = at(t0, b);
            const Vec r = at(t1, b);
            const Vec s = at(t1, a);
            const uint32_t i = bowl.AddVertex(p, {0, 0, 0}, 0, 0);
            const uint32_t j = bowl.AddVertex(q, {0, 0, 0}, 1, 0);
            const uint32_t k = bowl.AddVertex(r, {0, 0, 0}, 1, 1);
            const uint32_t l = bowl.AddVertex(s, {0, 0, 0}, 0, 1);
            const float mid = (a + b) * 0.5f;
            bowl.AddQuad(i, j, k, l, {std::cos(mid), std::sin(mid), -std::sin((t0 + t1) * 0.5f)});
        }
    }
    bowl.ComputeNormals();
    return bowl;
}

ShapeMesh Grid(float h, int cells)
{
    ShapeMesh grid;
    const int side = cells + 1;
    for (int y = 0; y < side; ++y)
    {
        for (int x = 0; x < side; ++x)
        {
            const float u = static_cast<float>(x) / cells;
            const float v = static_cast<float>(y) / cells;
            grid.AddVertex({-h + 2 * h * u, -h + 2 * h * v, 0}, {0, 0, 1}, u, v);
        }
    }
    for (int y = 0; y < cells; ++y)
    {
        for (int x = 0; x < cells; ++x)
        {
            const auto at = [side](int cx, int cy) { return static_cast<uint32_t>(cy * side + cx); };
            grid.AddQuad(at(x, y), at(x + 1, y), at(x + 1, y + 1), at(x, y + 1), {0, 0, 1});
        }
    }
    return grid;
}

ShapeMesh Hull(float length, float beam, float depth)
{
    const HullCorners c = CornersOf(length, beam, depth);
    ShapeMesh hull;
    const uint32_t bow = hull.AddVertex(c.bow, {0, 0, 0}, 1, 0);
    const uint32_t rimRight = hull.AddVertex(c.rimRight, {0, 0, 0}, 0, 0);
    const uint32_t rimLeft = hull.AddVertex(c.rimLeft, {0, 0, 0}, 0, 0);
    const uint32_t sternRight = hull.AddVertex(c.sternRight, {0, 0, 0}, 0, 0);
    const uint32_t sternLeft = hull.AddVertex(c.sternLeft, {0, 0, 0}, 0, 0);
    const uint32_t keelFront = hull.AddVertex(c.keelFront, {0, 0, 0}, 1, 1);
    const uint32_t keelBack = hull.AddVertex(c.keelBack, {0, 0, 0}, 0, 1);
    hull.AddTriangle(bow, rimRight, keelFront, {0.3f, -1, -0.3f});
    hull.AddTriangle(bow, keelFront, rimLeft, {0.3f, 1, -0.3f});
    hull.AddQuad(rimRight, sternRight, keelBack, keelFront, {0, -1, -0.5f});
    hull.AddQuad(rimLeft, keelFront, keelBack, sternLeft, {0, 1, -0.5f});
    hull.AddTriangle(sternRight, sternLeft, keelBack, {-1, 0, -0.2f});
    hull.ComputeNormals();
    return hull;
}

ShapeMesh HullSection(float length, float beam, float depth, float below)
{
    const HullCorners c = CornersOf(length, beam, depth);
    const float t = below / depth;
    ShapeMesh section;
    // Each corner slides down the hull's edge from the rim toward the keel.
    const auto at = [&section, t](const Vec& rim, const Vec& keel) {
        return section.AddVertex(Between(rim, keel, t), {0, 0, 1}, 0, 0);
    };
    const uint32_t bow = at(c.bow, c.keelFront);
    const uint32_t right = at(c.rimRight, c.keelFront);
    const uint32_t sternRight = at(c.sternRight, c.keelBack);
    const uint32_t sternLeft = at(c.sternLeft, c.keelBack);
    const uint32_t left = at(c.rimLeft, c.keelFront);
    section.AddTriangle(bow, right, left, {0, 0, 1});
    section.AddQuad(right, sternRight, sternLeft, left, {0, 0, 1});
    return section;
}

SceneFileBuilder::Matrix Facing(const Vec& position, const Vec& forward)
{
    const Vec z = Normalised(forward);
    const Vec x = Normalised(Cross({0, 0, 1}, z));
    const Vec y = Cross(z, x);
    return {x[0], x[1], x[2], 0, y[0], y[1], y[2], 0, z[0], z[1], z[2], 0, position[0], position[1], position[2], 1};
}
}
