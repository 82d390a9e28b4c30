#include "DolphinFigure.h"

#include <KitVectors.h>

#include <MeshBytesWriter.h>
#include <SkinnedFigureWriter.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace
{
using namespace KitVectors;
using Vec = std::array<float, 3>;
constexpr float kPi = 3.14159265f;
// Vertices around the body.
constexpr int kAround = 14;
constexpr float kSnout = -13.6f;
constexpr float kTail = 12.6f;

// A cross-section of the body: where along it, half width, half height and
// the height of its centre.
struct Station
{
    float y, halfWidth, halfHeight, centre;
};

// From the snout to the tail stock: beak, melon, chest, belly, tail stock.
const Station kStations[] = {
    {-13.0f, 0.30f, 0.28f, -0.50f}, {-12.0f, 0.55f, 0.50f, -0.45f}, {-10.6f, 0.80f, 0.75f, -0.35f},
    {-9.8f, 1.25f, 1.35f, 0.05f},   {-8.5f, 1.85f, 2.05f, 0.35f},   {-6.8f, 2.30f, 2.50f, 0.30f},
    {-4.5f, 2.70f, 2.90f, 0.10f},   {-1.5f, 2.90f, 3.10f, 0.00f},   {1.5f, 2.70f, 2.90f, 0.00f},
    {4.5f, 2.10f, 2.40f, 0.05f},    {7.5f, 1.30f, 1.70f, 0.10f},    {10.0f, 0.70f, 1.00f, 0.10f},
    {12.0f, 0.40f, 0.55f, 0.10f},
};

// Bones with their parents and their places in the model.
struct BoneSpec
{
    const char* name;
    const char* parent; // empty: the rotation node
    Vec position;
};

const BoneSpec kBones[] = {
    {"Bone_Body01", "", {0.0f, -4.0f, 0.0f}},         {"Bone_Body02", "Bone_Body01", {0.0f, -1.0f, 0.0f}},
    {"Bone_Body03", "Bone_Body02", {0.0f, 2.0f, 0.0f}}, {"Bone_Body04", "Bone_Body03", {0.0f, 5.0f, 0.0f}},
    {"Bone_Body05", "Bone_Body04", {0.0f, 8.0f, 0.0f}}, {"Bone_Body06", "Bone_Body05", {0.0f, 11.0f, 0.0f}},
    {"Bone_Head01", "Bone_Body01", {0.0f, -7.0f, 0.3f}}, {"Bone_Head02", "Bone_Head01", {0.0f, -9.5f, 0.2f}},
    {"Bone_Jaw01", "Bone_Head02", {0.0f, -9.8f, -0.6f}}, {"Bone_LHand01", "Bone_Body01", {2.3f, -5.0f, -1.4f}},
    {"Bone_RHand01", "Bone_Body01", {-2.3f, -5.0f, -1.4f}}, {"Bone_Spin01", "Bone_Body02", {0.0f, -0.5f, 2.9f}},
};

// The figure's origin, where the unit's position node stands: the first body
// bone, so the body chain starts on the newest point of the path the unit
// swam and lies back along it.
const Vec kOrigin = kBones[0].position;

// Every bone's axes in the model: x forward (−y), y up (+z), z to the right (−x).
Vec ToBoneAxes(const Vec& model)
{
    return {-model[1], model[2], -model[0]};
}

class Figure
{
public:
    explicit Figure(const std::string& name) : m_Name(name) {}

    void AddBones(SkinnedFigureWriter& skin, const std::string& rotationNode)
    {
        for (const BoneSpec& bone : kBones)
        {
            const bool top = bone.parent[0] == '\0';
            SceneFileBuilder::Matrix matrix = SceneFileBuilder::Identity();
            Vec offset = Sub(bone.position, kOrigin);
            if (top)
            {
                // Columns: the images of the bone's x, y and z axes.
                matrix = {0, -1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 0, 0, 0, 0, 1};
            }
            else
            {
                offset = ToBoneAxes(Sub(bone.position, Find(bone.parent).position));
            }
            matrix[12] = offset[0];
            matrix[13] = offset[1];
            matrix[14] = offset[2];
            m_Numbers[bone.name] = skin.AddBone(m_Name + bone.name, top ? rotationNode : m_Name + bone.parent, matrix);
        }
    }

    void AddBody()
    {
        const int rings = static_cast<int>(std::size(kStations));
        const uint32_t first = static_cast<uint32_t>(m_Vertices.size());
        for (const Station& station : kStations)
        {
            for (int k = 0; k <= kAround; ++k)
            {
                const float angle = 2.0f * kPi * static_cast<float>(k) / kAround;
                const Vec position = {station.halfWidth * std::sin(angle), station.y,
                                      station.centre + station.halfHeight * std::cos(angle)};
                const Vec normal = Normalised({std::sin(angle) / station.halfWidth, 0.0f,
                                               std::cos(angle) / station.halfHeight});
                AddVertex(position, normal, {static_cast<float>(k) / kAround, AlongBody(station.y)},
                          BodyWeights(station.y, std::cos(angle)));
            }
        }
        for (int ring = 0; ring + 1 < rings; ++ring)
        {
            for (int k = 0; k < kAround; ++k)
            {
                const uint32_t a = first + static_cast<uint32_t>(ring * (kAround + 1) + k);
                const uint32_t b = a + 1;
                const uint32_t c = b + kAround + 1;
                const uint32_t d = a + kAround + 1;
                const Vec outward = m_Vertices[a].normal;
                AddTriangle(a, b, c, outward);
                AddTriangle(a, c, d, outward);
            }
        }
        Cap(first, kSnout, -0.5f, {0, -1, 0});
        Cap(first + static_cast<uint32_t>((rings - 1) * (kAround + 1)), kTail, 0.1f, {0, 1, 0});
    }

    // Flat fins: each a plate with a face to either side.
    void AddFins()
    {
        const auto weights = [this](const char* bone) { return Weights{{Bone(bone), 1.0f}}; };
        for (float side : {1.0f, -1.0f})
        {
            AddPlate({{0.4f * side, 11.2f, 0.1f}, {4.7f * side, 14.6f, 0.1f}, {3.4f * side, 15.0f, 0.1f},
                      {0.0f, 13.8f, 0.1f}},
                     {0, 0, 1}, 0.15f, weights("Bone_Body06"));
            AddPlate({{2.3f * side, -6.1f, -1.2f}, {4.0f * side, -4.7f, -2.2f}, {5.2f * side, -2.4f, -3.0f},
                      {2.4f * side, -4.1f, -1.5f}},
                     Normalised({0.35f, 0.0f, 1.0f}), 0.12f, weights(side > 0 ? "Bone_LHand01" : "Bone_RHand01"));
        }
        AddPlate({{0.0f, -2.4f, 2.6f}, {0.0f, 0.0f, 4.3f}, {0.0f, 1.7f, 5.3f}, {0.0f, 2.8f, 5.5f}, {0.0f, 2.0f, 4.1f},
                  {0.0f, 1.9f, 2.6f}},
                 {1, 0, 0}, 0.13f, weights("Bone_Spin01"));
    }

    void AddMesh(SkinnedFigureWriter& skin, const std::string& parent, const std::string& material)
    {
        skin.AddMesh(m_Name, parent, material, m_Vertices, m_Indices);
    }

private:
    using Weights = std::vector<std::pair<uint8_t, float>>;

    const BoneSpec& Find(const std::string& name) const
    {
        return *std::find_if(std::begin(kBones), std::end(kBones), [&](const BoneSpec& b) { return name == b.name; });
    }

    uint8_t Bone(const std::string& name) const { return static_cast<uint8_t>(m_Numbers.at(name)); }

    static float AlongBody(float y) { return (y - kSnout) / (kTail - kSnout); }

    // The chest and tail follow the body chain; the head bends back toward the
    // chest; the lower half of the beak is the jaw.
    Weights BodyWeights(float y, float up) const
    {
        if (y < -9.5f)
            return {{Bone(up < -0.1f && y < -9.7f ? "Bone_Jaw01" : "Bone_Head02"), 1.0f}};
        if (y < -7.0f)
        {
            const float t = (-7.0f - y) / 2.5f;
            return {{Bone("Bone_Head02"), t}, {Bone("Bone_Head01"), 1.0f - t}};
        }
        if (y < -4.0f)
        {
            const float t = (-4.0f - y) / 3.0f;
            return {{Bone("Bone_Head01"), t}, {Bone("Bone_Body01"), 1.0f - t}};
        }
        const float along = std::min((y + 4.0f) / 3.0f, 5.0f);
        const int segment = std::min(static_cast<int>(along), 4);
        const float t = along - static_cast<float>(segment);
        const std::string from = "Bone_Body0" + std::to_string(segment + 1);
        const std::string to = "Bone_Body0" + std::to_string(segment + 2);
        return {{Bone(from), 1.0f - t}, {Bone(to), t}};
    }

    void AddVertex(const Vec& position, const Vec& normal, std::array<float, 2> uv, const Weights& weights)
    {
        WriterVertex vertex;
        vertex.position = Sub(position, kOrigin);
        vertex.normal = normal;
        vertex.textureSets = {uv};
        for (size_t i = 0; i < weights.size() && i < 3; ++i)
        {
            vertex.bones[i] = weights[i].first;
            vertex.weights[i] = weights[i].second;
        }
        m_Vertices.push_back(vertex);
    }

    // Front faces wind clockwise seen from outside.
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c, const Vec& outward)
    {
        const Vec turn = Cross(Sub(m_Vertices[b].position, m_Vertices[a].position),
                               Sub(m_Vertices[c].position, m_Vertices[a].position));
        if (Dot(turn, outward) > 0.0f)
            std::swap(b, c);
        m_Indices.insert(m_Indices.end(), {a, b, c});
    }

    // Closes the ring that starts at first with a point at y.
    void Cap(uint32_t first, float y, float height, const Vec& outward)
    {
        const WriterVertex& neighbour = m_Vertices[first];
        WriterVertex tip = neighbour;
        tip.position = {0.0f, y, height};
        tip.normal = outward;
        tip.textureSets = {{0.5f, AlongBody(y)}};
        const uint32_t index = static_cast<uint32_t>(m_Vertices.size());
        m_Vertices.push_back(tip);
        for (int k = 0; k < kAround; ++k)
            AddTriangle(index, first + static_cast<uint32_t>(k), first + static_cast<uint32_t>(k + 1), outward);
    }

    void AddPlate(const std::vector<Vec>& outline, const Vec& normal, float thickness, const Weights& weights)
    {
        for (float side : {1.0f, -1.0f})
        {
            const Vec facing = {normal[0] * side, normal[1] * side, normal[2] * side};
            const uint32_t first = static_cast<uint32_t>(m_Vertices.size());
            for (const Vec& point : outline)
            {
                const Vec moved = {point[0] + facing[0] * thickness / 2.0f, point[1] + facing[1] * thickness / 2.0f,
                                   point[2] + facing[2] * thickness / 2.0f};
                // The fins take the colour of the back.
                AddVertex(moved, facing, {0.02f, AlongBody(point[1])}, weights);
            }
            for (uint32_t i = 1; i + 1 < outline.size(); ++i)
                AddTriangle(first, first + i, first + i + 1, facing);
        }
    }

    std::string m_Name;
    std::map<std::string, int> m_Numbers;
    std::vector<WriterVertex> m_Vertices;
    std::vector<uint32_t> m_Indices;
};
}

namespace DolphinFigure
{
void Add(SceneFileBuilder& builder, const std::string& name, const std::string& material,
         const SceneFileBuilder::Matrix& placement)
{
    builder.AddNode(name + "Dummy01", "", placement);
    const std::string rotationNode = name + "rot_Dummy01";
    builder.AddNode(rotationNode, name + "Dummy01");
    SkinnedFigureWriter skin(builder);
    Figure figure(name);
    figure.AddBones(skin, rotationNode);
    figure.AddBody();
    figure.AddFins();
    figure.AddMesh(skin, rotationNode, material);
}
}
