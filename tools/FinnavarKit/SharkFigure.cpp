#include "SharkFigure.h"

#include <KitVectors.h>

#include <MeshBytesWriter.h>
#include <QuadMesh.h>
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
using F = SceneFileBuilder;
constexpr float kPi = 3.14159265f;
constexpr int kAround = 12;
constexpr float kSnout = -18.6f;
constexpr float kTail = 12.6f;

// A cross-section of the body: where along it, half width, half height, centre height.
struct Station
{
    float y, halfWidth, halfHeight, centre;
};

// Pointed snout, deep chest, slim tail stock.
const Station kStations[] = {
    {-18.0f, 0.35f, 0.30f, -0.2f}, {-16.5f, 1.10f, 0.90f, -0.1f}, {-14.5f, 1.80f, 1.50f, 0.0f},
    {-12.0f, 2.40f, 2.10f, 0.0f},  {-9.0f, 2.90f, 2.60f, 0.1f},   {-5.5f, 3.10f, 2.90f, 0.1f},
    {-1.5f, 3.00f, 2.80f, 0.1f},   {2.5f, 2.50f, 2.30f, 0.2f},    {6.5f, 1.80f, 1.70f, 0.3f},
    {9.5f, 1.10f, 1.10f, 0.4f},    {12.0f, 0.60f, 0.70f, 0.5f},
};

struct BoneSpec
{
    const char* name;
    const char* parent; // empty: the rotation node
    Vec position;
    bool tail;          // a tail bone: its y axis up
};

const BoneSpec kBones[] = {
    {"Bone_Body01", "", {0.0f, -6.0f, 0.0f}, false},
    {"Bone_Body02", "Bone_Body01", {0.0f, -1.0f, 0.0f}, false},
    {"Bone_Body03", "Bone_Body02", {0.0f, 4.0f, 0.0f}, false},
    {"Bone_Body04", "Bone_Body03", {0.0f, 9.0f, 0.2f}, false},
    {"Bone_Head01", "Bone_Body01", {0.0f, -11.0f, 0.2f}, false},
    {"Bone_Head02", "Bone_Head01", {0.0f, -14.0f, 0.4f}, false},
    {"Bone_Jaw01", "Bone_Head01", {0.0f, -12.5f, -1.2f}, false},
    {"Bone_LHand01", "Bone_Body01", {2.4f, -6.5f, -1.6f}, false},
    {"Bone_RHand01", "Bone_Body01", {-2.4f, -6.5f, -1.6f}, false},
    {"Bone_Spin01", "Bone_Body02", {0.0f, -1.5f, 2.7f}, false},
    {"Bone_UTale01", "Bone_Body04", {0.0f, 12.0f, 0.5f}, true},
    {"Bone_UTale02", "Bone_UTale01", {0.0f, 14.5f, 2.5f}, true},
    {"Bone_UTale03", "Bone_UTale02", {0.0f, 16.5f, 5.5f}, true},
    {"Bone_DTale01", "Bone_Body04", {0.0f, 12.5f, -0.3f}, true},
};

const Vec kOrigin = kBones[0].position;

// A tail bone's axes in the model: x left, y up, z forward.
Vec ToTailAxes(const Vec& model)
{
    return {model[0], model[2], -model[1]};
}

F::Matrix Placed(const F::Matrix& rotation, const Vec& offset)
{
    F::Matrix matrix = rotation;
    matrix[12] = offset[0];
    matrix[13] = offset[1];
    matrix[14] = offset[2];
    return matrix;
}

// Columns: the tail axes x, y and z in the model.
const F::Matrix kTailTurn = {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1};

class Figure
{
public:
    explicit Figure(const std::string& name) : m_Name(name) {}

    void AddBones(SkinnedFigureWriter& skin, const std::string& rotationNode)
    {
        for (const BoneSpec& bone : kBones)
        {
            const bool top = bone.parent[0] == '\0';
            const BoneSpec* parent = top ? nullptr : &Find(bone.parent);
            const Vec offset = Sub(bone.position, top ? kOrigin : parent->position);
            F::Matrix matrix = Placed(F::Identity(), offset);
            if (parent && parent->tail)
                matrix = Placed(F::Identity(), ToTailAxes(offset));
            else if (bone.tail)
                matrix = Placed(kTailTurn, offset);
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
                AddVertex(position, normal, {static_cast<float>(k) / kAround, Along(station.y)},
                          BodyWeights(station.y, std::cos(angle)));
            }
        }
        for (int ring = 0; ring + 1 < rings; ++ring)
        {
            for (int k = 0; k < kAround; ++k)
            {
                const uint32_t a = first + static_cast<uint32_t>(ring * (kAround + 1) + k);
                const uint32_t c = a + kAround + 2;
                AddTriangle(a, a + 1, c, m_Vertices[a].normal);
                AddTriangle(a, c, a + kAround + 1, m_Vertices[a].normal);
            }
        }
        Cap(first, kSnout, -0.2f, {0, -1, 0});
        Cap(first + static_cast<uint32_t>((rings - 1) * (kAround + 1)), kTail, 0.5f, {0, 1, 0});
    }

    void AddFins()
    {
        // The dorsal fin, tall and swept back, and the small second one.
        AddPlate({{0.0f, -4.5f, 2.6f}, {0.0f, 1.8f, 8.0f}, {0.0f, 3.0f, 7.6f}, {0.0f, 2.2f, 2.4f}}, {1, 0, 0},
                 [this](const Vec&) { return Weights{{Bone("Bone_Spin01"), 1.0f}}; });
        AddPlate({{0.0f, 8.0f, 1.3f}, {0.0f, 9.6f, 2.6f}, {0.0f, 10.2f, 1.0f}}, {1, 0, 0},
                 [this](const Vec&) { return Weights{{Bone("Bone_Body04"), 1.0f}}; });
        for (float side : {1.0f, -1.0f})
        {
            const char* bone = side > 0.0f ? "Bone_LHand01" : "Bone_RHand01";
            AddPlate({{2.4f * side, -8.5f, -1.4f}, {9.0f * side, -2.0f, -3.6f}, {8.6f * side, -0.8f, -3.6f},
                      {2.6f * side, -4.0f, -1.6f}},
                     Normalised({0.3f * side, 0.0f, 1.0f}),
                     [this, bone](const Vec&) { return Weights{{Bone(bone), 1.0f}}; });
        }
        // The tail: a long upper lobe and a short lower one.
        AddPlate({{0.0f, 11.2f, 0.6f}, {0.0f, 16.8f, 8.8f}, {0.0f, 18.4f, 8.6f}, {0.0f, 14.0f, 1.2f},
                  {0.0f, 12.8f, 0.2f}},
                 {1, 0, 0}, [this](const Vec& point) { return TailWeights(point[2]); });
        AddPlate({{0.0f, 12.0f, 0.0f}, {0.0f, 15.8f, -5.2f}, {0.0f, 16.8f, -4.8f}, {0.0f, 13.6f, 0.2f}}, {1, 0, 0},
                 [this](const Vec&) { return Weights{{Bone("Bone_DTale01"), 1.0f}}; });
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

    static float Along(float y) { return (y - kSnout) / (kTail - kSnout); }

    Weights Blend(const char* from, const char* to, float t) const
    {
        return {{Bone(from), 1.0f - t}, {Bone(to), t}};
    }

    // Snout and upper jaw, lower jaw, head, then the body chain to the tail stock.
    Weights BodyWeights(float y, float up) const
    {
        if (y < -14.0f)
            return {{Bone(up < -0.3f && y < -13.5f ? "Bone_Jaw01" : "Bone_Head02"), 1.0f}};
        if (y < -11.0f)
            return Blend("Bone_Head02", "Bone_Head01", (y + 14.0f) / 3.0f);
        if (y < -6.0f)
            return Blend("Bone_Head01", "Bone_Body01", (y + 11.0f) / 5.0f);
        const char* chain[] = {"Bone_Body01", "Bone_Body02", "Bone_Body03", "Bone_Body04", "Bone_UTale01"};
        const float along = std::min((y + 6.0f) / 5.0f, 3.99f);
        const int segment = static_cast<int>(along);
        return Blend(chain[segment], chain[segment + 1], along - static_cast<float>(segment));
    }

    Weights TailWeights(float height) const
    {
        if (height < 2.5f)
            return Blend("Bone_UTale01", "Bone_UTale02", std::max(height, 0.0f) / 2.5f);
        return Blend("Bone_UTale02", "Bone_UTale03", std::min((height - 2.5f) / 3.0f, 1.0f));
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

    void Cap(uint32_t first, float y, float height, const Vec& outward)
    {
        WriterVertex tip = m_Vertices[first];
        tip.position = Sub({0.0f, y, height}, kOrigin);
        tip.normal = outward;
        tip.textureSets = {{0.5f, Along(y)}};
        const uint32_t index = static_cast<uint32_t>(m_Vertices.size());
        m_Vertices.push_back(tip);
        for (int k = 0; k < kAround; ++k)
            AddTriangle(index, first + static_cast<uint32_t>(k), first + static_cast<uint32_t>(k + 1), outward);
    }

    // A flat fin with a face to either side, the colour of the back.
    template <typename WeightsOf>
    void AddPlate(const std::vector<Vec>& outline, const Vec& normal, WeightsOf weightsOf)
    {
        constexpr float kThickness = 0.15f;
        for (float side : {1.0f, -1.0f})
        {
            const Vec facing = {normal[0] * side, normal[1] * side, normal[2] * side};
            const uint32_t first = static_cast<uint32_t>(m_Vertices.size());
            for (const Vec& point : outline)
                AddVertex(Add(point, facing, kThickness / 2.0f), facing, {0.02f, Along(point[1])}, weightsOf(point));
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

namespace SharkFigure
{
void Add(SceneFileBuilder& builder, const std::string& name, const std::string& skin, const std::string& eyes,
         const SceneFileBuilder::Matrix& placement)
{
    builder.AddNode(name + "Dummy01", "", placement);
    const std::string rotationNode = name + "rot_Dummy01";
    builder.AddNode(rotationNode, name + "Dummy01");
    SkinnedFigureWriter writer(builder);
    Figure figure(name);
    figure.AddBones(writer, rotationNode);
    figure.AddBody();
    figure.AddFins();
    figure.AddMesh(writer, rotationNode, skin);

    // The eyes sit on the head's flanks, placed from the upper jaw bone.
    const Vec jaw = {0.0f, -14.0f, 0.4f};
    QuadMesh eye;
    eye.AddSphere(0.5f, 4, 6);
    for (float side : {1.0f, -1.0f})
    {
        const Vec at = Sub({1.75f * side, -12.6f, 0.7f}, jaw);
        eye.AddTo(builder, name + (side > 0.0f ? "EyeLeft01" : "EyeRight01"), eyes, F::Translation(at[0], at[1], at[2]),
                  name + "Bone_Head02");
    }
    // Remoras cling under the chest and on the flank behind it.
    builder.AddNode(name + "_FinnavaruckerPoint01", name + "Bone_Body02", F::Translation(0.0f, 0.5f, -2.7f));
    builder.AddNode(name + "_FinnavaruckerPoint02", name + "Bone_Body03", F::Translation(2.2f, 0.0f, -1.2f));
}
}
