#pragma once

#include <OgrePrerequisites.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class BlobCursor;

// Readers of the packed little-endian records of the engine's data files. Each
// is given the bytes left in its block from p and returns how many it used, so
// a caller walks a block by adding the results. A record that runs past those
// bytes or contradicts itself raises the engine exception, and the output is
// left as it was.

// u32 length, the bytes, padding to a multiple of four.
size_t ReadPaddedString(std::string& out, const uint8_t* p, size_t available);

// u32 count, then that many key and value padded strings; a later key wins.
size_t ReadStringMap(std::map<std::string, std::string>& out, const uint8_t* p, size_t available);

// Vertex elements, vertex count and the vertex buffers, into vertexData.
size_t ReadVertexData(Ogre::VertexData* vertexData, const uint8_t* p, size_t available);

// Sub-meshes with their indices and vertices, then the bounding box; appended
// to mesh.
size_t ReadSubMeshBlocks(const Ogre::MeshPtr& mesh, const uint8_t* p, size_t available);

// A vertex-data record as the files hold it, read in place: the elements, the
// vertex count and each buffer's vertex size and bytes.
struct VertexElementRecord
{
    uint32_t offset;
    uint16_t source;
    uint16_t type;
    uint16_t semantic;
    uint16_t index;

    bool operator==(const VertexElementRecord& other) const
    {
        return offset == other.offset && source == other.source && type == other.type &&
               semantic == other.semantic && index == other.index;
    }
};

struct VertexBufferRecord
{
    uint32_t vertexSize;
    const uint8_t* bytes;
};

struct VertexDataRecord
{
    std::vector<VertexElementRecord> elements;
    uint32_t vertexCount = 0;
    std::vector<VertexBufferRecord> buffers;
};

// The cursor-level readers the ones above are made of, for files that hold
// these records among fields of their own. Each checks what it reads (every
// element of a known type and meaning, inside a vertex of its buffer) and
// raises the engine exception, leaving the cursor where it failed.
std::string ParsePaddedString(BlobCursor& cursor);
VertexDataRecord ParseVertexData(BlobCursor& cursor);
