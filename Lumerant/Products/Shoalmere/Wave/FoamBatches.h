#pragma once

#include "Shoalmere/Wave/FoamPiece.h"

#include <OgreMatrix4.h>
#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Shoalmere3D
{
class OceanWaveOptions;

// Draws the foam pieces of one wave in batches of 50: one entity per batch
// (render-queue group 51) over a manual mesh whose vertex and index buffers
// hold two quads per slot, copied once from a template entity when the slot
// is made. Each vertex carries the quad number in its third position
// component (2k and 2k + 1 for batch position k) and a texture coordinate;
// per frame only the slots' transposed matrices ("matrices") and fade values
// ("parameters": x for the first quad, z for the second) go to the batch's
// vertex program. Piece positions include the node's position and are in its
// parent's space. Owns the batch entities (the meshes and material clones
// stay with the engine's managers); made by its wave on the load thread,
// updated on the render thread.
class FoamBatches
{
public:
    static constexpr size_t kPiecesPerBatch = 50;
    static constexpr size_t kVerticesPerSlot = 8;
    static constexpr size_t kIndicesPerSlot = 12;
    static constexpr Ogre::uint8 kRenderQueueGroup = 51;

    FoamBatches(Ogre::SceneManager* sceneManager, const OceanWaveOptions* options);
    ~FoamBatches();
    FoamBatches(const FoamBatches&) = delete;
    FoamBatches& operator=(const FoamBatches&) = delete;

    // The node that carries the batches, the template entities and the
    // material each batch clones: set before the first slot.
    void SetNode(Ogre::SceneNode* node) { m_Node = node; }
    void SetTemplates(const std::vector<Ogre::Entity*>& templates) { m_Templates = templates; }
    void SetMaterialName(const std::string& name) { m_MaterialName = name; }

    // Makes one more slot on a template drawn with the C library's generator
    // (a new batch every 50 slots); answers its number.
    size_t AddSlot();
    void CreateBatch();
    // Copies the template's first four vertices and six indices as the two
    // quads of position k of the last batch.
    void CopyTemplate(Ogre::Entity* source, size_t position);
    // Starts the slot's piece at the dummy with fresh random values.
    void SpawnPiece(size_t slot, Ogre::SceneNode* dummy, Ogre::SceneNode* reference);
    // Moves, turns, grows the slot's piece; ends it after its life time.
    void UpdatePiece(size_t slot);
    // The warm-up's step: the piece's clock, then the seconds, unscaled.
    void AdvancePiece(size_t slot, float seconds);
    // Once per frame: the fades of every slot, then each batch's constants.
    void UpdateShaderParameters();

    size_t GetSlotCount() const { return m_SlotCount; }
    const std::vector<Ogre::Entity*>& GetBatches() const { return m_Batches; }
    const FoamPiece& GetPiece(size_t slot) const { return m_Pieces.at(slot); }
    const Ogre::Matrix4& GetMatrix(size_t slot) const { return m_Matrices.at(slot); }
    const Ogre::Vector4& GetParameters(size_t slot) const { return m_Parameters.at(slot); }

private:
    // Stops the piece: both quads faded out.
    void EndPiece(size_t slot);

    uint64_t m_SlotCount = 0;
    Ogre::SceneNode* m_Node = nullptr;
    Ogre::SceneManager* m_SceneManager;
    std::vector<Ogre::Entity*> m_Batches;
    std::vector<Ogre::Matrix4> m_Matrices;
    std::vector<Ogre::Vector4> m_Parameters;
    std::vector<Ogre::Entity*> m_Templates;
    std::string m_MaterialName;
    std::vector<FoamPiece> m_Pieces;
    const OceanWaveOptions* m_Options;
};
}
