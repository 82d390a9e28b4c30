#include "ShapeMesh.h"

#include <KitVectors.h>

#include <cmath>

namespace
{
using namespace KitVectors;
using Vec = ShapeMesh::Vec;

Vec Minus(const Vec& a, const Vec& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

}

uint32_t ShapeMesh::AddVertex(const Vec& position, const Vec& normal, float u, float v)
{
    WriterVertex vertex;
    vertex.position = position;
    vertex.normal = normal;
    vertex.textureSets.push_back({u, v});
    m_Vertices.push_back(vertex);
    return static_cast<uint32_t>(m_Vertices.size() - 1);
}

uint32_t ShapeMesh::AddVertex(const Vec& position, const Vec& normal, const std::array<float, 2>& uv,
                              const std::array<float, 2>& lightUv)
{
    const uint32_t index = AddVertex(position, normal, uv[0], uv[1]);
    m_Vertices.back().textureSets.push_back(lightUv);
    return index;
}

void ShapeMesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c, const Vec& outward)
{
    const Vec& pa = m_Vertices[a].position;
    // Clockwise from the front: the right-handed normal of the corners points away from the viewer.
    const Vec turn = Cross(Minus(m_Vertices[b].position, pa), Minus(m_Vertices[c].position, pa));
    if (Dot(turn, outward) > 0.0f)
        m_Indices.insert(m_Indices.end(), {a, c, b});
    else
        m_Indices.insert(m_Indices.end(), {a, b, c});
}

void ShapeMesh::AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, const Vec& outward)
{
    AddTriangle(a, b, c, outward);
    AddTriangle(a, c, d, outward);
}

void ShapeMesh::AddBox(const Vec& c, const Vec& h)
{
    const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    AddBoxFaces(c, h, uv, 0.0f, 0.0f);
}

void ShapeMesh::AddSwatchBox(const Vec& c, const Vec& h, float u, float v)
{
    AddBoxFaces(c, h, nullptr, u, v);
}

void ShapeMesh::AddBoxFaces(const Vec& c, const Vec& h, const float (*uv)[2], float u, float v)
{
    auto corner = [&](float sx, float sy, float sz) { return Vec{c[0] + sx * h[0], c[1] + sy * h[1], c[2] + sz * h[2]}; };
    const struct
    {
        Vec out;
        Vec corners[4];
    } faces[] = {
        {{0, 0, 1}, {corner(-1, -1, 1), corner(1, -1, 1), corner(1, 1, 1), corner(-1, 1, 1)}},
        {{0, 0, -1}, {corner(-1, 1, -1), corner(1, 1, -1), corner(1, -1, -1), corner(-1, -1, -1)}},
        {{1, 0, 0}, {corner(1, -1, -1), corner(1, 1, -1), corner(1, 1, 1), corner(1, -1, 1)}},
        {{-1, 0, 0}, {corner(-1, 1, -1), corner(-1, -1, -1), corner(-1, -1, 1), corner(-1, 1, 1)}},
        {{0, 1, 0}, {corner(1, 1, -1), corner(-1, 1, -1), corner(-1, 1, 1), corner(1, 1, 1)}},
        {{0, -1, 0}, {corner(-1, -1, -1), corner(1, -1, -1), corner(1, -1, 1), corner(-1, -1, 1)}},
    };
    for (const auto& face : faces)
    {
        uint32_t corners[4];
        for (int k = 0; k < 4; ++k)
            corners[k] = AddVertex(face.corners[k], face.out, uv ? uv[k][0] : u, uv ? uv[k][1] : v);
        AddQuad(corners[0], corners[1], corners[2], corners[3], face.out);
    }
}

ShapeMesh::Vec ShapeMesh::FrontNormal(size_t triangle) const
{
    const Vec& a = m_Vertices[m_Indices[triangle * 3]].position;
    const Vec& b = m_Vertices[m_Indices[triangle * 3 + 1]].position;
    const Vec& c = m_Vertices[m_Indices[triangle * 3 + 2]].position;
    const Vec turn = Cross(Minus(b, a), Minus(c, a));
    return {-turn[0], -turn[1], -turn[2]};
}

void ShapeMesh::ComputeNormals()
{
    std::vector<Vec> sums(m_Vertices.size(), Vec{0, 0, 0});
    for (size_t triangle = 0; triangle < m_Indices.size() / 3; ++triangle)
    {
        const Vec normal = FrontNormal(triangle);
        for (size_t corner = 0; corner < 3; ++corner)
        {
            Vec& sum = sums[m_Indices[triangle * 3 + corner]];
            for (size_t k = 0; k < 3; ++k)
                sum[k] += normal[k];
        }
    }
    for (size_t i = 0; i < m_Vertices.size(); ++i)
    {
        const float length = std::sqrt(Dot(sums[i], sums[i]));
        if (length > 0.0f)
            m_Vertices[i].normal = {sums[i][0] / length, sums[i][1] / length, sums[i][2] / length};
    }
}

ScenePack::GeomObject& ShapeMesh::AddTo(SceneFileBuilder& builder, const std::string& name,
                                        const std::string& material, const SceneFileBuilder::Matrix& matrix,
                                        const std::string& parent) const
{
    ScenePack::GeomObject& object = builder.AddNode(name, parent, matrix);
    const bool lightmapped = !m_Vertices.empty() && m_Vertices.front().textureSets.size() > 1;
    MeshBytesWriter::AddMeshFrame(object, 0, material, lightmapped ? kLightmappedVertexFormat : kVertexFormat,
                                  m_Vertices, m_Indices);
    return object;
}
