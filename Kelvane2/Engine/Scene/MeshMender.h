#pragma once

#include <OgreVector.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

// One vertex as the tangent generator sees it. The caller fills position,
// normal (unit length) and s, t, and leaves tangent and binormal zero.
struct MenderVertex
{
    Ogre::Vector3 pos = Ogre::Vector3::ZERO;
    Ogre::Vector3 normal = Ogre::Vector3::ZERO;
    float s = 0.0f;
    float t = 0.0f;
    Ogre::Vector3 tangent = Ogre::Vector3::ZERO;
    Ogre::Vector3 binormal = Ogre::Vector3::ZERO;
};

struct MenderTriangle
{
    static constexpr size_t kNoGroup = static_cast<size_t>(-1);

    size_t indices[3] = {0, 0, 0};
    Ogre::Vector3 tangent = Ogre::Vector3::ZERO;
    Ogre::Vector3 binormal = Ogre::Vector3::ZERO;
    bool handled = false;
    size_t group = kNoGroup;
    size_t triangleIndex = 0;
};

// Gives the vertices of an indexed triangle list tangents and binormals from
// their positions and texture coordinates. Triangles meeting at a position are
// smoothed together when they are edge neighbours whose vectors are close
// enough; a vertex shared by triangles of different smoothing groups is split
// (the copy is appended and the triangles re-indexed). Normals stay as given.
class MeshMender
{
public:
    class CanSmoothChecker
    {
    public:
        virtual ~CanSmoothChecker() = default;
        virtual bool Check(const MenderTriangle& a, const MenderTriangle& b, const float& minCosine) const = 0;

    protected:
        static bool CloseEnough(Ogre::Vector3 a, Ogre::Vector3 b, float minCosine);
    };

    class CanSmoothTangentsChecker : public CanSmoothChecker
    {
    public:
        bool Check(const MenderTriangle& a, const MenderTriangle& b, const float& minCosine) const override;
    };

    class CanSmoothBinormalsChecker : public CanSmoothChecker
    {
    public:
        bool Check(const MenderTriangle& a, const MenderTriangle& b, const float& minCosine) const override;
    };

    // The triangles that have a corner at one position, in the order met.
    struct PositionEntry
    {
        Ogre::Vector3 position;
        std::vector<size_t> triangles;
    };

    MeshMender(float minTangentCosine = 0.0f, float minBinormalCosine = 0.0f, bool respectExistingSplits = false);

    // Prepare, smoothing of tangents and binormals at every position, then
    // Orthonormalise; the triangles' final indices are written to indices.
    void Mend(std::vector<MenderVertex>& vertices, std::vector<uint32_t>& indices, std::vector<uint32_t>& mapping);

    // Computes the triangle vectors and collects the triangles by position;
    // mapping becomes the identity of the vertices.
    void Prepare(const std::vector<MenderVertex>& vertices, const std::vector<uint32_t>& indices,
                 std::vector<uint32_t>& mapping);
    void SmoothTangents(const std::vector<size_t>& triangles, std::vector<MenderVertex>& vertices,
                        std::vector<uint32_t>& mapping, const Ogre::Vector3& position);
    void SmoothBinormals(const std::vector<size_t>& triangles, std::vector<MenderVertex>& vertices,
                         std::vector<uint32_t>& mapping, const Ogre::Vector3& position);
    // Makes tangent and binormal orthonormal to the normal; degenerate ones are
    // rebuilt from the normal.
    static void Orthonormalise(std::vector<MenderVertex>& vertices);

    const std::vector<MenderTriangle>& GetTriangles() const { return m_Triangles; }
    const std::vector<PositionEntry>& GetPositions() const { return m_Positions; }

private:
    using Group = std::vector<size_t>;
    using VectorOf = Ogre::Vector3 MenderTriangle::*;
    using VertexVectorOf = Ogre::Vector3 MenderVertex::*;

    struct PositionHash
    {
        size_t operator()(const Ogre::Vector3& p) const;
    };

    void Smooth(const std::vector<size_t>& triangles, std::vector<MenderVertex>& vertices,
                std::vector<uint32_t>& mapping, const Ogre::Vector3& position, const CanSmoothChecker& checker,
                float minCosine, VectorOf triangleVector, VertexVectorOf vertexVector);
    void GrowGroups(size_t current, const std::vector<size_t>& triangles, const std::vector<MenderVertex>& vertices,
                    const CanSmoothChecker& checker, float minCosine, std::vector<Group>& groups);
    std::vector<size_t> FindNeighbours(size_t triangle, const std::vector<size_t>& triangles,
                                       const std::vector<MenderVertex>& vertices) const;
    bool ShareEdge(const MenderTriangle& a, const MenderTriangle& b, const std::vector<MenderVertex>& vertices) const;

    float m_MinTangentCosine;
    float m_MinBinormalCosine;
    bool m_RespectExistingSplits;
    std::vector<MenderTriangle> m_Triangles;
    std::vector<PositionEntry> m_Positions;
    std::unordered_map<Ogre::Vector3, size_t, PositionHash> m_PositionIndex;
    uint64_t m_CallerVertexCount = 0;
};
