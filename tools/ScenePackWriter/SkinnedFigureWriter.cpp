#include "SkinnedFigureWriter.h"

#include <stdexcept>

namespace
{
ScenePack::ObjectProperties& FindNode(ScenePack::Scene& scene, const std::string& name)
{
    for (ScenePack::GeomObject& object : *scene.mutable_geomobject())
    {
        if (object.object().name() == name)
            return *object.mutable_object();
    }
    throw std::invalid_argument("no bone named " + name);
}
}

int SkinnedFigureWriter::AddBone(const std::string& name, const std::string& parent,
                                 const SceneFileBuilder::Matrix& rest)
{
    m_Builder.AddNode(name, parent, rest);
    m_Bones.push_back(name);
    return static_cast<int>(m_Bones.size()) - 1;
}

void SkinnedFigureWriter::AddKey(const std::string& bone, int timeMs, const SceneFileBuilder::Matrix& matrix)
{
    ScenePack::ObjectProperties& node = FindNode(m_Builder.GetScene(), bone);
    if (timeMs == 0)
        node.clear_matrixframe();
    SceneFileBuilder::AddFrame(node, timeMs, matrix);
    node.set_animtimestart(0);
    node.set_animtimeend(timeMs);
}

ScenePack::Mesh& SkinnedFigureWriter::AddMesh(const std::string& name, const std::string& parent,
                                              const std::string& materialName,
                                              const std::vector<WriterVertex>& vertices,
                                              const std::vector<uint32_t>& indices)
{
    ScenePack::GeomObject& object = m_Builder.AddNode(name, parent);
    ScenePack::Mesh& mesh = MeshBytesWriter::AddMeshFrame(object, 0, materialName, kVertexFormat, vertices, indices);
    for (size_t i = 0; i < m_Bones.size(); ++i)
    {
        ScenePack::Bone* bone = mesh.add_bone();
        bone->set_name(m_Bones[i]);
        bone->set_index(static_cast<int>(i));
    }
    return mesh;
}
