#include "GlowOccluderBatches.h"

#include "EngineLookups.h"
#include "ManualDraw.h"
#include "PassAlphaRejection.h"
#include "ProgramWrittenBuffers.h"

#include <OgreBitwise.h>
#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreRenderOperation.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTextureUnitState.h>
#include <OgreVertexIndexData.h>

#include <algorithm>
#include <tuple>

namespace
{
// The objects of one draw: the size of the batch program's matrix array.
constexpr size_t kObjectsPerDraw = 64;
// Position, first texture coordinates and the object's number in its draw.
constexpr size_t kFloatsPerVertex = 6;

// The operation's index k (its vertex number k without indices).
class OperationIndices
{
public:
    explicit OperationIndices(const Ogre::RenderOperation& operation) : m_Operation(operation)
    {
        if (operation.useIndexes)
            m_Lock.lock(operation.indexData->indexBuffer.get(), Ogre::HardwareBuffer::HBL_READ_ONLY);
    }

    size_t Count() const
    {
        return m_Operation.useIndexes ? m_Operation.indexData->indexCount : m_Operation.vertexData->vertexCount;
    }

    Ogre::uint32 operator[](size_t k) const
    {
        if (!m_Operation.useIndexes)
            return static_cast<Ogre::uint32>(k);
        const size_t at = m_Operation.indexData->indexStart + k;
        if (m_Operation.indexData->indexBuffer->getType() == Ogre::HardwareIndexBuffer::IT_16BIT)
            return static_cast<const Ogre::uint16*>(m_Lock.pData)[at];
        return static_cast<const Ogre::uint32*>(m_Lock.pData)[at];
    }

private:
    const Ogre::RenderOperation& m_Operation;
    Ogre::HardwareBufferLockGuard m_Lock;
};

// Appends the operation's triangles as a list, the vertex numbers moved by
// base; false, with nothing appended, for points and lines.
bool AppendTriangles(const Ogre::RenderOperation& operation, Ogre::uint32 base, std::vector<Ogre::uint32>& out)
{
    const Ogre::RenderOperation::OperationType type = operation.operationType;
    if (type != Ogre::RenderOperation::OT_TRIANGLE_LIST && type != Ogre::RenderOperation::OT_TRIANGLE_STRIP &&
        type != Ogre::RenderOperation::OT_TRIANGLE_FAN)
        return false;
    const OperationIndices indices(operation);
    const size_t count = indices.Count();
    if (type == Ogre::RenderOperation::OT_TRIANGLE_LIST)
    {
        for (size_t k = 0; k + 2 < count; k += 3)
            out.insert(out.end(), {base + indices[k], base + indices[k + 1], base + indices[k + 2]});
        return true;
    }
    const bool fan = type == Ogre::RenderOperation::OT_TRIANGLE_FAN;
    for (size_t k = 2; k < count; ++k)
        out.insert(out.end(), {base + indices[fan ? 0 : k - 2], base + indices[k - 1], base + indices[k]});
    return true;
}

// Appends the vertices' positions and first texture coordinates (0 without
// them), each with the object's number; false, with nothing appended, when
// the positions are not three floats.
bool AppendVertices(const Ogre::VertexData& data, float object, std::vector<float>& out)
{
    const Ogre::VertexElement* position = data.vertexDeclaration->findElementBySemantic(Ogre::VES_POSITION);
    if (!position || position->getType() != Ogre::VET_FLOAT3)
        return false;
    const Ogre::VertexElement* uv = data.vertexDeclaration->findElementBySemantic(Ogre::VES_TEXTURE_COORDINATES, 0);
    if (uv && uv->getType() != Ogre::VET_FLOAT2)
        uv = nullptr;

    const Ogre::HardwareVertexBufferSharedPtr& positionBuffer =
        data.vertexBufferBinding->getBuffer(position->getSource());
    const Ogre::HardwareBufferLockGuard positionLock(positionBuffer, Ogre::HardwareBuffer::HBL_READ_ONLY);
    Ogre::HardwareBufferLockGuard uvLock;
    const Ogre::HardwareVertexBufferSharedPtr* uvBuffer = nullptr;
    const unsigned char* uvData = nullptr;
    if (uv)
    {
        uvBuffer = &data.vertexBufferBinding->getBuffer(uv->getSource());
        if (*uvBuffer == positionBuffer)
            uvData = static_cast<const unsigned char*>(positionLock.pData);
        else
        {
            uvLock.lock(uvBuffer->get(), Ogre::HardwareBuffer::HBL_READ_ONLY);
            uvData = static_cast<const unsigned char*>(uvLock.pData);
        }
    }
    const auto* positionData = static_cast<const unsigned char*>(positionLock.pData);
    for (size_t v = data.vertexStart; v < data.vertexStart + data.vertexCount; ++v)
    {
        const auto* xyz =
            reinterpret_cast<const float*>(positionData + v * positionBuffer->getVertexSize() + position->getOffset());
        out.insert(out.end(), {xyz[0], xyz[1], xyz[2]});
        if (uvData)
        {
            const auto* st =
                reinterpret_cast<const float*>(uvData + v * (*uvBuffer)->getVertexSize() + uv->getOffset());
            out.insert(out.end(), {st[0], st[1]});
        }
        else
            out.insert(out.end(), {0.0f, 0.0f});
        out.push_back(object);
    }
    return true;
}
}

bool GlowOccluderBatches::CutOut::operator==(const CutOut& other) const
{
    const bool sameTexture = texture && other.texture ? *texture == *other.texture : texture == other.texture;
    return sameTexture && function == other.function && value == other.value;
}

bool GlowOccluderBatches::Source::operator==(const Source& other) const
{
    return std::tie(subEntity, cutOut, type, vertexData, vertexStart, vertexCount, indexData, indexStart, indexCount,
                    vertexBuffers, indexBuffer) ==
           std::tie(other.subEntity, other.cutOut, other.type, other.vertexData, other.vertexStart, other.vertexCount,
                    other.indexData, other.indexStart, other.indexCount, other.vertexBuffers, other.indexBuffer);
}

GlowOccluderBatches::GlowOccluderBatches() = default;

GlowOccluderBatches::~GlowOccluderBatches() = default;

GlowOccluderBatches::CutOut GlowOccluderBatches::CutOutOf(Ogre::SubEntity& subEntity)
{
    const Ogre::Pass* own = FirstPass(*subEntity.getMaterial());
    // A shape without texture, or one that keeps every fragment, hides with all of itself.
    if (own->getNumTextureUnitStates() == 0 || own->getAlphaRejectFunction() == Ogre::CMPF_ALWAYS_PASS)
        return CutOut{nullptr, Ogre::CMPF_ALWAYS_PASS, 0};
    return CutOut{&own->getTextureUnitState(0)->getTextureName(), own->getAlphaRejectFunction(),
                  own->getAlphaRejectValue()};
}

void GlowOccluderBatches::Collect(const std::vector<Ogre::Entity*>& occluders)
{
    m_CutOuts.clear();
    m_Members.clear();
    for (Ogre::Entity* occluder : occluders)
    {
        for (size_t i = 0; i < occluder->getNumSubEntities(); ++i)
        {
            Ogre::SubEntity* subEntity = occluder->getSubEntity(i);
            const CutOut cutOut = CutOutOf(*subEntity);
            const auto found = std::find(m_CutOuts.begin(), m_CutOuts.end(), cutOut);
            m_Members.push_back(Member{subEntity, static_cast<size_t>(found - m_CutOuts.begin())});
            if (found == m_CutOuts.end())
                m_CutOuts.push_back(cutOut);
        }
    }
}

bool GlowOccluderBatches::Append(Ogre::SubEntity& subEntity, float object)
{
    Ogre::RenderOperation operation;
    subEntity.getRenderOperation(operation);
    const size_t vertices = m_Vertices.size();
    const auto base = static_cast<Ogre::uint32>(vertices / kFloatsPerVertex);
    if (!AppendVertices(*operation.vertexData, object, m_Vertices))
        return false;
    if (AppendTriangles(operation, base, m_Indices))
        return true;
    m_Vertices.resize(vertices);
    return false;
}

bool GlowOccluderBatches::SourcesChanged()
{
    m_LastSources.swap(m_Sources);
    // The room of each record's buffer list stays.
    m_Sources.resize(m_Members.size());
    bool written = false;
    for (size_t i = 0; i < m_Members.size(); ++i)
    {
        const Member& member = m_Members[i];
        Ogre::RenderOperation operation;
        member.subEntity->getRenderOperation(operation);
        Source& source = m_Sources[i];
        source.subEntity = member.subEntity;
        source.cutOut = member.cutOut;
        source.type = operation.operationType;
        source.vertexData = operation.vertexData;
        source.vertexStart = operation.vertexData ? operation.vertexData->vertexStart : 0;
        source.vertexCount = operation.vertexData ? operation.vertexData->vertexCount : 0;
        source.indexData = operation.useIndexes ? operation.indexData : nullptr;
        source.indexStart = source.indexData ? source.indexData->indexStart : 0;
        source.indexCount = source.indexData ? source.indexData->indexCount : 0;
        source.vertexBuffers.clear();
        if (operation.vertexData)
        {
            for (const auto& binding : operation.vertexData->vertexBufferBinding->getBindings())
                source.vertexBuffers.push_back(binding.second.get());
        }
        source.indexBuffer = source.indexData ? source.indexData->indexBuffer.get() : nullptr;
        written = written || VerticesWrittenByTheProgram(operation.vertexData) ||
                  (source.indexBuffer && WrittenByTheProgram(source.indexBuffer->getUsage()));
    }
    return written || m_Sources != m_LastSources;
}

void GlowOccluderBatches::Build()
{
    m_Batches.clear();
    m_Lone.clear();
    m_Placed.clear();
    m_Vertices.clear();
    m_Indices.clear();
    for (size_t cutOut = 0; cutOut < m_CutOuts.size(); ++cutOut)
    {
        for (const Member& member : m_Members)
        {
            if (member.cutOut != cutOut)
                continue;
            if (m_Batches.empty() || m_Batches.back().cutOut != cutOut ||
                m_Batches.back().matrixCount == kObjectsPerDraw)
                m_Batches.push_back(Batch{cutOut, m_Indices.size(), 0, 0, m_Placed.size(), 0});
            Batch& batch = m_Batches.back();
            if (!Append(*member.subEntity, static_cast<float>(batch.matrixCount)))
            {
                m_Lone.push_back(member);
                continue;
            }
            m_Placed.push_back(member.subEntity);
            ++batch.matrixCount;
            batch.indexCount = m_Indices.size() - batch.firstIndex;
            batch.vertexEnd = m_Vertices.size() / kFloatsPerVertex;
        }
    }
    // A batch whose objects all went to the lone draws.
    m_Batches.erase(std::remove_if(m_Batches.begin(), m_Batches.end(),
                                   [](const Batch& batch) { return batch.matrixCount == 0; }),
                    m_Batches.end());
}

void GlowOccluderBatches::Place(Ogre::SceneManager* sceneManager, Ogre::Viewport* viewport,
                                const Ogre::Affine3& view, const Ogre::Matrix4& projection)
{
    m_Matrices.clear();
    // A skinned part may hand over one matrix per bone; its own draw takes the first.
    thread_local std::vector<Ogre::Matrix4> world;
    for (Ogre::SubEntity* subEntity : m_Placed)
    {
        world.resize(std::max<unsigned short>(subEntity->getNumWorldTransforms(), 1));
        subEntity->getWorldTransforms(world.data());
        m_Matrices.push_back(
            ManualWorldViewProjection(sceneManager, viewport, Ogre::Affine3(world.front()), view, projection));
    }
}

void GlowOccluderBatches::Upload()
{
    Ogre::HardwareBufferManager& buffers = Ogre::HardwareBufferManager::getSingleton();
    if (!m_VertexData)
    {
        m_VertexData = std::make_unique<Ogre::VertexData>();
        Ogre::VertexDeclaration* declaration = m_VertexData->vertexDeclaration;
        declaration->addElement(0, 0, Ogre::VET_FLOAT3, Ogre::VES_POSITION);
        declaration->addElement(0, 3 * sizeof(float), Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 0);
        declaration->addElement(0, 5 * sizeof(float), Ogre::VET_FLOAT1, Ogre::VES_TEXTURE_COORDINATES, 1);
        m_IndexData = std::make_unique<Ogre::IndexData>();
    }
    const size_t vertices = m_Vertices.size() / kFloatsPerVertex;
    if (!m_VertexBuffer || m_VertexBuffer->getNumVertices() < vertices)
    {
        m_VertexBuffer = buffers.createVertexBuffer(kFloatsPerVertex * sizeof(float),
                                                    Ogre::Bitwise::firstPO2From(static_cast<Ogre::uint32>(vertices)),
                                                    Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY_DISCARDABLE);
        m_VertexData->vertexBufferBinding->setBinding(0, m_VertexBuffer);
    }
    if (!m_IndexBuffer || m_IndexBuffer->getNumIndexes() < m_Indices.size())
    {
        m_IndexBuffer = buffers.createIndexBuffer(
            Ogre::HardwareIndexBuffer::IT_32BIT, Ogre::Bitwise::firstPO2From(static_cast<Ogre::uint32>(m_Indices.size())),
            Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY_DISCARDABLE);
        m_IndexData->indexBuffer = m_IndexBuffer;
    }
    m_VertexBuffer->writeData(0, m_Vertices.size() * sizeof(float), m_Vertices.data(), true);
    m_IndexBuffer->writeData(0, m_Indices.size() * sizeof(Ogre::uint32), m_Indices.data(), true);
    m_Uploaded = true;
    ++m_Uploads;
}

void GlowOccluderBatches::Apply(Ogre::Pass& pass, size_t cutOut) const
{
    const CutOut& shape = m_CutOuts[cutOut];
    if (shape.texture)
    {
        // A new texture name makes the engine look the texture up and re-sort
        // the pass: only when it differs from the last one's.
        Ogre::TextureUnitState* unit = pass.getTextureUnitStates().at(0);
        if (unit->getTextureName() != *shape.texture)
            unit->setTextureName(*shape.texture);
    }
    SetPassAlphaRejection(pass, shape.function, shape.value);
}

void GlowOccluderBatches::Draw(const std::vector<Ogre::Entity*>& occluders, Ogre::SceneManager* sceneManager,
                               Ogre::Viewport* viewport, const Ogre::Affine3& view, const Ogre::Matrix4& projection,
                               float depthBias)
{
    Collect(occluders);
    if (SourcesChanged())
    {
        Build();
        m_Uploaded = false;
    }
    Place(sceneManager, viewport, view, projection);
    if (!m_Batches.empty())
    {
        if (!m_Material)
            m_Material = LoadedMaterial("GlowOccluderBatch", "GlowOccluderBatches::Draw");
        if (!m_Uploaded)
            Upload();
        Ogre::Pass* pass = FirstPass(*m_Material);
        pass->setDepthBias(depthBias, 0.0f);
        const Ogre::GpuProgramParametersSharedPtr& parameters = pass->getVertexProgramParameters();
        Ogre::RenderOperation operation;
        operation.operationType = Ogre::RenderOperation::OT_TRIANGLE_LIST;
        operation.vertexData = m_VertexData.get();
        operation.indexData = m_IndexData.get();
        operation.useIndexes = true;
        for (const Batch& batch : m_Batches)
        {
            Apply(*pass, batch.cutOut);
            parameters->setNamedConstant("worldViewProjs", &m_Matrices[batch.firstMatrix], batch.matrixCount);
            // The programs take the new matrices and reference even when the pass stays set.
            sceneManager->_markGpuParamsDirty(Ogre::GPV_GLOBAL);
            m_VertexData->vertexStart = 0;
            m_VertexData->vertexCount = batch.vertexEnd;
            m_IndexData->indexStart = batch.firstIndex;
            m_IndexData->indexCount = batch.indexCount;
            DrawOperationManually(sceneManager, operation, pass, viewport, Ogre::Affine3::IDENTITY, view, projection);
        }
    }
    if (m_Lone.empty())
        return;
    if (!m_LoneMaterial)
        m_LoneMaterial = LoadedMaterial("GlowOccluder", "GlowOccluderBatches::Draw");
    Ogre::Pass* pass = FirstPass(*m_LoneMaterial);
    pass->setDepthBias(depthBias, 0.0f);
    for (const Member& member : m_Lone)
    {
        Apply(*pass, member.cutOut);
        DrawManually(sceneManager, member.subEntity, pass, viewport, view, projection);
    }
}
