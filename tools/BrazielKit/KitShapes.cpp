#include "KitShapes.h"

#include <KitVectors.h>

#include <cmath>

namespace
{
using namespace KitVectors;
using Vec = KitShape::Vec;

using KitVectors::kPi;
}

void KitShape::AddPolygon(const std::vector<Vec>& corners, const std::vector<std::array<float, 2>>& uvs,
                          const Vec& normal)
{
    const uint32_t base = static_cast<uint32_t>(m_Vertices.size());
    for (size_t i = 0; i < corners.size(); ++i)
    {
        WriterVertex vertex;
        vertex.position = corners[i];
        vertex.normal = Normalised(normal);
        vertex.textureSets = {uvs[i]};
        m_Vertices.push_back(vertex);
    }
    // A fan; front faces turn clockwise seen from the side the normal points to.
    for (uint32_t i = 1; i + 1 < corners.size(); ++i)
    {
        const Vec turn = Cross(Sub(corners[i], corners[0]), Sub(corners[i + 1], corners[0]));
        if (Dot(turn, normal) > 0.0f)
            m_Indices.insert(m_Indices.end(), {base, base + i + 1, base + i});
        else
            m_Indices.insert(m_Indices.end(), {base, base + i, base + i + 1});
    }
}

void KitShape::AddQuad(const Vec& centre, const Vec& right, const Vec& up, float uRepeat, float vRepeat)
{
    const Vec a = Add(Add(centre, right, -1.0f), up, -1.0f);
    const Vec b = Add(Add(centre, right, -1.0f), up, 1.0f);
    const Vec c = Add(Add(centre, right, 1.0f), up, 1.0f);
    const Vec d = Add(Add(centre, right, 1.0f), up, -1.0f);
    AddPolygon({a, b, c, d}, {{0, vRepeat}, {0, 0}, {uRepeat, 0}, {uRepeat, vRepeat}}, Cross(right, up));
}

void KitShape::AddBox(const Vec& low, const Vec& high, float textureSize)
{
    const Vec centre = {(low[0] + high[0]) / 2, (low[1] + high[1]) / 2, (low[2] + high[2]) / 2};
    const Vec half = {(high[0] - low[0]) / 2, (high[1] - low[1]) / 2, (high[2] - low[2]) / 2};
    const float x = half[0];
    const float y = half[1];
    const float z = half[2];
    const auto face = [&](const Vec& offset, const Vec& right, const Vec& up) {
        const float u = 2.0f * std::sqrt(Dot(right, right)) / textureSize;
        const float v = 2.0f * std::sqrt(Dot(up, up)) / textureSize;
        AddQuad(Add(centre, offset), right, up, u, v);
    };
    face({0, -y, 0}, {x, 0, 0}, {0, 0, z});
    face({0, y, 0}, {-x, 0, 0}, {0, 0, z});
    face({x, 0, 0}, {0, y, 0}, {0, 0, z});
    face({-x, 0, 0}, {0, -y, 0}, {0, 0, z});
    face({0, 0, z}, {x, 0, 0}, {0, y, 0});
    face({0, 0, -z}, {x, 0, 0}, {0, -y, 0});
}

void KitShape::AddLog(const Vec& from, const Vec& to, float radius, int sides)
{
    const Vec axis = Normalised(Sub(to, from));
    const Vec helper = std::fabs(axis[2]) < 0.9f ? Vec{0, 0, 1} : Vec{1, 0, 0};
    const Vec side = Normalised(Cross(axis, helper));
    const Vec other = Cross(side, axis);
    const float length = std::sqrt(Dot(Sub(to, from), Sub(to, from)));
    const auto ring = [&](int i) {
        const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
        return Add(Vec{side[0] * std::cos(angle), side[1] * std::cos(angle), side[2] * std::cos(angle)}, other,
                   std::sin(angle));
    };
    const float along = length / (2.0f * kPi * radius);
    for (int i = 0; i < sides; ++i)
    {
        const Vec a = ring(i);
        const Vec b = ring(i + 1);
        const float u0 = static_cast<float>(i) / static_cast<float>(sides);
        const float u1 = static_cast<float>(i + 1) / static_cast<float>(sides);
        AddPolygon({Add(from, a, radius), Add(to, a, radius), Add(to, b, radius), Add(from, b, radius)},
                   {{u0, 0}, {u0, along}, {u1, along}, {u1, 0}}, Normalised(Add(a, b)));
    }
    for (const auto& [end, facing] : {std::pair<Vec, float>{from, -1.0f}, std::pair<Vec, float>{to, 1.0f}})
    {
        std::vector<Vec> corners;
        std::vector<std::array<float, 2>> uvs;
        for (int i = 0; i < sides; ++i)
        {
            const Vec r = ring(i);
            corners.push_back(Add(end, r, radius));
            uvs.push_back({0.5f + 0.25f * Dot(r, side), 0.5f + 0.25f * Dot(r, other)});
        }
        AddPolygon(corners, uvs, Vec{axis[0] * facing, axis[1] * facing, axis[2] * facing});
    }
}

void KitShape::AddMound(const Vec& centre, float radius, float height, int sides)
{
    std::vector<Vec> top;
    std::vector<std::array<float, 2>> topUvs;
    for (int i = 0; i < sides; ++i)
    {
        const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
        // A little uneven, as a heap of embers is.
        const float reach = radius * (0.85f + 0.15f * std::sin(3.0f * angle + 0.7f));
        const Vec rim = {centre[0] + reach * std::cos(angle), centre[1] + reach * 0.55f * std::sin(angle), centre[2]};
        const Vec next = {centre[0] + reach * std::cos(angle + 2.0f * kPi / static_cast<float>(sides)),
                          centre[1] + reach * 0.55f * std::sin(angle + 2.0f * kPi / static_cast<float>(sides)),
                          centre[2]};
        top.push_back({rim[0], rim[1], centre[2] + height});
        topUvs.push_back({0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle)});
        AddPolygon({rim, {rim[0], rim[1], rim[2] + height}, {next[0], next[1], next[2] + height}, next},
                   {{0, 1}, {0, 0.9f}, {0.1f, 0.9f}, {0.1f, 1}}, {std::cos(angle), std::sin(angle), 0});
    }
    AddPolygon(top, topUvs, {0, 0, 1});
}

ScenePack::GeomObject& KitShape::AddTo(SceneFileBuilder& builder, const std::string& name, const std::string& material,
                                       const SceneFileBuilder::Matrix& matrix, const std::string& parent) const
{
    ScenePack::GeomObject& object = builder.AddNode(name, parent, matrix);
    MeshBytesWriter::AddMeshFrame(object, 0, material, kVertexFormat, m_Vertices, m_Indices);
    return object;
}
