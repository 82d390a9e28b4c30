#pragma once

#include <OgrePrerequisites.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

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
