#include "RigFigure.h"

#include <cstring>

namespace
{
// Milliseconds of one animation frame.
constexpr float kFrameMs = 1000.0f / 30.0f;
}

int RigFigure::Ms(int frame)
{
    return static_cast<int>(static_cast<float>(frame) * kFrameMs);
}

int RigFigure::Bone(const std::string& name, const std::string& parent, const SceneFileBuilder::Matrix& rest)
{
    Vec origin = {rest[12], rest[13], rest[14]};
    for (size_t bone = 0; bone < m_Skin.Bones().size(); ++bone)
    {
        if (m_Skin.Bones()[bone] == parent)
            origin = {origin[0] + m_Origins[bone][0], origin[1] + m_Origins[bone][1], origin[2] + m_Origins[bone][2]};
    }
    m_Origins.push_back(origin);
    return m_Skin.AddBone(name, parent, rest);
}

void RigFigure::Key(const std::string& bone, int frame, const SceneFileBuilder::Matrix& matrix)
{
    m_Skin.AddKey(bone, Ms(frame), matrix);
}

void RigFigure::Part(const QuadMesh& part, int bone)
{
    const Vec& origin = m_Origins.at(static_cast<size_t>(bone));
    const uint32_t base = static_cast<uint32_t>(m_Vertices.size());
    for (size_t at = 0; at + 32 <= part.vertices.size(); at += 32)
    {
        float v[8];
        std::memcpy(v, &part.vertices[at], sizeof(v));
        WriterVertex vertex;
        vertex.position = {v[0] + origin[0], v[1] + origin[1], v[2] + origin[2]};
        vertex.normal = {v[3], v[4], v[5]};
        vertex.textureSets = {{v[6], v[7]}};
        vertex.bones = {static_cast<uint8_t>(bone), 255, 255, 255};
        vertex.weights = {1.0f, 0.0f, 0.0f};
        m_Vertices.push_back(vertex);
    }
    for (uint32_t index : part.indices)
        m_Indices.push_back(base + index);
}

void RigFigure::Mesh(const std::string& name, const std::string& parent, const std::string& material)
{
    m_Skin.AddMesh(name, parent, material, m_Vertices, m_Indices);
}
