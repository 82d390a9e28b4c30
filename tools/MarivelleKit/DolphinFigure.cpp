#include "DolphinFigure.h"

#include <KitVectors.h>

#include <LoftedFigure.h>
#include <SkinnedFigureWriter.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace
{
using namespace KitVectors;
using Vec = std::array<float, 3>;
// Vertices around the body.
constexpr int kAround = 14;
constexpr float kSnout = -13.6f;
constexpr float kTail = 12.6f;

// From the snout to the tail stock: beak, melon, chest, belly, tail stock.
const std::vector<LoftedFigure::Station> kStations = {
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

using Weights = LoftedFigure::Weights;

class Figure
{
public:
    explicit Figure(const std::string& name) : m_Lofted(name, kOrigin, kSnout, kTail) {}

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
            m_Lofted.AddBone(skin, bone.name, bone.parent, rotationNode, matrix);
        }
    }

    void AddBody()
    {
        m_Lofted.AddBody(kStations, kAround, -0.5f, 0.1f, [this](float y, float up) { return BodyWeights(y, up); });
    }

    // Flat fins: each a plate with a face to either side.
    void AddFins()
    {
        for (float side : {1.0f, -1.0f})
        {
            m_Lofted.AddFin({{0.4f * side, 11.2f, 0.1f}, {4.7f * side, 14.6f, 0.1f}, {3.4f * side, 15.0f, 0.1f},
                             {0.0f, 13.8f, 0.1f}},
                            {0, 0, 1}, 0.15f, "Bone_Body06");
            m_Lofted.AddFin({{2.3f * side, -6.1f, -1.2f}, {4.0f * side, -4.7f, -2.2f}, {5.2f * side, -2.4f, -3.0f},
                             {2.4f * side, -4.1f, -1.5f}},
                            Normalised({0.35f, 0.0f, 1.0f}), 0.12f, side > 0 ? "Bone_LHand01" : "Bone_RHand01");
        }
        m_Lofted.AddFin({{0.0f, -2.4f, 2.6f}, {0.0f, 0.0f, 4.3f}, {0.0f, 1.7f, 5.3f}, {0.0f, 2.8f, 5.5f},
                         {0.0f, 2.0f, 4.1f}, {0.0f, 1.9f, 2.6f}},
                        {1, 0, 0}, 0.13f, "Bone_Spin01");
    }

    void AddMesh(SkinnedFigureWriter& skin, const std::string& parent, const std::string& material)
    {
        m_Lofted.AddMesh(skin, parent, material);
    }

private:
    const BoneSpec& Find(const std::string& name) const
    {
        return *std::find_if(std::begin(kBones), std::end(kBones), [&](const BoneSpec& b) { return name == b.name; });
    }

    uint8_t Bone(const std::string& name) const { return m_Lofted.Bone(name); }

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

    LoftedFigure m_Lofted;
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
