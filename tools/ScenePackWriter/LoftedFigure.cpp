#include "LoftedFigure.h"

#include "KitVectors.h"

#include <cmath>

using namespace KitVectors;

namespace
{
using KitVectors::kPi;
}

LoftedFigure::LoftedFigure(const std::string& name, const Vec& origin, float snout, float tail)
    : m_Name(name), m_Origin(origin), m_Snout(snout), m_Tail(tail)
{
}

void LoftedFigure::AddBone(SkinnedFigureWriter& skin, const std::string& bone, const std::string& parent,
                           const std::string& parentNode, const SceneFileBuilder::Matrix& rest)
{
    m_Numbers[bone] = skin.AddBone(m_Name + bone, parent.empty() ? parentNode : m_Name + parent, rest);
}

void LoftedFigure::AddBody(const std::vector<Station>& stations, int around, float snoutHeight, float tailHeight,
                           const std::function<Weights(float y, float up)>& weightsOf)
{
    const int rings = static_cast<int>(stations.size());
    const uint32_t first = static_cast<uint32_t>(m_Vertices.size());
    for (const Station& station : stations)
    {
        for (int k = 0; k <= around; ++k)
        {
            const float angle = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(around);
            const Vec position = {station.halfWidth * std::sin(angle), station.y,
                                  station.centre + station.halfHeight * std::cos(angle)};
            const Vec normal =
                Normalised({std::sin(angle) / station.halfWidth, 0.0f, std::cos(angle) / station.halfHeight});
            AddVertex(position, normal, {static_cast<float>(k) / static_cast<float>(around), Along(station.y)},
                      weightsOf(station.y, std::cos(angle)));
        }
    }
    for (int ring = 0; ring + 1 < rings; ++ring)
    {
        for (int k = 0; k < around; ++k)
        {
            const uint32_t a = first + static_cast<uint32_t>(ring * (around + 1) + k);
            const uint32_t c = a + static_cast<uint32_t>(around) + 2;
            const Vec outward = m_Vertices[a].normal;
            AddTriangle(a, a + 1, c, outward);
            AddTriangle(a, c, a + static_cast<uint32_t>(around) + 1, outward);
        }
    }
    Cap(first, around, m_Snout, snoutHeight, {0, -1, 0});
    Cap(first + static_cast<uint32_t>((rings - 1) * (around + 1)), around, m_Tail, tailHeight, {0, 1, 0});
}

void LoftedFigure::AddPlate(const std::vector<Vec>& outline, const Vec& normal, float thickness,
                            const std::function<Weights(const Vec& point)>& weightsOf)
{
    for (float side : {1.0f, -1.0f})
    {
        const Vec facing = {normal[0] * side, normal[1] * side, normal[2] * side};
        const uint32_t first = static_cast<uint32_t>(m_Vertices.size());
        for (const Vec& point : outline)
            AddVertex(Add(point, facing, thickness / 2.0f), facing, {0.02f, Along(point[1])}, weightsOf(point));
        for (uint32_t i = 1; i + 1 < outline.size(); ++i)
            AddTriangle(first, first + i, first + i + 1, facing);
    }
}

void LoftedFigure::AddFin(const std::vector<Vec>& outline, const Vec& normal, float thickness, const std::string& bone)
{
    const Weights weights = {{Bone(bone), 1.0f}};
    AddPlate(outline, normal, thickness, [&weights](const Vec&) { return weights; });
}

void LoftedFigure::AddMesh(SkinnedFigureWriter& skin, const std::string& parent, const std::string& material) const
{
    skin.AddMesh(m_Name, parent, material, m_Vertices, m_Indices);
}

void LoftedFigure::AddVertex(const Vec& position, const Vec& normal, std::array<float, 2> uv, const Weights& weights)
{
    WriterVertex vertex;
    vertex.position = Sub(position, m_Origin);
    vertex.normal = normal;
    vertex.textureSets = {uv};
    for (size_t i = 0; i < weights.size() && i < 3; ++i)
    {
        vertex.bones[i] = weights[i].first;
        vertex.weights[i] = weights[i].second;
    }
    m_Vertices.push_back(vertex);
}

void LoftedFigure::AddTriangle(uint32_t a, uint32_t b, uint32_t c, const Vec& outward)
{
    const Vec turn =
        Cross(Sub(m_Vertices[b].position, m_Vertices[a].position), Sub(m_Vertices[c].position, m_Vertices[a].position));
    if (Dot(turn, outward) > 0.0f)
        std::swap(b, c);
    m_Indices.insert(m_Indices.end(), {a, b, c});
}

void LoftedFigure::Cap(uint32_t first, int around, float y, float height, const Vec& outward)
{
    WriterVertex tip = m_Vertices[first];
    tip.position = Sub({0.0f, y, height}, m_Origin);
    tip.normal = outward;
    tip.textureSets = {{0.5f, Along(y)}};
    const uint32_t index = static_cast<uint32_t>(m_Vertices.size());
    m_Vertices.push_back(tip);
    for (int k = 0; k < around; ++k)
        AddTriangle(index, first + static_cast<uint32_t>(k), first + static_cast<uint32_t>(k + 1), outward);
}
