#include "SharkFigure.h"

#include <KitVectors.h>

#include <LoftedFigure.h>
#include <QuadMesh.h>
#include <SkinnedFigureWriter.h>

#include <algorithm>
#include <array>
#include <vector>

namespace
{
using namespace KitVectors;
using Vec = std::array<float, 3>;
using F = SceneFileBuilder;
constexpr int kSharkFigureAround = 12;
constexpr float kSnout = -18.6f;
constexpr float kTail = 12.6f;

// Pointed snout, deep chest, slim tail stock.
const std::vector<LoftedFigure::Station> kStations = {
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

const BoneSpec kSharkFigureBones[] = {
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

const Vec kOrigin = kSharkFigureBones[0].position;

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

using Weights = LoftedFigure::Weights;

class Figure
{
public:
    explicit Figure(const std::string& name) : m_Lofted(name, kOrigin, kSnout, kTail) {}

    void AddBones(SkinnedFigureWriter& skin, const std::string& rotationNode)
    {
        for (const BoneSpec& bone : kSharkFigureBones)
        {
            const bool top = bone.parent[0] == '\0';
            const BoneSpec* parent = top ? nullptr : &Find(bone.parent);
            const Vec offset = Sub(bone.position, top ? kOrigin : parent->position);
            F::Matrix matrix = Placed(F::Identity(), offset);
            if (parent && parent->tail)
                matrix = Placed(F::Identity(), ToTailAxes(offset));
            else if (bone.tail)
                matrix = Placed(kTailTurn, offset);
            m_Lofted.AddBone(skin, bone.name, bone.parent, rotationNode, matrix);
        }
    }

    void AddBody()
    {
        m_Lofted.AddBody(kStations, kSharkFigureAround, -0.2f, 0.5f,
                         [this](float y, float up) { return BodyWeights(y, up); });
    }

    void AddFins()
    {
        // The dorsal fin, tall and swept back, and the small second one.
        AddPlate({{0.0f, -4.5f, 2.6f}, {0.0f, 1.8f, 8.0f}, {0.0f, 3.0f, 7.6f}, {0.0f, 2.2f, 2.4f}}, {1, 0, 0},
                 "Bone_Spin01");
        AddPlate({{0.0f, 8.0f, 1.3f}, {0.0f, 9.6f, 2.6f}, {0.0f, 10.2f, 1.0f}}, {1, 0, 0}, "Bone_Body04");
        for (float side : {1.0f, -1.0f})
        {
            AddPlate({{2.4f * side, -8.5f, -1.4f}, {9.0f * side, -2.0f, -3.6f}, {8.6f * side, -0.8f, -3.6f},
                      {2.6f * side, -4.0f, -1.6f}},
                     Normalised({0.3f * side, 0.0f, 1.0f}), side > 0.0f ? "Bone_LHand01" : "Bone_RHand01");
        }
        // The tail: a long upper lobe and a short lower one.
        m_Lofted.AddPlate({{0.0f, 11.2f, 0.6f}, {0.0f, 16.8f, 8.8f}, {0.0f, 18.4f, 8.6f}, {0.0f, 14.0f, 1.2f},
                           {0.0f, 12.8f, 0.2f}},
                          {1, 0, 0}, kFinThickness, [this](const Vec& point) { return TailWeights(point[2]); });
        AddPlate({{0.0f, 12.0f, 0.0f}, {0.0f, 15.8f, -5.2f}, {0.0f, 16.8f, -4.8f}, {0.0f, 13.6f, 0.2f}}, {1, 0, 0},
                 "Bone_DTale01");
    }

    void AddMesh(SkinnedFigureWriter& skin, const std::string& parent, const std::string& material)
    {
        m_Lofted.AddMesh(skin, parent, material);
    }

private:
    static constexpr float kFinThickness = 0.15f;

    const BoneSpec& Find(const std::string& name) const
    {
        return *std::find_if(std::begin(kSharkFigureBones), std::end(kSharkFigureBones),
                             [&](const BoneSpec& b) { return name == b.name; });
    }

    uint8_t Bone(const std::string& name) const { return m_Lofted.Bone(name); }

    void AddPlate(const std::vector<Vec>& outline, const Vec& normal, const char* bone)
    {
        m_Lofted.AddFin(outline, normal, kFinThickness, bone);
    }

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

    LoftedFigure m_Lofted;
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
    // Remoras cling under the chest, on the flanks behind it and low on the other side.
    builder.AddNode(name + "_FinnavaruckerPoint01", name + "Bone_Body02", F::Translation(0.0f, 0.5f, -2.7f));
    builder.AddNode(name + "_FinnavaruckerPoint02", name + "Bone_Body03", F::Translation(2.2f, 0.0f, -1.2f));
    builder.AddNode(name + "_FinnavaruckerPoint03", name + "Bone_Body01", F::Translation(-2.6f, 0.5f, -1.0f));
    builder.AddNode(name + "_FinnavaruckerPoint04", name + "Bone_Body02", F::Translation(-2.4f, 2.0f, -1.8f));
}
}
