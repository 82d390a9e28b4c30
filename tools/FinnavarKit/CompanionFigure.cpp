#include "CompanionFigure.h"

#include <LoftedFigure.h>
#include <SkinnedFigureWriter.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace
{
using F = SceneFileBuilder;
using Vec = std::array<float, 3>;
constexpr int kCompanionFigureBones = 4;
constexpr int kCompanionFigureAround = 8;

std::string BoneName(int number)
{
    return "Bone_Body0" + std::to_string(number);
}

// The body's cross-sections for a figure one unit long, snout at −0.5.
std::vector<LoftedFigure::Station> Stations(CompanionFigure::Build build, float length)
{
    const bool flat = build == CompanionFigure::Build::Flat;
    const float width = flat ? 0.09f : 0.06f;
    const float height = flat ? 0.05f : 0.11f;
    const float profile[][2] = {{-0.46f, 0.35f}, {-0.38f, 0.8f}, {-0.2f, 1.0f}, {0.05f, 0.9f}, {0.25f, 0.6f}, {0.38f, 0.25f}};
    std::vector<LoftedFigure::Station> stations;
    for (const auto& [y, size] : profile)
        stations.push_back({y * length, width * size * length, height * size * length, 0.0f});
    return stations;
}
}

namespace CompanionFigure
{
void Add(SceneFileBuilder& builder, const std::string& name, const std::string& material, float length, Build build,
         const SceneFileBuilder::Matrix& placement)
{
    builder.AddNode(name + "Dummy01", "", placement);
    const std::string rotationNode = name + "rot_Dummy01";
    builder.AddNode(rotationNode, name + "Dummy01");

    const float head = -0.3f * length;
    const float step = 0.2f * length;
    LoftedFigure figure(name, {0.0f, head, 0.0f}, -0.5f * length, 0.4f * length);
    SkinnedFigureWriter writer(builder);
    for (int bone = 1; bone <= kCompanionFigureBones; ++bone)
        figure.AddBone(writer, BoneName(bone), bone == 1 ? std::string() : BoneName(bone - 1), rotationNode,
                       F::Translation(0.0f, bone == 1 ? 0.0f : step, 0.0f));
    const auto weights = [&](float y) {
        const float along = std::clamp((y - head) / step, 0.0f, static_cast<float>(kCompanionFigureBones - 1) - 0.001f);
        const int segment = static_cast<int>(along);
        const float t = along - static_cast<float>(segment);
        if (segment + 2 > kCompanionFigureBones)
            return LoftedFigure::Weights{{figure.Bone(BoneName(kCompanionFigureBones)), 1.0f}};
        return LoftedFigure::Weights{{figure.Bone(BoneName(segment + 1)), 1.0f - t},
                                     {figure.Bone(BoneName(segment + 2)), t}};
    };
    figure.AddBody(Stations(build, length), kCompanionFigureAround, 0.0f, 0.0f,
                   [&](float y, float) { return weights(y); });

    const float thickness = 0.01f * length;
    const float l = length;
    // The tail fin, upright, on the last bone.
    figure.AddFin({{0.0f, 0.36f * l, 0.0f}, {0.0f, 0.52f * l, 0.14f * l}, {0.0f, 0.46f * l, 0.0f},
                   {0.0f, 0.52f * l, -0.14f * l}},
                  {1, 0, 0}, thickness, BoneName(kCompanionFigureBones));
    if (build == Build::Flat)
    {
        // The sucker disc on the head, flat on the back.
        figure.AddFin({{0.0f, -0.42f * l, 0.05f * l}, {0.05f * l, -0.34f * l, 0.05f * l}, {0.05f * l, -0.14f * l, 0.05f * l},
                       {0.0f, -0.08f * l, 0.05f * l}, {-0.05f * l, -0.14f * l, 0.05f * l}, {-0.05f * l, -0.34f * l, 0.05f * l}},
                      {0, 0, 1}, thickness, BoneName(1));
    }
    else
    {
        // The dorsal fin and the pectoral fins.
        figure.AddFin({{0.0f, -0.12f * l, 0.1f * l}, {0.0f, 0.02f * l, 0.2f * l}, {0.0f, 0.12f * l, 0.09f * l}}, {1, 0, 0},
                      thickness, BoneName(2));
        for (float side : {1.0f, -1.0f})
            figure.AddFin({{0.05f * side * l, -0.24f * l, -0.03f * l}, {0.16f * side * l, -0.12f * l, -0.06f * l},
                           {0.06f * side * l, -0.16f * l, -0.04f * l}},
                          {0, 0, 1}, thickness, BoneName(1));
    }
    figure.AddMesh(writer, rotationNode, material);
}
}
