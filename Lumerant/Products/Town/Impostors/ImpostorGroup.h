#pragma once

#include <OgreMaterial.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Town3D
{
class StaticBatchMesh;

// The flat impostor cards of one atlas material joined into one mesh: every
// vertex keeps its card's world position as its position, its atlas texture
// coordinates, and its corner offset (local x and z scaled by the card node's
// world scale) as texture set 1, from which "InstImpostor" places the card.
// Built once on the load thread; the mesh never changes. Mesh and material
// clone go with the group.
class ImpostorGroup
{
public:
    // A card: an entity and the index of its sub-entity that uses the atlas.
    using Card = std::pair<Ogre::Entity*, size_t>;

    // Cards whose sub-mesh has no vertex data of its own, no positions and
    // texture coordinates in buffer 0, no 16-bit indices, or an index past
    // its own vertices are logged and left out.
    ImpostorGroup(Ogre::SceneManager* sceneManager, const Ogre::MaterialPtr& atlas, const std::vector<Card>& cards);
    ~ImpostorGroup();
    ImpostorGroup(const ImpostorGroup&) = delete;
    ImpostorGroup& operator=(const ImpostorGroup&) = delete;

    // Bytes per vertex: position, atlas coordinates, corner offset.
    static constexpr size_t kVertexSize = 28;

    size_t GetVertexCount() const { return m_VertexCount; }
    size_t GetIndexCount() const { return m_IndexCount; }
    // Null when no card could be read.
    const StaticBatchMesh* GetMesh() const { return m_Mesh.get(); }
    // This group's clone of "InstImpostor"; null when there is none.
    const Ogre::MaterialPtr& GetMaterial() const { return m_Material; }

private:
    size_t m_IndexCount = 0;
    size_t m_VertexCount = 0;
    std::unique_ptr<StaticBatchMesh> m_Mesh;
    Ogre::MaterialPtr m_Material;
};
}
