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

bool WriteClockFace(const std::string& path)
{
    constexpr float kPi = 3.14159265f;
    return Picture(path, 64, 64, [](float u, float v) {
        const float du = u - 0.5f;
        const float dv = v - 0.5f;
        const float r = std::sqrt(du * du + dv * dv);
        const float a = std::atan2(dv, du) / (2.0f * kPi) * 12.0f;
        const bool tick = r > 0.38f && r < 0.46f && std::fabs(a - std::round(a)) < 0.08f;
        const bool rim = r > 0.47f;
        return tick || rim ? Rgba{0.1f, 0.1f, 0.12f, 1} : Rgba{0.95f, 0.92f, 0.8f, 1};
    });
}

void AddWavingFlag(SceneFileBuilder& builder, float x, float y, float bend)
{
    QuadMesh pole;
    pole.AddBox({0, 0, 300}, {6, 6, 300});
    pole.AddTo(builder, "Flagpole01", "Post 01", SceneFileBuilder::Translation(x, y, 0));
    QuadMesh still;
    still.AddQuad({80, 0, 0}, {80, 0, 0}, {0, 0, 50});
    QuadMesh waved = still;
    const size_t stride = waved.vertices.size() / static_cast<size_t>(waved.count);
    for (int vertex = 0; vertex < waved.count; ++vertex)
    {
        float position[3];
        std::memcpy(position, waved.vertices.data() + vertex * stride, sizeof position);
        position[1] += position[0] * bend;
        std::memcpy(waved.vertices.data() + vertex * stride, position, sizeof position);
    }
    ScenePack::GeomObject& flag = builder.AddNode("Flag01", "", SceneFileBuilder::Translation(x, y, 540));
    builder.AddMesh(flag, "Flag 01", QuadMesh::kVertexFormat, still.vertices, still.count, still.indices, 0);
    builder.AddMesh(flag, "Flag 01", QuadMesh::kVertexFormat, waved.vertices, waved.count, waved.indices, 1000);
    builder.AddMesh(flag, "Flag 01", QuadMesh::kVertexFormat, still.vertices, still.count, still.indices, 2000);
}

void AddDoorHand(SceneFileBuilder& builder, const std::vector<HandKey>& keys, int lastFrame)
{
    constexpr float kFrameMs = 1000.0f / 30.0f;
    QuadMesh mitten;
    mitten.AddBox({0, 0, 0}, {6, 6, 7});
    ScenePack::GeomObject& hand = mitten.AddTo(builder, "Unit_m01_Bip01 R Hand", "Walker 01",
                                               SceneFileBuilder::Translation(27, 0, 85), "Unit01_Dummy");
    for (const HandKey& key : keys)
        SceneFileBuilder::AddFrame(*hand.mutable_object(), static_cast<int>(static_cast<float>(key.frame) * kFrameMs),
                                   SceneFileBuilder::Translation(27, key.y, key.z));
    hand.mutable_object()->set_animtimestart(0);
    hand.mutable_object()->set_animtimeend(static_cast<uint32_t>(static_cast<float>(lastFrame) * kFrameMs));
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
    return SurfaceFileWriter::SaveFlatGrid(path, WalkField(grid).Positions(), grid.left, grid.bottom, grid.cell,
                                           grid.columns, grid.rows);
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

const char* const kPlayDoorAndHand = R"(
function InitLuaEventManager()
    local scene = Proxy:GetScene()
    for _, name in ipairs({"Door01", "Unit_m01_Bip01 R Hand"}) do
        local object = scene:GetObject(name)
        if object then
            object:AddAnimation("Play", -10000000, -10000001)
            object:StartAnimation("Play", -1, false, false)
        end
    end
end
)";
}
