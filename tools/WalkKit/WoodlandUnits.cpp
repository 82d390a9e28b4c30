#include "WoodlandUnits.h"

#include <SkinnedFigureWriter.h>
#include <SurfaceFileWriter.h>

#include <cstdint>
#include <cstring>

namespace
{
uint32_t Bits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
}

ShapeMesh UnitMeadow::Mesh() const
{
    using Vec = ShapeMesh::Vec;
    const float x1 = x0 + cell * static_cast<float>(columns);
    const float y1 = y0 + cell * static_cast<float>(rows);
    ShapeMesh meadow;
    const Vec up{0, 0, 1};
    meadow.AddQuad(meadow.AddVertex({x0, y0, 0}, up, 0, 1), meadow.AddVertex({x1, y0, 0}, up, 1, 1),
                   meadow.AddVertex({x1, y1, 0}, up, 1, 0), meadow.AddVertex({x0, y1, 0}, up, 0, 0), up);
    return meadow;
}

void UnitMeadow::AddTo(SceneFileBuilder& builder) const
{
    builder.AddMaterial("Meadow 01", {{"Diffuse", {"grass.png"}}});
    Mesh().AddTo(builder, "UnitSurface01", "Meadow 01");
}

std::string UnitMeadow::ScriptLines() const
{
    return "UnitSurface = \"UnitSurface01\"\n"
           "LoadSurface = true\n"
           "CellSize = " + std::to_string(static_cast<int>(cell)) + "\n";
}

bool UnitMeadow::WriteSurface(const std::string& path) const
{
    uint32_t hash[3] = {0xAAAAAAAAu, 0xBBBBBBBBu, 0xCCCCCCCCu};
    const ShapeMesh meadow = Mesh();
    for (const WriterVertex& vertex : meadow.Vertices())
        for (int axis = 0; axis < 3; ++axis)
            hash[axis] ^= Bits(vertex.position[axis]);
    SurfaceFileWriter surface(
        SurfaceFileWriter::GridHeader(hash[0], hash[1], hash[2], x0, y0, cell, cell, columns, rows));
    for (int row = 0; row <= rows; ++row)
        for (int column = 0; column <= columns; ++column)
            surface.AddNode(row, column, 0.0f);
    return surface.Save(path);
}

void AddRigidFigure(SceneFileBuilder& builder, const std::string& name, const std::string& material,
                    const ShapeMesh& body, float x, float y, float z)
{
    const std::string dummy = name + "_Dummy";
    builder.AddNode(dummy, "", SceneFileBuilder::Translation(x, y, z));
    SkinnedFigureWriter skin(builder);
    skin.AddBone(name + "_Bip01", dummy);
    std::vector<WriterVertex> vertices = body.Vertices();
    for (WriterVertex& vertex : vertices)
    {
        vertex.bones = {0, 255, 255, 255};
        vertex.weights = {1.0f, 0.0f, 0.0f};
    }
    skin.AddMesh(name, dummy, material, vertices, body.Indices());
}

ShapeMesh SittingRabbit()
{
    ShapeMesh rabbit;
    rabbit.AddBox({0, 0, 22}, {24, 14, 18});
    rabbit.AddBox({24, 0, 46}, {12, 10, 11});
    for (float side : {-5.0f, 5.0f})
        rabbit.AddBox({20, side, 72}, {3, 3, 16});
    rabbit.AddBox({-26, 0, 26}, {6, 6, 6});
    return rabbit;
}

std::string HopBetweenSpots(const std::string& spots)
{
    return "    local spots = " + spots + "\n"
           "    local spot = 2\n"
           "    while true do\n"
           "        self:FollowPath(spots[spot][1], spots[spot][2], 0)\n"
           "        if self:OnPosition() then spot = 3 - spot end\n"
           "        coroutine.yield()\n"
           "    end\n";
}
