#include "Orbelline/Entities/GeometryCache.h"

#include <BlobCursor.h>
#include <BlobReaders.h>
#include <util.h>

#include <OgreCommon.h>
#include <OgreException.h>
#include <OgreHardwareVertexBuffer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

namespace Orbelline3D
{
namespace
{
// The elements and vertex sizes every block of one cache shares.
struct VertexLayout
{
    std::vector<VertexElementRecord> elements;
    std::vector<uint32_t> vertexSizes;

    bool operator==(const VertexLayout& other) const
    {
        return elements == other.elements && vertexSizes == other.vertexSizes;
    }
};

// Raised for a file that reads but contradicts itself; caught by ReadGeometryCache.
struct BadCache
{
    std::string reason;
};

[[noreturn]] void GeometryCacheRefuse(std::string reason)
{
    throw BadCache{std::move(reason)};
}

float ReadFinite(BlobCursor& cursor)
{
    const float value = cursor.ReadF32();
    if (!std::isfinite(value))
        GeometryCacheRefuse(FormatString("A value that is no finite number at byte %zu.", cursor.GetOffset() - 4));
    return value;
}

Ogre::AxisAlignedBox ReadBox(BlobCursor& cursor)
{
    Ogre::Vector3 corners[2];
    for (Ogre::Vector3& corner : corners)
        for (int axis = 0; axis < 3; ++axis)
            corner[axis] = ReadFinite(cursor);
    if (!(corners[0].x <= corners[1].x && corners[0].y <= corners[1].y && corners[0].z <= corners[1].z))
        GeometryCacheRefuse(FormatString("A box whose minimum lies beyond its maximum ends at byte %zu.", cursor.GetOffset()));
    return Ogre::AxisAlignedBox(corners[0], corners[1]);
}

// The elements themselves are checked as they are read (ParseVertexData).
void CheckLayout(const VertexLayout& layout)
{
    bool hasPosition = false;
    for (const VertexElementRecord& element : layout.elements)
    {
        if (element.semantic == Ogre::VES_POSITION)
        {
            if (hasPosition || element.type != Ogre::VET_FLOAT3)
                GeometryCacheRefuse("The vertices need one position of three floats.");
            hasPosition = true;
        }
    }
    if (!hasPosition)
        GeometryCacheRefuse("The vertices have no position.");
}

// One sub-mesh block: the layout must be the file's (the first block sets
// it), the indices 16-bit and below the vertex count.
void ReadSubMesh(BlobCursor& cursor, VertexLayout& fileLayout, GeometryCacheMesh& mesh)
{
    cursor.ReadU32(); // operation type
    if (cursor.ReadU32() != 2)
        GeometryCacheRefuse(FormatString("Mesh \"%s\" does not hold 16-bit indices.", mesh.name.c_str()));
    mesh.indexCount = cursor.ReadU32();
    const uint8_t* indices = cursor.ReadBytes(2ull * mesh.indexCount);

    const VertexDataRecord record = ParseVertexData(cursor);
    const uint32_t vertexCount = record.vertexCount;
    VertexLayout layout;
    layout.elements = record.elements;
    for (const VertexBufferRecord& buffer : record.buffers)
        layout.vertexSizes.push_back(buffer.vertexSize);
    if (fileLayout.elements.empty() && fileLayout.vertexSizes.empty())
    {
        CheckLayout(layout);
        fileLayout = layout;
    }
    else if (!(layout == fileLayout))
        GeometryCacheRefuse(FormatString("Mesh \"%s\" has another vertex layout than the first.", mesh.name.c_str()));

    for (uint32_t i = 0; i < mesh.indexCount; ++i)
        if ((indices[2 * i] | (indices[2 * i + 1] << 8)) >= vertexCount)
            GeometryCacheRefuse(FormatString("Mesh \"%s\" has an index past its %u vertices.", mesh.name.c_str(), vertexCount));

    const auto position = std::find_if(layout.elements.begin(), layout.elements.end(), [](const auto& element) {
        return element.semantic == Ogre::VES_POSITION;
    });
    mesh.positions.resize(vertexCount);
    for (uint32_t i = 0; i < vertexCount; ++i)
    {
        const uint8_t* at = record.buffers[position->source].bytes +
                            uint64_t(i) * layout.vertexSizes[position->source] + position->offset;
        std::memcpy(mesh.positions[i].ptr(), at, 12);
    }
}

GeometryCacheMesh ReadMeshBlock(BlobCursor& cursor, VertexLayout& layout)
{
    GeometryCacheMesh mesh;
    mesh.name = ParsePaddedString(cursor);
    const uint32_t textureCount = cursor.ReadU32();
    for (uint32_t i = 0; i < textureCount; ++i)
    {
        std::string unit = ParsePaddedString(cursor);
        mesh.textures[unit] = ParsePaddedString(cursor);
    }
    mesh.alphaRejectFunction = cursor.ReadU16();
    mesh.alphaRejectValue = cursor.ReadU16();
    if (mesh.alphaRejectFunction > Ogre::CMPF_GREATER || mesh.alphaRejectValue > 255)
        GeometryCacheRefuse(FormatString("Mesh \"%s\" has an unknown alpha test.", mesh.name.c_str()));

    mesh.subMeshBlocks = cursor.ReadBytes(0);
    const size_t start = cursor.GetOffset();
    if (cursor.ReadU32() != 1)
        GeometryCacheRefuse(FormatString("Mesh \"%s\" has other than one sub-mesh.", mesh.name.c_str()));
    ReadSubMesh(cursor, layout, mesh);
    ReadBox(cursor);
    mesh.subMeshBytes = cursor.GetOffset() - start;
    return mesh;
}

// Index counts of the blocks: what a frame appends for the instances of a
// group must fit its block. With shared levels each instance may be drawn
// at any level, so its longest list counts.
void CheckIndexRoom(const GeometryCache& cache)
{
    std::vector<uint64_t> needed(cache.meshes.size(), 0);
    for (const std::vector<EntityInstance>& group : cache.instances)
        for (const EntityInstance& instance : group)
        {
            std::vector<uint64_t> longest(cache.meshes.size(), 0);
            for (uint64_t level = 0; level < cache.levelCount; ++level)
            {
                const size_t mesh = cache.MeshIndex(level, instance.group);
                longest[mesh] = std::max<uint64_t>(longest[mesh], instance.indexLists[level].size());
            }
            for (size_t mesh = 0; mesh < needed.size(); ++mesh)
                needed[mesh] += longest[mesh];
        }
    for (size_t mesh = 0; mesh < needed.size(); ++mesh)
        if (needed[mesh] > cache.meshes[mesh].indexCount)
            GeometryCacheRefuse(FormatString("Mesh \"%s\" holds %u indices, its instances %llu.", cache.meshes[mesh].name.c_str(),
                                cache.meshes[mesh].indexCount, static_cast<unsigned long long>(needed[mesh])));
}

EntityInstance ReadInstance(BlobCursor& cursor, const GeometryCache& cache, uint64_t group)
{
    EntityInstance instance;
    instance.group = cursor.ReadU32();
    if (instance.group != group)
        GeometryCacheRefuse(FormatString("A record of group %llu lies in the list of group %llu.",
                            static_cast<unsigned long long>(instance.group), static_cast<unsigned long long>(group)));
    instance.noReduction = cursor.ReadU32() != 0;
    for (size_t row = 0; row < 4; ++row)
        for (size_t column = 0; column < 4; ++column)
            instance.transform[row][column] = ReadFinite(cursor);
    instance.localBox = ReadBox(cursor);
    instance.worldBox = ReadBox(cursor);
    const uint32_t listCount = cursor.ReadU32();
    if (listCount < cache.levelCount)
        GeometryCacheRefuse(FormatString("A record of group %llu has %u index lists for %llu levels.",
                            static_cast<unsigned long long>(group), listCount,
                            static_cast<unsigned long long>(cache.levelCount)));
    for (uint32_t level = 0; level < listCount; ++level)
    {
        const uint32_t count = cursor.ReadU32();
        const uint8_t* bytes = cursor.ReadBytes(2ull * count);
        if (level >= cache.levelCount)
            continue;
        if (count % 3 != 0)
            GeometryCacheRefuse(FormatString("A record of group %llu has a list of %u indices, no whole triangles.",
                                static_cast<unsigned long long>(group), count));
        const size_t vertexCount = cache.meshes[cache.MeshIndex(level, group)].positions.size();
        std::vector<uint16_t>& list = instance.indexLists.emplace_back(count);
        for (uint32_t i = 0; i < count; ++i)
        {
            list[i] = static_cast<uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
            if (list[i] >= vertexCount)
                GeometryCacheRefuse(FormatString("A record of group %llu names vertex %u of %zu.",
                                    static_cast<unsigned long long>(group), unsigned(list[i]), vertexCount));
        }
    }
    return instance;
}

void ReadCache(BlobCursor& cursor, uint64_t levelCount, GeometryCache& cache)
{
    if (cursor.ReadU32() != GeometryCache::kMagic)
        GeometryCacheRefuse("No geometry cache.");
    cache.levelCount = cursor.ReadU32();
    if (cache.levelCount != levelCount || levelCount == 0)
        GeometryCacheRefuse(FormatString("%llu levels; the manager has %llu.", static_cast<unsigned long long>(cache.levelCount),
                            static_cast<unsigned long long>(levelCount)));
    cache.shared = cursor.ReadU32() != 0;
    cache.groupCount = cursor.ReadU32();

    VertexLayout layout;
    std::set<std::string> names;
    const uint64_t blocks = (cache.shared ? 1 : cache.levelCount) * cache.groupCount;
    for (uint64_t i = 0; i < blocks; ++i)
    {
        cache.meshes.push_back(ReadMeshBlock(cursor, layout));
        if (!names.insert(cache.meshes.back().name).second)
            GeometryCacheRefuse(FormatString("Two meshes are named \"%s\".", cache.meshes.back().name.c_str()));
    }
    for (uint64_t group = 0; group < cache.groupCount; ++group)
    {
        std::vector<EntityInstance>& instances = cache.instances.emplace_back();
        const uint32_t count = cursor.ReadU32();
        for (uint32_t i = 0; i < count; ++i)
            instances.push_back(ReadInstance(cursor, cache, group));
    }
    CheckIndexRoom(cache);
}
}

bool ReadGeometryCache(const uint8_t* data, size_t size, uint64_t levelCount, const std::string& source,
                       GeometryCache& cache, std::string& error)
{
    cache = GeometryCache();
    BlobCursor cursor(data, size, source);
    try
    {
        ReadCache(cursor, levelCount, cache);
        return true;
    }
    catch (const BadCache& bad)
    {
        error = bad.reason;
    }
    catch (const Ogre::Exception& exception)
    {
        error = exception.getDescription();
    }
    cache = GeometryCache();
    return false;
}
}
