#pragma once

#include "MeshBytesWriter.h"
#include "SceneFileBuilder.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Low-poly shapes of any form for kit writers (trunks, leaves, shells,
// terrain): vertices with a normal and one texture set (two for a lightmapped
// shape: then every vertex carries both), triangles wound
// clockwise seen from their front, as scene files wind them. A triangle is
// given with the direction its front faces; its winding follows from it.
class ShapeMesh
{
public:
    using Vec = std::array<float, 3>;
    static constexpr uint32_t kVertexFormat = 0x002 | 0x010 | 0x100;
    static constexpr uint32_t kLightmappedVertexFormat = 0x002 | 0x010 | 0x200;

    // Answers the vertex's index.
    uint32_t AddVertex(const Vec& position, const Vec& normal, float u, float v);
    // A vertex of a lightmapped shape: its texture point and its lightmap point.
    uint32_t AddVertex(const Vec& position, const Vec& normal, const std::array<float, 2>& uv,
                       const std::array<float, 2>& lightUv);
    // A triangle whose front faces the side outward points to.
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c, const Vec& outward);
    // Two triangles of the corners a, b, c, d in order around the quad.
    void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, const Vec& outward);
    // A box of half sides half around centre, its faces outward, each with the
    // whole texture.
    void AddBox(const Vec& centre, const Vec& half);
    // The same box with every vertex at one texture point (u, v): a swatch
    // of a palette texture colours the whole box.
    void AddSwatchBox(const Vec& centre, const Vec& half, float u, float v);
    // Every vertex normal becomes the area-weighted mean of its triangles' front normals.
    void ComputeNormals();

    size_t VertexCount() const { return m_Vertices.size(); }
    const std::vector<WriterVertex>& Vertices() const { return m_Vertices; }
    const std::vector<uint32_t>& Indices() const { return m_Indices; }

    // The shape as a node of the scene with one mesh of the material; parent
    // empty for the scene's root. Answers the node.
    ScenePack::GeomObject& AddTo(SceneFileBuilder& builder, const std::string& name, const std::string& material,
                                 const SceneFileBuilder::Matrix& matrix = SceneFileBuilder::Identity(),
                                 const std::string& parent = std::string()) const;

private:
    Vec FrontNormal(size_t triangle) const;
    // uv: the texture point of each face's four corners, or null for one point for all.
    void AddBoxFaces(const Vec& centre, const Vec& half, const float (*uv)[2], float u, float v);

    std::vector<WriterVertex> m_Vertices;
    std::vector<uint32_t> m_Indices;
};
