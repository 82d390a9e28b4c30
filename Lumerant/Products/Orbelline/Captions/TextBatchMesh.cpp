#include "Orbelline/Captions/TextBatchMesh.h"

#include <EngineLog.h>
#include <MaterialCloning.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreMesh.h>
#include <OgreGpuProgramParams.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>

#include <cfloat>
#include <cstring>
#include <exception>

namespace Orbelline3D
{
namespace
{
constexpr float kBoundingRadius = 100000.0f;
// The scheme of the technique where a text material keeps its switched-off
// shadow pass: no viewport draws with it.
const char* const kParkedShadowScheme = "ParkedTextShadow";

Ogre::TextureUnitState* FirstTextureUnit(Ogre::Pass* pass)
{
    return pass->getNumTextureUnitStates() > 0 ? pass->getTextureUnitState(0) : pass->createTextureUnitState();
}

// Loads the outline texture with every mip level it can have; false when
// there is no such texture.
bool LoadOutlineTexture(const std::string& name)
{
    if (name.empty())
        return false;
    Ogre::TextureManager& textures = Ogre::TextureManager::getSingleton();
    const Ogre::uint32 mipmaps = textures.getDefaultNumMipmaps();
    textures.setDefaultNumMipmaps(Ogre::MIP_UNLIMITED);
    bool loaded = true;
    try
    {
        textures.load(name, Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME, Ogre::TEX_TYPE_2D,
                      Ogre::MIP_DEFAULT, 1.0f);
    }
    catch (const std::exception& error)
    {
        LogEngineMessage(FormatString("Outline texture %s: %s", name.c_str(), error.what()));
        loaded = false;
    }
    textures.setDefaultNumMipmaps(mipmaps);
    return loaded;
}

void AssignTextures(const Ogre::MaterialPtr& material, const TextBatchMeshSpec& spec)
{
    if (!material || material->getNumTechniques() == 0)
        return;
    Ogre::Technique* technique = material->getTechnique(0);
    if (Ogre::Pass* main = FindPass(technique, "Main"))
        FirstTextureUnit(main)->setTextureName(spec.fontTextureName);
    if (Ogre::Pass* shadow = FindPass(technique, "Shadow"))
        if (LoadOutlineTexture(spec.outlineTextureName))
            FirstTextureUnit(shadow)->setTextureName(spec.outlineTextureName);
}
}

CaptionHandle TextSlotCounter::Next(bool emptyText)
{
    if (!emptyText && m_Count < kTextsPerBatch)
        return CaptionHandle{m_Batch, m_Count++};
    ++m_Batch;
    m_Count = emptyText ? 0 : 1;
    return CaptionHandle{m_Batch, 0};
}

void WriteTextVertex(uint8_t* at, const float* position, size_t positionFloats, uint32_t colour,
                     const Ogre::Vector2& uv)
{
    std::memcpy(at, position, positionFloats * sizeof(float));
    std::memcpy(at + positionFloats * 4, &colour, sizeof(colour));
    const float texture[2] = {uv.x, uv.y};
    std::memcpy(at + positionFloats * 4 + 4, texture, sizeof(texture));
}

Ogre::Entity* CreateTextBatchEntity(Ogre::SceneManager* sceneManager, Ogre::SceneNode* parent,
                                    const TextBatchMeshSpec& spec, size_t quadCount, uint8_t renderQueueGroup)
{
    const size_t quads = std::max<size_t>(quadCount, 1);
    const std::string meshName = MakeUniqueName(spec.meshPrefix);
    Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual(meshName, "General");
    Ogre::SubMesh* subMesh = mesh->createSubMesh();
    subMesh->useSharedVertices = false;
    subMesh->operationType = Ogre::RenderOperation::OT_TRIANGLE_LIST;
    subMesh->vertexData = new Ogre::VertexData();
    subMesh->vertexData->vertexStart = 0;
    subMesh->vertexData->vertexCount = 4 * quads;
    Ogre::VertexDeclaration* declaration = subMesh->vertexData->vertexDeclaration;
    const auto positionType = spec.positionFloats == 4 ? Ogre::VET_FLOAT4 : Ogre::VET_FLOAT3;
    const size_t colourAt = spec.positionFloats * 4;
    declaration->addElement(0, 0, positionType, Ogre::VES_POSITION);
    declaration->addElement(0, colourAt, Ogre::VET_UBYTE4_NORM, Ogre::VES_DIFFUSE);
    declaration->addElement(0, colourAt + 4, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 0);
    Ogre::HardwareBufferManager& buffers = Ogre::HardwareBufferManager::getSingleton();
    subMesh->vertexData->vertexBufferBinding->setBinding(
        0, buffers.createVertexBuffer(TextVertexSize(spec.positionFloats), 4 * quads, spec.usage, true));
    subMesh->indexData->indexStart = 0;
    subMesh->indexData->indexCount = 0;
    subMesh->indexData->indexBuffer =
        buffers.createIndexBuffer(Ogre::HardwareIndexBuffer::IT_16BIT, 6 * quads, spec.usage, true);

    const std::string materialName = MakeUniqueName(spec.materialPrefix);
    if (CloneMaterial(spec.baseMaterial, materialName, ""))
    {
        AssignTextures(Ogre::MaterialManager::getSingleton().getByName(materialName), spec);
        subMesh->setMaterialName(materialName);
    }
    else
    {
        const std::string message = FormatString("Text material %s not found.", spec.baseMaterial.c_str());
        if (spec.missingMaterialLog)
            (*spec.missingMaterialLog)(message);
        else
            LogEngineMessage(message);
    }
    mesh->_setBounds(Ogre::AxisAlignedBox::BOX_INFINITE);
    mesh->_setBoundingSphereRadius(kBoundingRadius);
    mesh->load();

    Ogre::Entity* entity = sceneManager->createEntity(meshName, meshName, "General");
    parent->attachObject(entity);
    entity->setRenderQueueGroup(renderQueueGroup);
    return entity;
}

void WriteQuadIndices(Ogre::Entity* entity, size_t drawnQuads)
{
    Ogre::IndexData* indexData = entity->getMesh()->getSubMesh(0)->indexData;
    const Ogre::HardwareIndexBufferSharedPtr& buffer = indexData->indexBuffer;
    const size_t quads = buffer->getNumIndexes() / 6;
    auto* indices = static_cast<uint16_t*>(buffer->lock(Ogre::HardwareBuffer::HBL_DISCARD));
    for (size_t i = 0; i < quads; ++i)
    {
        const auto corner = static_cast<uint16_t>(4 * i);
        const uint16_t pattern[6] = {corner, uint16_t(corner + 1), uint16_t(corner + 2),
                                     uint16_t(corner + 2), uint16_t(corner + 3), corner};
        std::copy(pattern, pattern + 6, indices + 6 * i);
    }
    buffer->unlock();
    indexData->indexCount = 6 * drawnQuads;
}

void DestroyTextBatchEntity(Ogre::SceneManager* sceneManager, Ogre::Entity* entity)
{
    const Ogre::MeshPtr mesh = entity->getMesh();
    const std::string meshName = mesh->getName();
    const std::string materialName = mesh->getNumSubMeshes() > 0 ? mesh->getSubMesh(0)->getMaterialName() : "";
    entity->detachFromParent();
    sceneManager->destroyEntity(entity);
    Ogre::MeshManager::getSingleton().remove(meshName, Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME);
    if (!materialName.empty())
        Ogre::MaterialManager::getSingleton().remove(materialName,
                                                     Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME);
}

Ogre::Technique* UsedTechnique(Ogre::Entity* entity)
{
    if (entity == nullptr || entity->getNumSubEntities() == 0)
        return nullptr;
    Ogre::SubEntity* subEntity = entity->getSubEntity(0);
    if (Ogre::Technique* technique = subEntity->getTechnique())
        return technique;
    const Ogre::MaterialPtr& material = subEntity->getMaterial();
    return material && material->getNumTechniques() > 0 ? material->getTechnique(0) : nullptr;
}

Ogre::Pass* FindPass(Ogre::Technique* technique, const std::string& name)
{
    if (technique == nullptr)
        return nullptr;
    for (Ogre::Pass* pass : technique->getPasses())
        if (pass->getName() == name)
            return pass;
    return nullptr;
}

Ogre::Pass* FindShadowPass(Ogre::Technique* technique)
{
    if (technique == nullptr || technique->getNumPasses() < 2)
        return nullptr;
    return FindPass(technique, "Shadow");
}

namespace
{
Ogre::Technique* ParkingOf(Ogre::Technique* technique)
{
    for (Ogre::Technique* candidate : technique->getParent()->getTechniques())
        if (candidate->getSchemeName() == kParkedShadowScheme)
            return candidate;
    return nullptr;
}

// Takes the shadow pass out of the technique and keeps a copy of it, with
// its textures and program constants, in the material's parking technique.
void ParkShadowPass(Ogre::Technique* technique, Ogre::Pass* shadow)
{
    Ogre::Technique* parking = ParkingOf(technique);
    if (parking == nullptr)
    {
        parking = technique->getParent()->createTechnique();
        parking->setSchemeName(kParkedShadowScheme);
    }
    parking->removeAllPasses();
    *parking->createPass() = *shadow;
    technique->removePass(shadow->getIndex());
}

// Puts the parked shadow pass back in front of the technique's passes; null
// when none is parked.
Ogre::Pass* RestoreShadowPass(Ogre::Technique* technique)
{
    Ogre::Technique* parking = ParkingOf(technique);
    if (parking == nullptr || parking->getNumPasses() == 0)
        return nullptr;
    Ogre::Pass* restored = technique->createPass();
    *restored = *parking->getPass(0);
    technique->movePass(restored->getIndex(), 0);
    parking->removeAllPasses();
    return restored;
}
}

void ApplyShadowColour(Ogre::Entity* entity, const Ogre::ColourValue& colour, bool alwaysColourTexture)
{
    Ogre::Technique* technique = UsedTechnique(entity);
    if (technique == nullptr)
        return;
    const bool off = colour.a <= FLT_EPSILON;
    Ogre::Pass* shadow = FindShadowPass(technique);
    if (shadow == nullptr && !off)
        shadow = RestoreShadowPass(technique);
    if (shadow == nullptr)
        return;
    const bool program = shadow->hasFragmentProgram();
    if (program)
        SetConstantIfDeclared(shadow->getFragmentProgramParameters(), "shadowColor", colour);
    if ((alwaysColourTexture || !program) && shadow->getNumTextureUnitStates() > 0)
        shadow->getTextureUnitState(0)->setColourOperationEx(Ogre::LBX_SOURCE1, Ogre::LBS_MANUAL, Ogre::LBS_MANUAL,
                                                             colour, colour);
    if (off)
        ParkShadowPass(technique, shadow);
}

void ForEachVertexProgram(Ogre::Entity* entity,
                          const std::function<void(const Ogre::GpuProgramParametersSharedPtr&)>& upload)
{
    Ogre::Technique* technique = UsedTechnique(entity);
    if (technique == nullptr)
        return;
    for (Ogre::Pass* pass : technique->getPasses())
        if (pass->hasVertexProgram())
            upload(pass->getVertexProgramParameters());
}

void SetConstantIfDeclared(const Ogre::GpuProgramParametersSharedPtr& parameters, const std::string& name,
                           const float* values, size_t count)
{
    if (parameters && parameters->_findNamedConstantDefinition(name) != nullptr)
        parameters->setNamedConstant(name, values, count, 1);
}

void SetConstantIfDeclared(const Ogre::GpuProgramParametersSharedPtr& parameters, const std::string& name,
                           const Ogre::ColourValue& colour)
{
    SetConstantIfDeclared(parameters, name, colour.ptr(), 4);
}
}
