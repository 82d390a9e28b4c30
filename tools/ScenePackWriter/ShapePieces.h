#pragma once

#include "SceneFileBuilder.h"
#include "ShapeMesh.h"

#include <array>
#include <cstdint>
#include <string>

// One-mesh nodes built of triangles in a world with z up, each placed at its base.
namespace ShapePieces
{
using Vec = std::array<float, 3>;

// A roof of two slopes over a box of half sides hx, hy, its ridge along x, height high.
inline void Roof(SceneFileBuilder& builder, const std::string& name, const std::string& material, const Vec& base,
                 float hx, float hy, float high)
{
    ShapeMesh roof;
    const auto v = [&roof](float x, float y, float z, float u, float w) {
        return roof.AddVertex({x, y, z}, {0, 0, 1}, u, w);
    };
    const uint32_t a = v(-hx, -hy, 0, 0, 1), b = v(hx, -hy, 0, 1, 1), c = v(hx, 0, high, 1, 0), d = v(-hx, 0, high, 0, 0);
    roof.AddQuad(a, b, c, d, {0, -1, 1});
    const uint32_t e = v(-hx, hy, 0, 0, 1), f = v(hx, hy, 0, 1, 1), g = v(hx, 0, high, 1, 0), h = v(-hx, 0, high, 0, 0);
    roof.AddQuad(e, f, g, h, {0, 1, 1});
    const uint32_t l0 = v(-hx, -hy, 0, 0, 1), l1 = v(-hx, hy, 0, 1, 1), l2 = v(-hx, 0, high, 0.5f, 0);
    roof.AddTriangle(l0, l1, l2, {-1, 0, 0});
    const uint32_t r0 = v(hx, -hy, 0, 0, 1), r1 = v(hx, hy, 0, 1, 1), r2 = v(hx, 0, high, 0.5f, 0);
    roof.AddTriangle(r0, r1, r2, {1, 0, 0});
    roof.ComputeNormals();
    roof.AddTo(builder, name, material, SceneFileBuilder::Translation(base[0], base[1], base[2]));
}
}
