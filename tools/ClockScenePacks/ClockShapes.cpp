#include "ClockShapes.h"

#include <algorithm>
#include <cmath>

namespace
{
const float kFullTurn = 6.2831853f;
// Position, normal and the texture sets (bits 8 to 11 count them).
const uint32_t kBaseFormat = 0x002 | 0x010;
}

ClockShapes::ClockShapes(float uvHalf, int textureSets, Facing facing)
    : ClockShapes(uvHalf, uvHalf, textureSets, facing)
{
}

ClockShapes::ClockShapes(float uvHalfWidth, float uvHalfHeight, int textureSets, Facing facing)
    : m_UvHalfWidth(uvHalfWidth)
    , m_UvHalfHeight(uvHalfHeight)
    , m_TextureSets(textureSets)
    , m_Facing(facing)
{
}

ClockShapes::Point ClockShapes::Polar(const Point& centre, float radius, float angle)
{
    return {centre[0] + radius * std::sin(angle), centre[1] + radius * std::cos(angle)};
}

uint32_t ClockShapes::AddVertex(const Point& point)
{
    WriterVertex vertex;
    if (m_Facing == Facing::Up)
    {
        vertex.position = {point[0], point[1], 0.0f};
        vertex.normal = {0.0f, 0.0f, 1.0f};
    }
    else
    {
        vertex.position = {point[0], 0.0f, point[1]};
        vertex.normal = {0.0f, -1.0f, 0.0f};
    }
    const std::array<float, 2> uv = {0.5f + point[0] / (2.0f * m_UvHalfWidth),
                                     0.5f - point[1] / (2.0f * m_UvHalfHeight)};
    vertex.textureSets.assign(static_cast<size_t>(m_TextureSets), uv);
    m_Vertices.push_back(vertex);
    return static_cast<uint32_t>(m_Vertices.size() - 1);
}

void ClockShapes::AddTriangle(const Point& a, const Point& b, const Point& c)
{
    // Seen from -Y, X runs right and Z up: a clockwise triangle has a negative area there.
    const float area = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
    const uint32_t first = AddVertex(a);
    const uint32_t second = AddVertex(area > 0.0f ? c : b);
    const uint32_t third = AddVertex(area > 0.0f ? b : c);
    m_Indices.insert(m_Indices.end(), {first, second, third});
}

void ClockShapes::AddConvex(const std::vector<Point>& corners)
{
    for (size_t i = 2; i < corners.size(); ++i)
        AddTriangle(corners[0], corners[i - 1], corners[i]);
}

void ClockShapes::AddRectangle(const Point& lowerLeft, const Point& upperRight)
{
    AddConvex({lowerLeft, {lowerLeft[0], upperRight[1]}, upperRight, {upperRight[0], lowerLeft[1]}});
}

void ClockShapes::AddBar(const Point& from, const Point& to, float width)
{
    const float dx = to[0] - from[0];
    const float dz = to[1] - from[1];
    const float length = std::sqrt(dx * dx + dz * dz);
    if (length <= 0.0f)
        return;
    const float nx = -dz / length * width * 0.5f;
    const float nz = dx / length * width * 0.5f;
    AddConvex({{from[0] + nx, from[1] + nz}, {to[0] + nx, to[1] + nz}, {to[0] - nx, to[1] - nz},
               {from[0] - nx, from[1] - nz}});
}

void ClockShapes::AddDisc(const Point& centre, float radius, int segments)
{
    for (int i = 0; i < segments; ++i)
        AddTriangle(centre, Polar(centre, radius, kFullTurn * i / segments),
                    Polar(centre, radius, kFullTurn * (i + 1) / segments));
}

void ClockShapes::AddRing(const Point& centre, float innerRadius, float outerRadius, int segments, float fromAngle,
                          float toAngle)
{
    const float step = (toAngle - fromAngle) / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i)
    {
        const float a = fromAngle + step * static_cast<float>(i);
        const float b = a + step;
        AddConvex({Polar(centre, innerRadius, a), Polar(centre, outerRadius, a), Polar(centre, outerRadius, b),
                   Polar(centre, innerRadius, b)});
    }
}

void ClockShapes::AddGear(float radius, int teeth, int spokes, float toothDepth)
{
    const Point centre = {0.0f, 0.0f};
    const float depth = toothDepth > 0.0f ? toothDepth : std::max(1.2f, radius * 0.09f);
    const float rim = radius - depth;
    const float rimWidth = std::max(2.0f, radius * 0.14f);
    AddRing(centre, rim - rimWidth, rim, std::max(24, teeth));
    // Each tooth a trapezoid, half the pitch wide at its root.
    const float pitch = kFullTurn / static_cast<float>(teeth);
    for (int i = 0; i < teeth; ++i)
    {
        const float at = pitch * static_cast<float>(i);
        AddConvex({Polar(centre, rim - 0.5f, at - pitch * 0.27f), Polar(centre, radius, at - pitch * 0.15f),
                   Polar(centre, radius, at + pitch * 0.15f), Polar(centre, rim - 0.5f, at + pitch * 0.27f)});
    }
    const float hub = std::max(3.0f, radius * 0.2f);
    for (int i = 0; i < spokes; ++i)
    {
        const float at = kFullTurn * static_cast<float>(i) / static_cast<float>(spokes);
        AddBar(Polar(centre, hub * 0.5f, at), Polar(centre, rim - rimWidth * 0.5f, at), std::max(1.5f, radius * 0.09f));
    }
    AddDisc(centre, hub, 16);
}

ScenePack::GeomObject& ClockShapes::AddTo(SceneFileBuilder& builder, const std::string& name,
                                          const std::string& material, const SceneFileBuilder::Matrix& matrix,
                                          const std::string& parent) const
{
    ScenePack::GeomObject& object = builder.AddNode(name, parent, matrix);
    const uint32_t format = kBaseFormat | (static_cast<uint32_t>(m_TextureSets) << 8);
    MeshBytesWriter::AddMeshFrame(object, 0, material, format, m_Vertices, m_Indices);
    return object;
}
