#pragma once

#include "Orbelline/Entities/EntityInstance.h"

#include <OgreVector.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Orbelline3D
{
// One mesh block of a geometry cache, checked: its single sub-mesh holds
// 16-bit indices below its vertex count, and its vertex layout is the
// file's. The sub-mesh bytes stay in the file for ReadSubMeshBlocks.
struct GeometryCacheMesh
{
    std::string name;
    // Texture unit of pass 0 -> texture of the caller's scene file.
    std::map<std::string, std::string> textures;
    // An Ogre::CompareFunction and its reference value.
    uint16_t alphaRejectFunction = 0;
    uint16_t alphaRejectValue = 0;
    // The sub-mesh count, the sub-mesh and the bounds.
    const uint8_t* subMeshBlocks = nullptr;
    size_t subMeshBytes = 0;
    uint32_t indexCount = 0;
    // The vertex positions, as the merged vertex buffer holds them.
    std::vector<Ogre::Vector3> positions;
};

// A geometry cache as the entity managers read it (little-endian): magic
// 123, level count L, shared flag, group count G, the mesh blocks level by
// level (only level 0 when shared), then per group its instance records.
struct GeometryCache
{
    static constexpr uint32_t kMagic = 123;

    uint64_t levelCount = 0;
    // Levels 1 to L-1 draw the meshes of level 0.
    bool shared = false;
    uint64_t groupCount = 0;
    // Level by level, G each.
    std::vector<GeometryCacheMesh> meshes;
    // Per group, in file order; L index lists each.
    std::vector<std::vector<EntityInstance>> instances;

    // The mesh block that group g uses at level l.
    size_t MeshIndex(uint64_t level, uint64_t group) const { return (shared ? 0 : level) * groupCount + group; }
};

// Reads a whole cache and checks every count and the manager's needs before
// anything is made of it: the magic, L equal to levelCount, one sub-mesh of
// 16-bit indices per block, one vertex layout with a float
// position, unique mesh names, records in their group with L lists of whole
// triangles, indices below the vertex count of the block they index, and
// index buffers large enough for what a frame may append. False, with the
// reason in error and cache unspecified, for a file that breaks any of it.
bool ReadGeometryCache(const uint8_t* data, size_t size, uint64_t levelCount, const std::string& source,
                       GeometryCache& cache, std::string& error);
}
