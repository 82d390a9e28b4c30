#include "HighlightPacks.h"

#include <SceneFileBuilder.h>
#include <ShapeMesh.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace HighlightPacks
{
namespace
{
constexpr float kRadius = 18600.0f;

// A square of side size on the globe's surface at the point (x, y) of the
// plane z = radius, facing outward (+Z).
ShapeMesh SurfaceSquare(float x, float y, float size)
{
    ShapeMesh mesh;
    const float h = size / 2.0f;
    const ShapeMesh::Vec up = {0.0f, 0.0f, 1.0f};
    const uint32_t a = mesh.AddVertex({x - h, y - h, kRadius}, up, 0.0f, 1.0f);
    const uint32_t b = mesh.AddVertex({x + h, y - h, kRadius}, up, 1.0f, 1.0f);
    const uint32_t c = mesh.AddVertex({x + h, y + h, kRadius}, up, 1.0f, 0.0f);
    const uint32_t d = mesh.AddVertex({x - h, y + h, kRadius}, up, 0.0f, 0.0f);
    mesh.AddQuad(a, b, c, d, up);
    return mesh;
}

bool WriteHelpers(const std::string& path)
{
    SceneFileBuilder builder;
    SurfaceSquare(0.0f, 0.0f, 1000.0f).AddTo(builder, "Lake12", "ObjectFill");
    SurfaceSquare(3000.0f, 0.0f, 800.0f).AddTo(builder, "Island3", "ObjectFill");
    return builder.Write(path);
}

// A ring of points around the type's place on the globe.
bool WritePointFile(const std::string& path, uint32_t type)
{
    std::vector<uint8_t> bytes;
    constexpr uint32_t kPoints = 16;
    SceneFileBuilder::AppendU32(bytes, 2);
    SceneFileBuilder::AppendU32(bytes, kPoints);
    SceneFileBuilder::AppendU32(bytes, 0);
    for (uint32_t i = 0; i < kPoints; ++i)
    {
        const float angle = 6.2831853f * static_cast<float>(i) / kPoints;
        SceneFileBuilder::AppendFloats(bytes, {1000.0f * type + 500.0f * std::cos(angle), 500.0f * std::sin(angle),
                                               kRadius});
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}
}

bool Write(const std::string& folder)
{
    // The highlightable types that the kit's objects database names.
    const struct
    {
        const char* name;
        uint32_t type;
    } kTypes[] = {{"COUNTRY", 1}, {"STATE", 2}, {"ISLAND", 4}, {"ARCHIPELAGO", 5}, {"STAR", 6}, {"LINE", 8},
                  {"RIVER", 9}};
    if (!WriteHelpers(folder + "/PickHelpersTest.SSS"))
        return false;
    for (const auto& type : kTypes)
        if (!WritePointFile(folder + "/" + type.name + ".hlt", type.type))
            return false;
    return true;
}
}
