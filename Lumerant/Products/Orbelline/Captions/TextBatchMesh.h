#pragma once

#include "Common/Logging/LogOnce.h"

#include "Orbelline/Captions/CaptionHandle.h"

#include <OgreColourValue.h>
#include <OgreHardwareBuffer.h>
#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Orbelline3D
{
// The most texts that one mesh (one slot array of the shader) draws.
constexpr uint32_t kTextsPerBatch = 100;

// Hands out the batch and slot of each text as it is added: a batch takes up
// to kTextsPerBatch texts, and an empty text ends the current batch without
// taking a slot (its handle is the one the next text gets).
class TextSlotCounter
{
public:
    CaptionHandle Next(bool emptyText);

private:
    uint32_t m_Batch = 0;
    uint32_t m_Count = 0;
};

// Groups records that carry the handles a TextSlotCounter gave them by
// batch, in handle order; records of empty texts stay out, and a batch that
// an empty text closed at once stays empty.
template <typename Record, typename IsEmpty>
std::vector<std::vector<Record*>> GroupByBatch(std::vector<Record>& records, IsEmpty isEmpty)
{
    std::vector<std::vector<Record*>> batches;
    for (Record& record : records)
    {
        if (isEmpty(record))
            continue;
        if (batches.size() <= record.handle.batch)
            batches.resize(record.handle.batch + 1);
        batches[record.handle.batch].push_back(&record);
    }
    return batches;
}

// A text vertex: a position of positionFloats floats (the text's slot in its
// last one), the colour packed in four bytes, the glyph's texture coordinate.
constexpr size_t TextVertexSize(size_t positionFloats)
{
    return positionFloats * 4 + 4 + 8;
}
void WriteTextVertex(uint8_t* at, const float* position, size_t positionFloats, uint32_t colour,
                     const Ogre::Vector2& uv);

// What a text mesh is made of: its vertex layout and the names of its mesh
// and of its material clone.
struct TextBatchMeshSpec
{
    const char* meshPrefix;
    const char* materialPrefix;
    std::string baseMaterial;
    std::string fontTextureName;
    std::string outlineTextureName;
    size_t positionFloats;
    Ogre::HardwareBuffer::Usage usage;
    // Where a missing base material is told; null: the engine log, each time.
    LogOnce* missingMaterialLog = nullptr;
};

// (Its buffers keep a copy in memory that picking and checks read.)
// A manual mesh of one sub-mesh for quadCount glyph quads (at least one,
// so that a batch without glyphs still has buffers) with 16-bit indices, its
// own clone of the base material (font texture on the "Main" pass, outline
// texture on the "Shadow" pass), infinite bounds; and an entity of it under
// the parent node in the render queue group.
Ogre::Entity* CreateTextBatchEntity(Ogre::SceneManager* sceneManager, Ogre::SceneNode* parent,
                                    const TextBatchMeshSpec& spec, size_t quadCount, uint8_t renderQueueGroup);

// Writes the index pattern of every quad the buffer was made for and draws
// the first drawnQuads of them.
void WriteQuadIndices(Ogre::Entity* entity, size_t drawnQuads);

// Detaches and destroys the entity, then removes its mesh and its material.
void DestroyTextBatchEntity(Ogre::SceneManager* sceneManager, Ogre::Entity* entity);

// The technique the entity's first sub-entity draws with; null without one.
Ogre::Technique* UsedTechnique(Ogre::Entity* entity);
// The technique's pass of that name; null without one.
Ogre::Pass* FindPass(Ogre::Technique* technique, const std::string& name);
// A text technique's shadow pass when it draws with two passes or more.
Ogre::Pass* FindShadowPass(Ogre::Technique* technique);

// Gives the entity's shadow pass the colour: as its fragment program's
// "shadowColor" and as its first texture unit's output (that one only for a
// pass without fragment program unless always). A colour of alpha 0 takes
// the shadow pass out of the technique, so the text draws without shadow;
// the material keeps it, and the next colour of some alpha puts it back in
// front of the text's pass.
void ApplyShadowColour(Ogre::Entity* entity, const Ogre::ColourValue& colour, bool alwaysColourTexture);

// Calls upload with the parameters of every pass of the entity's technique
// that has a vertex program.
void ForEachVertexProgram(Ogre::Entity* entity,
                          const std::function<void(const Ogre::GpuProgramParametersSharedPtr&)>& upload);

// Sets a constant of the program when the program declares it.
void SetConstantIfDeclared(const Ogre::GpuProgramParametersSharedPtr& parameters, const std::string& name,
                           const float* values, size_t count);
void SetConstantIfDeclared(const Ogre::GpuProgramParametersSharedPtr& parameters, const std::string& name,
                           const Ogre::ColourValue& colour);

// Red in the lowest byte, alpha in the highest, as the vertex colours are read.
inline uint32_t PackTextColour(const Ogre::ColourValue& colour) { return colour.getAsABGR(); }
}
