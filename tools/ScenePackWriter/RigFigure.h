#pragma once

#include "QuadMesh.h"
#include "SkinnedFigureWriter.h"

#include <array>
#include <string>
#include <vector>

// A skinned figure built of boxes and balls, each part following one bone
// whole: its bones, their keys (by animation frame, 30 a second), then its mesh.
class RigFigure
{
public:
    using Vec = std::array<float, 3>;

    explicit RigFigure(SceneFileBuilder& builder)
        : m_Skin(builder)
    {
    }

    // A bone under a parent bone or a plain node (the mesh's own space).
    int Bone(const std::string& name, const std::string& parent,
             const SceneFileBuilder::Matrix& rest = SceneFileBuilder::Identity());
    void Key(const std::string& bone, int frame, const SceneFileBuilder::Matrix& matrix);
    // The part's vertices, placed about the bone's resting origin.
    void Part(const QuadMesh& part, int bone);
    void Mesh(const std::string& name, const std::string& parent, const std::string& material);

    // Milliseconds at an animation frame.
    static int Ms(int frame);

private:
    SkinnedFigureWriter m_Skin;
    std::vector<Vec> m_Origins;
    std::vector<WriterVertex> m_Vertices;
    std::vector<uint32_t> m_Indices;
};
