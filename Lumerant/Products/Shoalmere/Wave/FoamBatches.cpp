#include "Shoalmere/Wave/FoamBatches.h"

#include "Shoalmere/Wave/OceanWaveOptions.h"
#include "Shoalmere/Wave/WaveShape.h"

#include <MaterialCloning.h>
#include <PerlinNoise.h>
#include <Rand15.h>
#include <RandomGenerators.h>
#include <SetNamedConstantIfExists.h>
#include <TruncateToInt.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Shoalmere3D
{
namespace
{
constexpr size_t kVertexSize = 20;
constexpr size_t kTextureOffset = 12;
constexpr float kBatchRadius = 100000.0f;
// 2 pi / 2^24: a uniform angle from 24 random bits.
constexpr float kAngleFromBits = 3.7450704e-7f;
constexpr float kSmallestFactor = 1.1920929e-7f;

Ogre::VertexData* VertexDataOf(Ogre::SubMesh* subMesh)
{
    return subMesh->useSharedVertices ? subMesh->parent->sharedVertexData : subMesh->vertexData;
}

// The drift of a piece along its path at time t, in seconds of its life.
float Drift(const FoamPiece& piece, bool backCycle, float t)
{
    if (!backCycle)
        return std::sin(t / piece.innerLife * kHalfPi) * piece.innerLife;
    const float life = piece.lifeTime;
    const float a = t / life * kTwoPi;
    float e = 0.7f;
    if (a < kHalfPi)
        e = std::sin(a);
    else if (a < kHalfPi + 1.0f)
        e = 1.0f;
    else if (a < kThreeHalfPi + 1.0f)
        e = 0.85f + 0.15f * std::sin(a - 1.0f);
    return e * life;
}
}

FoamBatches::FoamBatches(Ogre::SceneManager* sceneManager, const OceanWaveOptions* options)
    : m_SceneManager(sceneManager)
    , m_Options(options)
{
}

FoamBatches::~FoamBatches()
{
    for (Ogre::Entity* batch : m_Batches)
    {
        batch->detachFromParent();
        m_SceneManager->destroyEntity(batch);
    }
}

size_t FoamBatches::AddSlot()
{
    Ogre::Entity* source = m_Templates.at(static_cast<size_t>(Rand15()) % m_Templates.size());
    if (m_SlotCount / kPiecesPerBatch >= m_Batches.size())
        CreateBatch();
    CopyTemplate(source, m_SlotCount % kPiecesPerBatch);
    const size_t entries = m_SlotCount / kPiecesPerBatch * kPiecesPerBatch + kPiecesPerBatch;
    m_Matrices.resize(entries, Ogre::Matrix4::ZERO);
    m_Parameters.resize(entries, Ogre::Vector4::ZERO);
    m_Pieces.emplace_back();
    m_Parameters[m_SlotCount] = Ogre::Vector4::ZERO;
    return m_SlotCount++;
}

void FoamBatches::CreateBatch()
{
    const std::string name = MakeUniqueName("FoamObject");
    Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual(name, Ogre::RGN_DEFAULT);
    Ogre::SubMesh* subMesh = mesh->createSubMesh();
    subMesh->useSharedVertices = false;
    subMesh->operationType = Ogre::RenderOperation::OT_TRIANGLE_LIST;

    Ogre::HardwareBufferManager& buffers = Ogre::HardwareBufferManager::getSingleton();
    subMesh->vertexData = new Ogre::VertexData();
    Ogre::VertexDeclaration* declaration = subMesh->vertexData->vertexDeclaration;
    declaration->addElement(0, 0, Ogre::VET_FLOAT3, Ogre::VES_POSITION);
    declaration->addElement(0, kTextureOffset, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 0);
    subMesh->vertexData->vertexBufferBinding->setBinding(
        0, buffers.createVertexBuffer(kVertexSize, kPiecesPerBatch * kVerticesPerSlot,
                                      Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY, true));
    subMesh->vertexData->vertexCount = 0;
    subMesh->indexData->indexBuffer = buffers.createIndexBuffer(
        Ogre::HardwareIndexBuffer::IT_16BIT, kPiecesPerBatch * kIndicesPerSlot,
        Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY, true);
    subMesh->indexData->indexCount = 0;

    const std::string clone = m_MaterialName + "_clone" + std::to_string(NextUniqueNameNumber());
    CloneMaterial(m_MaterialName, clone, Ogre::RGN_DEFAULT);
    ReapplyCloneProperties(m_MaterialName, clone);
    subMesh->setMaterialName(clone);

    mesh->_setBounds(Ogre::AxisAlignedBox(Ogre::AxisAlignedBox::EXTENT_INFINITE));
    mesh->_setBoundingSphereRadius(kBatchRadius);
    mesh->load();

    Ogre::Entity* batch = m_SceneManager->createEntity(name, name, Ogre::RGN_DEFAULT);
    m_Node->attachObject(batch);
    batch->setRenderQueueGroup(kRenderQueueGroup);
    m_Batches.push_back(batch);
}

void FoamBatches::CopyTemplate(Ogre::Entity* source, size_t position)
{
    Ogre::SubMesh* from = source->getSubEntity(0)->getSubMesh();
    const Ogre::VertexData* fromVertices = VertexDataOf(from);
    const Ogre::VertexElement* positionElement =
        fromVertices->vertexDeclaration->findElementBySemantic(Ogre::VES_POSITION);
    const Ogre::VertexElement* textureElement =
        fromVertices->vertexDeclaration->findElementBySemantic(Ogre::VES_TEXTURE_COORDINATES, 0);
    const Ogre::HardwareVertexBufferSharedPtr& positions =
        fromVertices->vertexBufferBinding->getBuffer(positionElement->getSource());
    const Ogre::HardwareVertexBufferSharedPtr& coordinates =
        fromVertices->vertexBufferBinding->getBuffer(textureElement->getSource());
    const Ogre::HardwareIndexBufferSharedPtr& fromIndices = from->indexData->indexBuffer;

    Ogre::SubMesh* to = m_Batches.back()->getSubEntity(0)->getSubMesh();
    const uint16_t firstVertex = static_cast<uint16_t>(position * kVerticesPerSlot);
    {
        Ogre::HardwareBufferLockGuard positionLock(positions, Ogre::HardwareBuffer::HBL_READ_ONLY);
        Ogre::HardwareBufferLockGuard coordinateLock;
        if (coordinates != positions)
            coordinateLock.lock(coordinates.get(), Ogre::HardwareBuffer::HBL_READ_ONLY);
        const auto* positionBytes = static_cast<const uint8_t*>(positionLock.pData);
        const auto* coordinateBytes =
            coordinates != positions ? static_cast<const uint8_t*>(coordinateLock.pData) : positionBytes;
        Ogre::HardwareBufferLockGuard targetLock(to->vertexData->vertexBufferBinding->getBuffer(0),
                                                 firstVertex * kVertexSize, kVerticesPerSlot * kVertexSize,
                                                 Ogre::HardwareBuffer::HBL_NORMAL);
        auto* target = static_cast<uint8_t*>(targetLock.pData);
        for (size_t i = 0; i < 4; ++i)
        {
            const size_t vertex = fromVertices->vertexStart + i;
            float xy[2];
            float uv[2];
            std::memcpy(xy, positionBytes + vertex * positions->getVertexSize() + positionElement->getOffset(),
                        sizeof(xy));
            std::memcpy(uv, coordinateBytes + vertex * coordinates->getVertexSize() + textureElement->getOffset(),
                        sizeof(uv));
            for (size_t quad = 0; quad < 2; ++quad)
            {
                const float written[5] = {xy[0], xy[1], static_cast<float>(2 * position + quad), uv[0], uv[1]};
                std::memcpy(target + (quad * 4 + i) * kVertexSize, written, sizeof(written));
            }
        }
    }
    {
        Ogre::HardwareBufferLockGuard sourceLock(fromIndices, Ogre::HardwareBuffer::HBL_READ_ONLY);
        Ogre::HardwareBufferLockGuard targetLock(to->indexData->indexBuffer,
                                                 position * kIndicesPerSlot * sizeof(uint16_t),
                                                 kIndicesPerSlot * sizeof(uint16_t), Ogre::HardwareBuffer::HBL_NORMAL);
        auto* target = static_cast<uint16_t*>(targetLock.pData);
        const bool wide = fromIndices->getType() == Ogre::HardwareIndexBuffer::IT_32BIT;
        for (size_t i = 0; i < 6; ++i)
        {
            const size_t at = from->indexData->indexStart + i;
            const uint32_t index = wide ? static_cast<const uint32_t*>(sourceLock.pData)[at]
                                        : static_cast<const uint16_t*>(sourceLock.pData)[at];
            target[i] = static_cast<uint16_t>(firstVertex + index);
            target[6 + i] = static_cast<uint16_t>(firstVertex + index + 4);
        }
    }
    to->vertexData->vertexCount += kVerticesPerSlot;
    to->indexData->indexCount += kIndicesPerSlot;
}

void FoamBatches::SpawnPiece(size_t slot, Ogre::SceneNode* dummy, Ogre::SceneNode* reference)
{
    const OceanWaveOptions& o = *m_Options;
    FoamPiece& piece = m_Pieces.at(slot);
    const float y = RandomFloat(o.positionOffsetYMin, o.positionOffsetYMax);
    const float x = RandomFloat(-o.positionOffsetX, o.positionOffsetX);
    const Ogre::Vector3& at = dummy->getPosition();
    piece.spawnPosition = Ogre::Vector3(at.x + x, at.y + y, 0.0f);
    piece.clock.Restart(0.0f);
    piece.moveSpeed = RandomFloat(o.moveSpeedMin, o.moveSpeedMax);
    piece.startScale = RandomFloat(o.startScaleMin, o.startScaleMax);
    piece.scaleSpeed = RandomFloat(o.scaleSpeedMin, o.scaleSpeedMax);
    piece.lifeTime = RandomFloat(o.lifeTimeMin, o.lifeTimeMax);
    piece.rotationSpeed = RandomFloat(-o.rotationSpeed, o.rotationSpeed);
    piece.distanceFactor = o.distanceScaleFactor > kSmallestFactor
                               ? std::exp(reference->getPosition().distance(at) / o.distanceScaleFactor)
                               : 1.0f;
    piece.startRotation =
        o.rotateAtStart ? static_cast<float>(SharedRandom()() >> 8) * kAngleFromBits : 0.0f;
    piece.innerLife = 0.8f * piece.lifeTime;
    piece.active = true;
}

void FoamBatches::UpdatePiece(size_t slot)
{
    FoamPiece& piece = m_Pieces.at(slot);
    piece.clock.Advance();
    const float t = piece.clock.elapsed;
    const float drift = Drift(piece, m_Options->useBackCycle, t);
    const float noise = static_cast<float>(PerlinNoise(0.5 * t, 0.0, 0.0));
    const Ogre::Vector3& node = m_Node->getPosition();
    const Ogre::Vector3 position(piece.spawnPosition.x + node.x,
                                 piece.spawnPosition.y + 100.0f * noise - drift * piece.moveSpeed + node.y,
                                 piece.spawnPosition.z + node.z);
    const Ogre::Quaternion orientation(Ogre::Radian(t * piece.rotationSpeed + piece.startRotation),
                                       Ogre::Vector3::UNIT_Z);
    const float scale = (piece.scaleSpeed * t + piece.startScale) * piece.distanceFactor;
    const float scaleY = piece.scaleSpeed * m_Options->scaleSpeedY * t + piece.startScale;
    Ogre::Matrix4& matrix = m_Matrices.at(slot);
    matrix.makeTransform(position, Ogre::Vector3(scale, scaleY, scale), orientation);
    matrix = matrix.transpose();

    piece.clock.Advance();
    if (piece.clock.elapsed > piece.lifeTime)
        EndPiece(slot);
}

void FoamBatches::EndPiece(size_t slot)
{
    m_Parameters.at(slot).x = 0.0f;
    m_Parameters.at(slot).z = 0.0f;
    m_Pieces.at(slot).active = false;
}

void FoamBatches::AdvancePiece(size_t slot, float seconds)
{
    LocalClock& clock = m_Pieces.at(slot).clock;
    clock.Advance();
    clock.elapsed += seconds;
}

void FoamBatches::UpdateShaderParameters()
{
    for (size_t slot = 0; slot < m_SlotCount; ++slot)
    {
        FoamPiece& piece = m_Pieces[slot];
        Ogre::Vector4& fades = m_Parameters[slot];
        if (!piece.active)
        {
            fades.x = 0.0f;
            fades.z = 0.0f;
            continue;
        }
        // Thirds of the life: the first quad fades in, cross-fades to the second, which fades out.
        const float third = piece.lifeTime / 3.0f;
        piece.clock.Advance();
        const int segment = TruncateToInt(piece.clock.elapsed / third);
        piece.clock.Advance();
        const float f = std::min(1.0f, (piece.clock.elapsed - static_cast<float>(segment) * third) / third);
        if (segment == 0)
        {
            fades.x = f;
            fades.z = 0.0f;
        }
        else if (segment == 1)
        {
            fades.x = 1.0f - f;
            fades.z = f;
        }
        else
        {
            fades.x = 0.0f;
            fades.z = 1.0f - f;
        }
    }
    for (size_t i = 0; i < m_Batches.size(); ++i)
    {
        Ogre::Pass* pass = m_Batches[i]->getSubEntity(0)->getTechnique()->getPass(0);
        if (!pass->hasVertexProgram())
            continue;
        const Ogre::GpuProgramParametersSharedPtr parameters = pass->getVertexProgramParameters();
        SetNamedConstantArrayIfExists(parameters, "matrices", m_Matrices[i * kPiecesPerBatch][0]);
        SetNamedConstantArrayIfExists(parameters, "parameters", m_Parameters[i * kPiecesPerBatch].ptr());
    }
}
}
