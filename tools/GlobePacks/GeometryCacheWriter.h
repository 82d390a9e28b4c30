#pragma once

#include <ShapeMesh.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Writes the geometry caches the globe's entity managers read ready-made:
// the objects merged per group of at most 20 objects and 65,535 vertices
// into one mesh in world space (position, normal, one texture set), with
// every object's place, boxes and one triangle list per level of detail.
// The levels all draw the level-0 meshes (the shared form).
class GeometryCacheWriter
{
public:
    // Row-major, the translation in the fourth column.
    using Transform = std::array<float, 16>;

    // Meshes are named prefix and the group's number and wear the textures
    // (texture unit -> texture name); alphaReject passes texels at or above
    // it (0: no test).
    GeometryCacheWriter(std::string prefix, uint32_t levelCount, std::map<std::string, std::string> textures,
                        uint16_t alphaReject);

    // One object: its mesh at the transform, the triangles (their first
    // index in the mesh's index list) each level draws; noReduction keeps
    // every triangle at every level.
    void Add(const ShapeMesh& mesh, const Transform& transform, bool noReduction,
             const std::vector<std::vector<uint32_t>>& levelTriangles);

    size_t GroupCount() const { return m_Groups.size(); }
    bool Write(const std::string& path) const;

    static constexpr size_t kGroupSize = 20;
    static constexpr size_t kGroupVertices = 65535;

private:
    struct Object
    {
        Transform transform;
        bool noReduction;
        // Local box: minimum then maximum.
        std::array<float, 6> localBox;
        std::array<float, 6> worldBox;
        // Per level, indices into the group's vertices.
        std::vector<std::vector<uint16_t>> lists;
    };

    struct Group
    {
        std::vector<WriterVertex> vertices;
        std::vector<Object> objects;
    };

    std::string m_Prefix;
    uint32_t m_LevelCount;
    std::map<std::string, std::string> m_Textures;
    uint16_t m_AlphaReject;
    std::vector<Group> m_Groups;
};
