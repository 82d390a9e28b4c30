#pragma once

#include <OgreMatrix4.h>
#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Marivelle3D
{
class BoidArea;

// Draws a whole school with hardware instancing: the first sub-mesh of a
// template fish is copied into batch meshes of up to 35 copies, each vertex
// carrying its copy's number; every frame the batch material's vertex program
// gets each copy's world transform ("matrices") and the two parameter sets of
// its boid ("bend_parameters", "animation_parameters"). Copy k of the school
// is the area's boid k; copies without a boid are drawn at scale 0.
//
// The template's sub-mesh has vertex data of its own in two buffers (40 and
// 24 bytes a vertex) and 16-bit indices. A batch vertex is 68 bytes: bytes
// 0-23 and then 32-39, 24-31 of buffer 0, the 24 bytes of buffer 1 and the
// copy number as a float. Owned by its area; made while the scene is built,
// updated by the area after each frame's steps.
class BoidInstancing
{
public:
    static constexpr int kMaxInstancesPerBatch = 35;
    static constexpr size_t kBatchVertexSize = 68;

    struct Batch
    {
        std::vector<Ogre::Matrix4> matrices;
        std::vector<Ogre::Vector4> bendParameters;
        std::vector<Ogre::Vector4> animationParameters;
        Ogre::Entity* entity = nullptr;
        int instanceCount = 0;
    };

    // Makes the batches of count copies ("BoidInstanceEntity<n>", render queue
    // 51, on a node of their own at the origin), fills them and gives each a
    // clone of the material. A batch holds fewer copies when 35 of the
    // template would not fit 16-bit indices (logged).
    BoidInstancing(BoidArea* area, Ogre::Entity* templateEntity, const std::string& materialName, int count);
    // Takes the batches and their node out of the scene and forgets their
    // meshes and material clones.
    ~BoidInstancing();
    BoidInstancing(const BoidInstancing&) = delete;
    BoidInstancing& operator=(const BoidInstancing&) = delete;

    // Uploads every copy's transform and parameters.
    void Update();

    const std::vector<Batch>& GetBatches() const { return m_Batches; }

private:
    void CreateBatch(int count);
    void FillBatch(Batch& batch);
    void InitializeMaterial();

    std::vector<Batch> m_Batches;
    Ogre::SceneNode* m_Node;
    BoidArea* m_Area;
    Ogre::SceneManager* m_SceneManager;
    int m_InstanceCount;
    std::string m_MaterialName;
    Ogre::Entity* m_Template;
    size_t m_TemplateVertexCount;
    size_t m_TemplateIndexCount;
    Ogre::VertexDeclaration* m_TemplateDeclaration;
    std::vector<uint64_t> m_ReloadCallbacks;
};
}
