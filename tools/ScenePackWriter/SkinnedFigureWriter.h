#pragma once

#include "MeshBytesWriter.h"
#include "SceneFileBuilder.h"

#include <string>
#include <vector>

// Writes a skinned figure into a scene file as the scene loader rebuilds it:
// each bone a node of the scene (its rest matrix as its first frame, its keys
// as the node's animation), and a mesh whose vertices follow the bones by
// weight, with the table of the bones it names. Bones are numbered in the
// order they are added; a vertex names them by that number (255: none).
class SkinnedFigureWriter
{
public:
    // Positions with weights and bone numbers, normals, one texture set.
    static constexpr int kVertexFormat = 0x1000 | 0x100 | 0x010 | 0x008 | 0x004;

    explicit SkinnedFigureWriter(SceneFileBuilder& builder) : m_Builder(builder) {}

    // A bone under a parent bone or node (empty: the scene's root), matrices
    // as SceneFileBuilder::AddNode takes them. Answers the bone's number.
    int AddBone(const std::string& name, const std::string& parent,
                const SceneFileBuilder::Matrix& rest = SceneFileBuilder::Identity());
    // A key of a bone's animation at a time in milliseconds (time 0 replaces
    // the rest matrix); keys come in order of time. The bone's animation runs
    // from 0 to its last key.
    void AddKey(const std::string& bone, int timeMs, const SceneFileBuilder::Matrix& matrix);
    // The figure's mesh: an object under parent holding the vertices and the
    // bone table. Answers the mesh block.
    ScenePack::Mesh& AddMesh(const std::string& name, const std::string& parent, const std::string& materialName,
                             const std::vector<WriterVertex>& vertices, const std::vector<uint32_t>& indices);

    const std::vector<std::string>& Bones() const { return m_Bones; }

private:
    SceneFileBuilder& m_Builder;
    std::vector<std::string> m_Bones;
};
