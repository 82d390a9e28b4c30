#include "QuadMesh.h"

#include <KitVectors.h>

#include <cmath>
#include <cstring>

namespace
{
using namespace KitVectors;
using Vec = QuadMesh::Vec;

}

void QuadMesh::AddQuad(const Vec& centre, const Vec& right, const Vec& up, const Repeats& repeats)
{
    const Vec cross = Cross(right, up);
    const float length = std::sqrt(cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2]);
    const Vec n = {cross[0] / length, cross[1] / length, cross[2] / length};
    const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (const auto& corner : corners)
    {
        const Vec p = Add(Add(centre, right, corner[0]), up, corner[1]);
        SceneFileBuilder::AppendFloats(vertices, {p[0], p[1], p[2], n[0], n[1], n[2], repeats[0] * (corner[0] + 1) / 2,
                                                  repeats[1] * (1 - corner[1]) / 2});
    }
    const uint32_t base = static_cast<uint32_t>(count);
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    count += 4;
}

void QuadMesh::AddBox(const Vec& centre, const Vec& half, bool inward)
{
    const float x = half[0];
    const float y = half[1];
    const float z = half[2];
    // Turning right around turns the face.
    const float s = inward ? 1.0f : -1.0f;
    const auto face = [&](const Vec& offset, const Vec& right, const Vec& up) {
        AddQuad(Add(centre, offset), right, up);
    };
    face({0, y, 0}, {s * x, 0, 0}, {0, 0, z});
    face({0, -y, 0}, {-s * x, 0, 0}, {0, 0, z});
    face({x, 0, 0}, {0, -s * y, 0}, {0, 0, z});
    face({-x, 0, 0}, {0, s * y, 0}, {0, 0, z});
    face({0, 0, z}, {s * x, 0, 0}, {0, -y, 0});
    face({0, 0, -z}, {s * x, 0, 0}, {0, y, 0});
}

void QuadMesh::AddSphere(float radius, int rings, int segments)
{
    const float pi = 3.14159265358979f;
    const uint32_t base = static_cast<uint32_t>(count);
    for (int ring = 0; ring <= rings; ++ring)
    {
        const float v = static_cast<float>(ring) / static_cast<float>(rings);
        const float latitude = pi * (0.5f - v);
        for (int segment = 0; segment <= segments; ++segment)
        {
            const float u = static_cast<float>(segment) / static_cast<float>(segments);
            const float longitude = 2.0f * pi * u - pi;
            const Vec n = {std::cos(latitude) * std::cos(longitude), std::cos(latitude) * std::sin(longitude),
                           std::sin(latitude)};
            SceneFileBuilder::AppendFloats(vertices, {n[0] * radius, n[1] * radius, n[2] * radius, n[0], n[1], n[2], u, v});
        }
    }
    // Each quad from its south-west corner, seen from outside: clockwise as AddQuad's.
    const uint32_t row = static_cast<uint32_t>(segments + 1);
    for (uint32_t ring = 0; ring < static_cast<uint32_t>(rings); ++ring)
        for (uint32_t segment = 0; segment < static_cast<uint32_t>(segments); ++segment)
        {
            const uint32_t northWest = base + ring * row + segment;
            const uint32_t southWest = northWest + row;
            indices.insert(indices.end(),
                           {southWest, northWest, northWest + 1, southWest, northWest + 1, southWest + 1});
        }
    count += static_cast<int>(row) * (rings + 1);
}

ScenePack::GeomObject& QuadMesh::AddTo(SceneFileBuilder& builder, const std::string& name,
                                       const std::string& material, const SceneFileBuilder::Matrix& matrix,
                                       const std::string& parent) const
{
    ScenePack::GeomObject& object = builder.AddNode(name, parent, matrix);
    builder.AddMesh(object, material, kVertexFormat, vertices, count, indices);
    return object;
}

std::vector<float> QuadMesh::Positions() const
{
    const size_t stride = count > 0 ? vertices.size() / static_cast<size_t>(count) : 0;
    std::vector<float> positions(static_cast<size_t>(count) * 3);
    for (size_t vertex = 0; vertex < static_cast<size_t>(count); ++vertex)
        std::memcpy(&positions[vertex * 3], vertices.data() + vertex * stride, 3 * sizeof(float));
    return positions;
}
