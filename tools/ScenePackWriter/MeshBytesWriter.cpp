#include "MeshBytesWriter.h"

#include "Scene.pb.h"

#include <cstring>

namespace
{
constexpr uint32_t kPositionBit = 0x002;
constexpr uint32_t kSkinBits = 0x004 | 0x008 | 0x1000;
constexpr uint32_t kNormalBit = 0x010;
constexpr uint32_t kColourBit = 0x040;

template <typename T>
void Append(std::string& out, const T& value)
{
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

bool IsSkinned(uint32_t format)
{
    return !(format & kPositionBit) && (format & kSkinBits);
}

uint32_t TextureSets(uint32_t format)
{
    return (format >> 8) & 0xF;
}
}

size_t MeshBytesWriter::VertexSize(uint32_t vertexFormat)
{
    size_t size = 0;
    if (vertexFormat & kPositionBit)
        size += 12;
    else if (IsSkinned(vertexFormat))
        size += 28;
    if (vertexFormat & kNormalBit)
        size += 12;
    if (vertexFormat & kColourBit)
        size += 4;
    return size + 8 * TextureSets(vertexFormat);
}

std::string MeshBytesWriter::PackVertices(uint32_t vertexFormat, const std::vector<WriterVertex>& vertices)
{
    std::string out;
    out.reserve(VertexSize(vertexFormat) * vertices.size());
    for (const WriterVertex& vertex : vertices)
    {
        if (vertexFormat & (kPositionBit | kSkinBits))
            Append(out, vertex.position);
        if (IsSkinned(vertexFormat))
        {
            Append(out, vertex.weights);
            Append(out, vertex.bones);
        }
        if (vertexFormat & kNormalBit)
            Append(out, vertex.normal);
        if (vertexFormat & kColourBit)
            Append(out, vertex.colour);
        for (uint32_t set = 0; set < TextureSets(vertexFormat); ++set)
            Append(out, set < vertex.textureSets.size() ? vertex.textureSets[set] : std::array<float, 2>{});
    }
    return out;
}

std::string MeshBytesWriter::PackIndices(const std::vector<uint32_t>& indices, size_t vertexCount)
{
    std::string out;
    for (uint32_t index : indices)
    {
        if (vertexCount > 65535)
            Append(out, index);
        else
            Append(out, static_cast<uint16_t>(index));
    }
    return out;
}

void MeshBytesWriter::FillMesh(ScenePack::Mesh& mesh, const std::string& materialName, uint32_t vertexFormat,
                               const std::vector<WriterVertex>& vertices, const std::vector<uint32_t>& indices)
{
    mesh.set_materialname(materialName);
    mesh.set_vertexformat(static_cast<int32_t>(vertexFormat));
    mesh.set_numvertices(static_cast<int32_t>(vertices.size()));
    mesh.set_vertices(PackVertices(vertexFormat, vertices));
    mesh.set_numindices(static_cast<int32_t>(indices.size()));
    mesh.set_indices(PackIndices(indices, vertices.size()));
}

ScenePack::Mesh& MeshBytesWriter::AddMeshFrame(ScenePack::GeomObject& object, int time,
                                               const std::string& materialName, uint32_t vertexFormat,
                                               const std::vector<WriterVertex>& vertices,
                                               const std::vector<uint32_t>& indices)
{
    ScenePack::MeshFrame* frame = object.add_meshframe();
    frame->set_time(time);
    ScenePack::Mesh* mesh = frame->add_mesh();
    FillMesh(*mesh, materialName, vertexFormat, vertices, indices);
    return *mesh;
}
