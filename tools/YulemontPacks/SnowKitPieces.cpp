#include "SnowKitPieces.h"

#include <SceneFileBuilder.h>
#include <SurfaceFileWriter.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace SnowKitPieces
{
float Grain(float u, float v)
{
    const float s = std::sin(u * 127.1f + v * 311.7f) * 43758.547f;
    return s - std::floor(s);
}

QuadMesh WalkField(const WalkGrid& grid)
{
    const float halfWidth = 0.5f * grid.cell * static_cast<float>(grid.columns);
    const float halfHeight = 0.5f * grid.cell * static_cast<float>(grid.rows);
    QuadMesh field;
    field.AddQuad({grid.left + halfWidth, grid.bottom + halfHeight, 0}, {halfWidth, 0, 0}, {0, halfHeight, 0});
    return field;
}

bool WriteWalkSurface(const std::string& path, const WalkGrid& grid)
{
    const QuadMesh field = WalkField(grid);
    const size_t stride = field.vertices.size() / static_cast<size_t>(field.count);
    std::vector<float> positions;
    for (int vertex = 0; vertex < field.count; ++vertex)
    {
        float position[3];
        std::memcpy(position, field.vertices.data() + static_cast<size_t>(vertex) * stride, sizeof position);
        positions.insert(positions.end(), position, position + 3);
    }
    return SurfaceFileWriter::SaveFlatGrid(path, positions, grid.left, grid.bottom, grid.cell, grid.columns,
                                           grid.rows);
}

bool WriteNightSky(const std::string& path, const std::string& material, const std::string& picture, float halfSide)
{
    SceneFileBuilder builder;
    builder.AddMaterial(material, {{"Diffuse", {picture}}});
    QuadMesh box;
    box.AddBox(halfSide, true);
    box.AddTo(builder, "Skybox01", material);
    return builder.Write(path);
}

const char* const kToAndFroWalk = R"(
function Unit:Walk()
    local way = nil
    for _, candidate in ipairs(Ways) do
        if candidate.unit == self:GetName() then way = candidate end
    end
    self:SetVisible(true)
    self:StartUnblockedAnimation("Walk", -1, true, false)
    local goals = {way.to, way.from}
    local leg = 1
    while true do
        local goal = goals[leg]
        self:FollowPath(goal[1], goal[2], goal[3])
        if self:OnPosition() then leg = 3 - leg end
        coroutine.yield()
    end
end
)";
}
