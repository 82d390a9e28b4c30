#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ScenePack
{
class GeomObject;
class Mesh;
}

// One vertex with every element a scene mesh can carry; PackVertices writes
// the elements its vertex format asks for.
struct WriterVertex
{
    std::array<float, 3> position{};
    std::array<float, 3> normal{};
    // Alpha, red, green, blue from the highest byte down.
    uint32_t colour = 0xFFFFFFFF;
    std::vector<std::array<float, 2>> textureSets;
    std::array<float, 3> weights{};
    std::array<uint8_t, 4> bones{255, 255, 255, 255};
};

// Packs vertices and indices the way scene files store mesh blocks.
class MeshBytesWriter
{
public:
    // Elements in file order: position (three floats; with any of 0x004, 0x008,
    // 0x1000 and no 0x002 followed by three weights and four bone bytes),
    // normal (0x010), colour (0x040), then the texture sets of bits 8-11. Bits
    // the format does not describe add no bytes.
    static std::string PackVertices(uint32_t vertexFormat, const std::vector<WriterVertex>& vertices);
    // 16-bit indices for at most 65535 vertices, else 32-bit.
    static std::string PackIndices(const std::vector<uint32_t>& indices, size_t vertexCount);
    // Byte size of one packed vertex.
    static size_t VertexSize(uint32_t vertexFormat);

    // Fills a mesh block: material, format, counts and packed bytes.
    static void FillMesh(ScenePack::Mesh& mesh, const std::string& materialName, uint32_t vertexFormat,
                         const std::vector<WriterVertex>& vertices, const std::vector<uint32_t>& indices);
    // Appends a mesh frame at time (ms) holding one such block; returns that block.
    static ScenePack::Mesh& AddMeshFrame(ScenePack::GeomObject& object, int time, const std::string& materialName,
                                         uint32_t vertexFormat, const std::vector<WriterVertex>& vertices,
                                         const std::vector<uint32_t>& indices);
};
