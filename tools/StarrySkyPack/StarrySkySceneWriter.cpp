#include "StarrySkySceneWriter.h"

#include <SceneFileBuilder.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
// Positions, normals, one texture set.
constexpr int kVertexFormat = 0x002 | 0x010 | 0x100;

struct MeshData
{
    std::vector<uint8_t> vertices;
    std::vector<uint32_t> indices;
    int count = 0;

    void AddVertex(float x, float y, float z, float nx, float ny, float nz, float u, float v)
    {
        SceneFileBuilder::AppendFloats(vertices, {x, y, z, nx, ny, nz, u, v});
        ++count;
    }
};

MeshData Sphere(int rings, int segments)
{
    MeshData mesh;
    const float pi = 3.14159265f;
    for (int ring = 0; ring <= rings; ++ring)
    {
        const float theta = pi * static_cast<float>(ring) / static_cast<float>(rings);
        for (int segment = 0; segment <= segments; ++segment)
        {
            const float phi = 2.0f * pi * static_cast<float>(segment) / static_cast<float>(segments);
            const float x = std::sin(theta) * std::cos(phi);
            const float y = std::sin(theta) * std::sin(phi);
            const float z = std::cos(theta);
            mesh.AddVertex(x, y, z, x, y, z, static_cast<float>(segment) / static_cast<float>(segments),
                           static_cast<float>(ring) / static_cast<float>(rings));
        }
    }
    const uint32_t row = static_cast<uint32_t>(segments + 1);
    for (uint32_t ring = 0; ring < static_cast<uint32_t>(rings); ++ring)
    {
        for (uint32_t segment = 0; segment < static_cast<uint32_t>(segments); ++segment)
        {
            const uint32_t a = ring * row + segment;
            const uint32_t b = a + row;
            mesh.indices.insert(mesh.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
    return mesh;
}

// A box of half side h whose faces look inward.
MeshData InwardBox(float h)
{
    MeshData mesh;
    const float faces[6][3][3] = {{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {-1, 0, 0}, {0, 0, 1}},
                                  {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                                  {{0, 0, 1}, {1, 0, 0}, {0, -1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
    const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (const auto& face : faces)
    {
        const uint32_t base = static_cast<uint32_t>(mesh.count);
        for (const auto& corner : corners)
        {
            float p[3];
            for (int k = 0; k < 3; ++k)
                p[k] = h * (face[0][k] + face[1][k] * corner[0] + face[2][k] * corner[1]);
            mesh.AddVertex(p[0], p[1], p[2], -face[0][0], -face[0][1], -face[0][2], (corner[0] + 1) / 2,
                           (1 - corner[1]) / 2);
        }
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return mesh;
}

void AddObject(SceneFileBuilder& builder, const std::string& name, const std::string& material, const MeshData& mesh)
{
    ScenePack::GeomObject& object = builder.AddNode(name, "");
    builder.AddMesh(object, material, kVertexFormat, mesh.vertices, mesh.count, mesh.indices);
}

void AddPlanets(SceneFileBuilder& builder)
{
    builder.AddMaterial("MoonSurface", {});
    AddObject(builder, "PLANET_Moon", "MoonSurface", Sphere(12, 24));
}

void AddSpace(SceneFileBuilder& builder)
{
    builder.AddMaterial("SpaceSurface", {});
    AddObject(builder, "Space01", "SpaceSurface", InwardBox(1.0f));
    AddObject(builder, "Space02", "SpaceSurface", InwardBox(2.0f));
    AddObject(builder, "Space03", "SpaceSurface", InwardBox(3.0f));
}

bool WriteWith(const std::string& path, const std::vector<void (*)(SceneFileBuilder&)>& parts)
{
    SceneFileBuilder builder;
    for (auto part : parts)
        part(builder);
    return builder.Write(path);
}
}

bool StarrySkySceneWriter::Write(const std::string& path)
{
    return WriteWith(path, {AddPlanets, AddSpace});
}

bool StarrySkySceneWriter::WriteSpace(const std::string& path)
{
    return WriteWith(path, {AddSpace});
}

bool StarrySkySceneWriter::WritePlanets(const std::string& path)
{
    return WriteWith(path, {AddPlanets});
}
