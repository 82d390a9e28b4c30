#include "MeshMender.h"

#include <cmath>
#include <cstring>
#include <set>

namespace
{
// Normalises when the length is positive; a zero vector stays zero.
Ogre::Vector3 Normalised(Ogre::Vector3 v)
{
    v.normalise();
    return v;
}

bool IsFinite(const Ogre::Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

uint32_t FloatBits(float value)
{
    value += 0.0f; // -0 and +0 are the same position
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}
}

bool MeshMender::CanSmoothChecker::CloseEnough(Ogre::Vector3 a, Ogre::Vector3 b, float minCosine)
{
    a.normalise();
    b.normalise();
    if (a.isZeroLength() && b.isZeroLength())
        return true;
    return a.dotProduct(b) >= minCosine;
}

bool MeshMender::CanSmoothTangentsChecker::Check(const MenderTriangle& a, const MenderTriangle& b,
                                                 const float& minCosine) const
{
    return CloseEnough(a.tangent, b.tangent, minCosine);
}

bool MeshMender::CanSmoothBinormalsChecker::Check(const MenderTriangle& a, const MenderTriangle& b,
                                                  const float& minCosine) const
{
    return CloseEnough(a.binormal, b.binormal, minCosine);
}

size_t MeshMender::PositionHash::operator()(const Ogre::Vector3& p) const
{
    return FloatBits(p.x) ^ FloatBits(p.y) ^ FloatBits(p.z);
}

MeshMender::MeshMender(float minTangentCosine, float minBinormalCosine, bool respectExistingSplits)
    : m_MinTangentCosine(minTangentCosine)
    , m_MinBinormalCosine(minBinormalCosine)
    , m_RespectExistingSplits(respectExistingSplits)
{
}

void MeshMender::Mend(std::vector<MenderVertex>& vertices, std::vector<uint32_t>& indices,
                      std::vector<uint32_t>& mapping)
{
    Prepare(vertices, indices, mapping);
    for (const PositionEntry& entry : m_Positions)
    {
        SmoothTangents(entry.triangles, vertices, mapping, entry.position);
        SmoothBinormals(entry.triangles, vertices, mapping, entry.position);
    }
    Orthonormalise(vertices);

    indices.clear();
    indices.reserve(m_Triangles.size() * 3);
    for (const MenderTriangle& triangle : m_Triangles)
    {
        for (size_t corner : triangle.indices)
            indices.push_back(static_cast<uint32_t>(corner));
    }
}

void MeshMender::Prepare(const std::vector<MenderVertex>& vertices, const std::vector<uint32_t>& indices,
                         std::vector<uint32_t>& mapping)
{
    mapping.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i)
        mapping[i] = static_cast<uint32_t>(i);
    m_CallerVertexCount = vertices.size();

    m_Triangles.clear();
    m_Positions.clear();
    m_PositionIndex.clear();
    for (size_t first = 0; first + 2 < indices.size(); first += 3)
    {
        MenderTriangle triangle;
        triangle.indices[0] = indices[first];
        triangle.indices[1] = indices[first + 1];
        triangle.indices[2] = indices[first + 2];
        triangle.triangleIndex = m_Triangles.size();

        const MenderVertex& v0 = vertices[triangle.indices[0]];
        const MenderVertex& v1 = vertices[triangle.indices[1]];
        const MenderVertex& v2 = vertices[triangle.indices[2]];
        const Ogre::Vector3 e1 = v1.pos - v0.pos;
        const Ogre::Vector3 e2 = v2.pos - v0.pos;
        const float ds1 = v1.s - v0.s, ds2 = v2.s - v0.s;
        const float dt1 = v1.t - v0.t, dt2 = v2.t - v0.t;
        const float r = 1.0f / (ds1 * dt2 - ds2 * dt1);
        const Ogre::Vector3 tangent = (dt2 * e1 - dt1 * e2) * r;
        const Ogre::Vector3 binormal = (ds1 * e2 - ds2 * e1) * r;
        // A triangle whose texture mapping has no area has no direction: it
        // then smooths with any neighbour and adds nothing to the sums.
        if (IsFinite(tangent) && IsFinite(binormal))
        {
            triangle.tangent = tangent;
            triangle.binormal = binormal;
        }
        m_Triangles.push_back(triangle);
    }

    for (const MenderTriangle& triangle : m_Triangles)
    {
        for (size_t corner : triangle.indices)
        {
            const Ogre::Vector3& position = vertices[corner].pos;
            auto inserted = m_PositionIndex.emplace(position, m_Positions.size());
            if (inserted.second)
                m_Positions.push_back(PositionEntry{position, {}});
            m_Positions[inserted.first->second].triangles.push_back(triangle.triangleIndex);
        }
    }
}

void MeshMender::SmoothTangents(const std::vector<size_t>& triangles, std::vector<MenderVertex>& vertices,
                                std::vector<uint32_t>& mapping, const Ogre::Vector3& position)
{
    Smooth(triangles, vertices, mapping, position, CanSmoothTangentsChecker(), m_MinTangentCosine,
           &MenderTriangle::tangent, &MenderVertex::tangent);
}

void MeshMender::SmoothBinormals(const std::vector<size_t>& triangles, std::vector<MenderVertex>& vertices,
                                 std::vector<uint32_t>& mapping, const Ogre::Vector3& position)
{
    Smooth(triangles, vertices, mapping, position, CanSmoothBinormalsChecker(), m_MinBinormalCosine,
           &MenderTriangle::binormal, &MenderVertex::binormal);
}

void MeshMender::Smooth(const std::vector<size_t>& triangles, std::vector<MenderVertex>& vertices,
                        std::vector<uint32_t>& mapping, const Ogre::Vector3& position,
                        const CanSmoothChecker& checker, float minCosine, VectorOf triangleVector,
                        VertexVectorOf vertexVector)
{
    for (size_t triangle : triangles)
    {
        m_Triangles[triangle].handled = false;
        m_Triangles[triangle].group = MenderTriangle::kNoGroup;
    }
    std::vector<Group> groups;
    for (size_t triangle : triangles)
    {
        if (!m_Triangles[triangle].handled)
            GrowGroups(triangle, triangles, vertices, checker, minCosine, groups);
    }

    std::set<size_t> processed;
    for (const Group& group : groups)
    {
        Ogre::Vector3 sum = Ogre::Vector3::ZERO;
        for (size_t triangle : group)
            sum += m_Triangles[triangle].*triangleVector;
        const Ogre::Vector3 vector = Normalised(sum);

        std::vector<size_t> used;
        for (size_t triangle : group)
        {
            for (size_t corner = 0; corner < 3; ++corner)
            {
                size_t index = m_Triangles[triangle].indices[corner];
                if (vertices[index].pos != position)
                    continue;
                if (processed.count(index) == 0)
                {
                    vertices[index].*vertexVector = vector;
                }
                else
                {
                    MenderVertex copy = vertices[index];
                    copy.*vertexVector = vector;
                    vertices.push_back(copy);
                    mapping.push_back(index < m_CallerVertexCount ? static_cast<uint32_t>(index) : mapping[index]);
                    const size_t added = vertices.size() - 1;
                    for (size_t member : group)
                    {
                        for (size_t& other : m_Triangles[member].indices)
                        {
                            if (other == index)
                                other = added;
                        }
                    }
                    index = added;
                }
                used.push_back(index);
            }
        }
        processed.insert(used.begin(), used.end());
    }
}

void MeshMender::GrowGroups(size_t current, const std::vector<size_t>& triangles,
                            const std::vector<MenderVertex>& vertices, const CanSmoothChecker& checker,
                            float minCosine, std::vector<Group>& groups)
{
    while (current != MenderTriangle::kNoGroup && !m_Triangles[current].handled)
    {
        MenderTriangle& triangle = m_Triangles[current];
        const std::vector<size_t> neighbours = FindNeighbours(current, triangles, vertices);
        bool grouped = false;
        for (size_t neighbour : neighbours)
        {
            const MenderTriangle& other = m_Triangles[neighbour];
            if (other.group != MenderTriangle::kNoGroup && checker.Check(triangle, other, minCosine))
            {
                groups[other.group].push_back(current);
                triangle.group = other.group;
                grouped = true;
            }
        }
        if (!grouped)
        {
            triangle.group = groups.size();
            groups.push_back(Group{current});
        }
        triangle.handled = true;
        if (!neighbours.empty())
            GrowGroups(neighbours[0], triangles, vertices, checker, minCosine, groups);
        current = neighbours.size() > 1 ? neighbours[1] : MenderTriangle::kNoGroup;
    }
}

std::vector<size_t> MeshMender::FindNeighbours(size_t triangle, const std::vector<size_t>& triangles,
                                               const std::vector<MenderVertex>& vertices) const
{
    std::vector<size_t> neighbours;
    for (size_t other : triangles)
    {
        if (other != triangle && ShareEdge(m_Triangles[triangle], m_Triangles[other], vertices))
        {
            neighbours.push_back(other);
            if (neighbours.size() == 2)
                break;
        }
    }
    return neighbours;
}

bool MeshMender::ShareEdge(const MenderTriangle& a, const MenderTriangle& b,
                           const std::vector<MenderVertex>& vertices) const
{
    for (size_t i = 0; i < 3; ++i)
    {
        const size_t a0 = a.indices[i], a1 = a.indices[(i + 1) % 3];
        for (size_t j = 0; j < 3; ++j)
        {
            const size_t b0 = b.indices[j], b1 = b.indices[(j + 1) % 3];
            if (m_RespectExistingSplits)
            {
                if ((a0 == b0 && a1 == b1) || (a0 == b1 && a1 == b0))
                    return true;
                continue;
            }
            const Ogre::Vector3 &pa0 = vertices[a0].pos, &pa1 = vertices[a1].pos;
            const Ogre::Vector3 &pb0 = vertices[b0].pos, &pb1 = vertices[b1].pos;
            if ((pa0 == pb0 && pa1 == pb1) || (pa0 == pb1 && pa1 == pb0))
                return true;
        }
    }
    return false;
}

void MeshMender::Orthonormalise(std::vector<MenderVertex>& vertices)
{
    for (MenderVertex& vertex : vertices)
    {
        const Ogre::Vector3& n = vertex.normal;
        const Ogre::Vector3 t = vertex.tangent - n * n.dotProduct(vertex.tangent);
        const Ogre::Vector3 b = vertex.binormal - n * n.dotProduct(vertex.binormal) - t * t.dotProduct(vertex.binormal);
        vertex.tangent = Normalised(t);
        vertex.binormal = Normalised(b);

        const float tangentLength = vertex.tangent.length();
        const float binormalLength = vertex.binormal.length();
        if (tangentLength > 0.001f && binormalLength > 0.001f)
        {
            if (vertex.tangent.dotProduct(vertex.binormal) > 0.999f)
                vertex.binormal = n.crossProduct(vertex.tangent);
        }
        else if (tangentLength > 0.5f)
        {
            vertex.binormal = n.crossProduct(vertex.tangent);
        }
        else if (binormalLength > 0.5f)
        {
            vertex.tangent = vertex.binormal.crossProduct(n);
        }
        else
        {
            const Ogre::Vector3 axis = n.x < n.y ? Ogre::Vector3::UNIT_X : Ogre::Vector3::UNIT_Y;
            vertex.tangent = n.crossProduct(axis);
            vertex.binormal = n.crossProduct(vertex.tangent);
        }
    }
}
