#pragma once

// Geometry caches as the entity managers read them, for the tests and the
// fuzz seeds: a description that a test may break field by field, and its
// bytes.
#include <Kelvane2/Engine/Scene/BlobWriter.h>

#include <OgreHardwareVertexBuffer.h>
#include <OgreRenderOperation.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct CacheMeshSpec
{
    std::string name;
    std::map<std::string, std::string> textures;
    uint16_t alphaFunction = 6; // CMPF_GREATER_EQUAL
    uint16_t alphaValue = 128;
    uint32_t subMeshCount = 1;
    uint32_t indexSize = 2;
    // Positions, each vertex followed by two texture coordinates.
    std::vector<std::array<float, 3>> positions;
    std::vector<uint16_t> indices;
    // A second block with these differs in layout from the first.
    bool withoutTextureCoordinates = false;
};

struct CacheRecordSpec
{
    uint32_t group = 0;
    uint32_t noReduction = 0;
    // Row-major, translation in the fourth column.
    std::array<float, 16> transform{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::array<float, 6> localBox{-1, -1, -1, 1, 1, 1};
    std::array<float, 6> worldBox{-1, -1, -1, 1, 1, 1};
    std::vector<std::vector<uint16_t>> lists;
};

struct CacheSpec
{
    uint32_t magic = 123;
    uint32_t levelCount = 3;
    uint32_t shared = 1;
    uint32_t groupCount = 1;
    std::vector<CacheMeshSpec> meshes;
    std::vector<std::vector<CacheRecordSpec>> groups;
};

inline void WriteCacheMesh(BlobWriter& out, const CacheMeshSpec& mesh)
{
    out.PaddedString(mesh.name).U32(static_cast<uint32_t>(mesh.textures.size()));
    for (const auto& [unit, texture] : mesh.textures)
        out.PaddedString(unit).PaddedString(texture);
    out.U16(mesh.alphaFunction).U16(mesh.alphaValue).U32(mesh.subMeshCount);
    const uint32_t vertexSize = mesh.withoutTextureCoordinates ? 12 : 20;
    for (uint32_t s = 0; s < mesh.subMeshCount; ++s)
    {
        out.U32(Ogre::RenderOperation::OT_TRIANGLE_LIST).U32(mesh.indexSize).U32(uint32_t(mesh.indices.size()));
        for (const uint16_t index : mesh.indices)
        {
            out.U16(index);
            if (mesh.indexSize == 4)
                out.U16(0);
        }
        out.U32(mesh.withoutTextureCoordinates ? 1 : 2).Element(0, 0, Ogre::VET_FLOAT3, Ogre::VES_POSITION, 0);
        if (!mesh.withoutTextureCoordinates)
            out.Element(12, 0, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 0);
        out.U32(uint32_t(mesh.positions.size())).U32(1).U32(vertexSize);
        for (const auto& position : mesh.positions)
        {
            out.F32(position[0]).F32(position[1]).F32(position[2]);
            if (!mesh.withoutTextureCoordinates)
                out.F32(0.5f).F32(0.5f);
        }
    }
    std::array<float, 6> bounds{1e9f, 1e9f, 1e9f, -1e9f, -1e9f, -1e9f};
    for (const auto& position : mesh.positions)
        for (int axis = 0; axis < 3; ++axis)
        {
            bounds[axis] = std::min(bounds[axis], position[axis]);
            bounds[axis + 3] = std::max(bounds[axis + 3], position[axis]);
        }
    for (const float value : bounds)
        out.F32(value);
}

inline std::vector<uint8_t> CacheBytes(const CacheSpec& spec)
{
    BlobWriter out;
    out.U32(spec.magic).U32(spec.levelCount).U32(spec.shared).U32(spec.groupCount);
    for (const CacheMeshSpec& mesh : spec.meshes)
        WriteCacheMesh(out, mesh);
    for (const std::vector<CacheRecordSpec>& group : spec.groups)
    {
        out.U32(uint32_t(group.size()));
        for (const CacheRecordSpec& record : group)
        {
            out.U32(record.group).U32(record.noReduction);
            for (const float value : record.transform)
                out.F32(value);
            for (const float value : record.localBox)
                out.F32(value);
            for (const float value : record.worldBox)
                out.F32(value);
            out.U32(uint32_t(record.lists.size()));
            for (const std::vector<uint16_t>& list : record.lists)
            {
                out.U32(uint32_t(list.size()));
                for (const uint16_t index : list)
                    out.U16(index);
            }
        }
    }
    return out.Data();
}

// Two trees of two triangles each (one of them an odd three-index list
// before the next field), standing at (0, -r, 0) and (10, -r, 0) on a globe
// of radius r, in one shared group of three levels; name prefixes the mesh.
inline CacheSpec TwoTreeCache(const std::string& name, float radius = 18531.69f)
{
    CacheSpec spec;
    CacheMeshSpec mesh;
    mesh.name = name;
    for (const float x : {0.0f, 10.0f})
        for (const auto& corner : {std::array<float, 3>{-1, 0, 0}, {1, 0, 0}, {0, 0, 4}, {0, 0, 8}})
            mesh.positions.push_back({x + corner[0], -radius + corner[1], corner[2]});
    mesh.indices = {0, 1, 2, 0, 1, 3, 4, 5, 6, 4, 5, 7};
    spec.meshes.push_back(mesh);
    std::vector<CacheRecordSpec> records(2);
    for (uint16_t tree = 0; tree < 2; ++tree)
    {
        CacheRecordSpec& record = records[tree];
        const float x = 10.0f * tree;
        record.transform[3] = x;
        record.transform[7] = -radius;
        record.localBox = {-1, -1, 0, 1, 1, 8};
        record.worldBox = {x - 1, -radius - 1, 0, x + 1, -radius + 1, 8};
        const uint16_t base = uint16_t(4 * tree);
        record.lists = {{base, uint16_t(base + 1), uint16_t(base + 2), base, uint16_t(base + 1), uint16_t(base + 3)},
                        {base, uint16_t(base + 1), uint16_t(base + 3)},
                        {base, uint16_t(base + 1), uint16_t(base + 3)}};
    }
    spec.groups.push_back(records);
    return spec;
}
