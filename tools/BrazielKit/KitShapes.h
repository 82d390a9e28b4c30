#pragma once

#include <MeshBytesWriter.h>
#include <SceneFileBuilder.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Low-poly solids for the fireside's kit, in the scene's frame (Z up, the
// camera looking along +Y): every face wound clockwise as seen from outside,
// with a normal and one texture set.
class KitShape
{
public:
    using Vec = std::array<float, 3>;
    static constexpr uint32_t kVertexFormat = 0x002 | 0x010 | 0x100;

    // A flat polygon (convex, corners in order) facing along normal; each
    // corner's texture coordinates given.
    void AddPolygon(const std::vector<Vec>& corners, const std::vector<std::array<float, 2>>& uvs, const Vec& normal);
    // A rectangle from centre - right - up to centre + right + up, facing
    // right x up, its texture repeated uRepeat x vRepeat times.
    void AddQuad(const Vec& centre, const Vec& right, const Vec& up, float uRepeat = 1.0f, float vRepeat = 1.0f);
    // An axis-aligned box seen from outside; the texture repeats every textureSize units.
    void AddBox(const Vec& low, const Vec& high, float textureSize);
    // A round log of sides faces between two points, with its ends closed.
    void AddLog(const Vec& from, const Vec& to, float radius, int sides = 8);
    // A flat round mound (an ember bed) standing on z = base.
    void AddMound(const Vec& centre, float radius, float height, int sides = 12);

    bool IsEmpty() const { return m_Vertices.empty(); }
    // The shape as a node with one mesh of the material.
    ScenePack::GeomObject& AddTo(SceneFileBuilder& builder, const std::string& name, const std::string& material,
                                 const SceneFileBuilder::Matrix& matrix = SceneFileBuilder::Identity(),
                                 const std::string& parent = std::string()) const;

private:
    std::vector<WriterVertex> m_Vertices;
    std::vector<uint32_t> m_Indices;
};
