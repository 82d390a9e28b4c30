#include "Marivelle/Boids/BoidInstancing.h"

#include "Marivelle/Boids/Boid.h"
#include "Marivelle/Boids/BoidArea.h"

#include <EngineLog.h>
#include <MaterialCloning.h>
#include <MaterialReloader.h>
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
#include <cstring>

namespace Marivelle3D
{
namespace
{
constexpr size_t kTemplateVertexSize0 = 40;
constexpr size_t kTemplateVertexSize1 = 24;
constexpr size_t kMaxBatchVertices = 65535;
constexpr Ogre::uint8 kRenderQueue = 51;
const char* const kReloadedMaterial = "BoidInstance";

// A copy that has no boid: everything at one point.
Ogre::Matrix4 Collapsed()
{
    Ogre::Matrix4 matrix;
    matrix.makeTransform(Ogre::Vector3::ZERO, Ogre::Vector3::ZERO, Ogre::Quaternion::IDENTITY);
    return matrix;
}
}

BoidInstancing::BoidInstancing(BoidArea* area, Ogre::Entity* templateEntity, const std::string& materialName,
                               int count)
    : m_Node(area->GetSceneManager()->getRootSceneNode()->createChildSceneNode(Ogre::Vector3::ZERO,
                                                                               Ogre::Quaternion::IDENTITY))
    , m_Area(area)
    , m_SceneManager(area->GetSceneManager())
    , m_InstanceCount(count)
    , m_MaterialName(materialName)
    , m_Template(templateEntity)
{
    const Ogre::SubMesh* subMesh = templateEntity->getMesh()->getSubMesh(0);
    m_TemplateVertexCount = subMesh->vertexData->vertexCount;
    m_TemplateIndexCount = subMesh->indexData->indexCount;
    m_TemplateDeclaration = subMesh->vertexData->vertexDeclaration;

    // 16-bit indices reach only so many vertices.
    const int perBatch = static_cast<int>(std::min<size_t>(
        kMaxInstancesPerBatch, m_TemplateVertexCount > 0 ? kMaxBatchVertices / m_TemplateVertexCount : 0));
    if (perBatch < kMaxInstancesPerBatch)
        LogEngineMessage(FormatString("%s: %u vertices a fish, %d copies a batch.",
                                      "Marivelle3D::BoidInstancing::BoidInstancing",
                                      static_cast<unsigned>(m_TemplateVertexCount), perBatch));
    for (int remaining = count; remaining > 0 && perBatch > 0; remaining -= perBatch)
    {
        CreateBatch(std::min(remaining, perBatch));
        FillBatch(m_Batches.back());
    }
    InitializeMaterial();
}

BoidInstancing::~BoidInstancing()
{
    for (uint64_t id : m_ReloadCallbacks)
    {
        if (MaterialReloader* reloader = MaterialReloader::getSingletonPtr())
            reloader->RemoveCallback(id);
    }
    m_Node->detachAllObjects();
    m_SceneManager->destroySceneNode(m_Node);
    for (const Batch& batch : m_Batches)
    {
        const Ogre::MeshPtr mesh = batch.entity->getMesh();
        const Ogre::MaterialPtr material = batch.entity->getSubEntity(0)->getMaterial();
        m_SceneManager->destroyEntity(batch.entity);
        // The numbered copies are this school's alone: a scene started again makes new ones.
        Ogre::MeshManager::getSingleton().remove(mesh);
        Ogre::MaterialManager::getSingleton().remove(material);
    }
}

void BoidInstancing::CreateBatch(int count)
{
    const std::string name = FormatString("BoidInstanceEntity%d", NextUniqueNameNumber());
    const Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual(name, "General");
    Ogre::SubMesh* subMesh = mesh->createSubMesh();
    subMesh->useSharedVertices = false;
    subMesh->operationType = Ogre::RenderOperation::OT_TRIANGLE_LIST;
    subMesh->vertexData = new Ogre::VertexData();
    subMesh->vertexData->vertexStart = 0;
    subMesh->vertexData->vertexCount = static_cast<size_t>(count) * m_TemplateVertexCount;

    // The template's elements in their order, packed into one buffer, then the copy number.
    Ogre::VertexDeclaration* declaration = subMesh->vertexData->vertexDeclaration;
    size_t offset = 0;
    for (const Ogre::VertexElement& element : m_TemplateDeclaration->getElements())
        offset += declaration->addElement(0, offset, element.getType(), element.getSemantic(), 0).getSize();
    declaration->addElement(0, offset, Ogre::VET_FLOAT1, Ogre::VES_BLEND_INDICES, 0);

    Ogre::HardwareBufferManager& buffers = Ogre::HardwareBufferManager::getSingleton();
    subMesh->vertexData->vertexBufferBinding->setBinding(
        0, buffers.createVertexBuffer(declaration->getVertexSize(0), subMesh->vertexData->vertexCount,
                                      Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY, false));
    subMesh->indexData->indexStart = 0;
    subMesh->indexData->indexCount = static_cast<size_t>(count) * m_TemplateIndexCount;
    subMesh->indexData->indexBuffer =
        buffers.createIndexBuffer(Ogre::HardwareIndexBuffer::IT_16BIT, subMesh->indexData->indexCount,
                                  Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY, false);
    mesh->_setBounds(Ogre::AxisAlignedBox(Ogre::AxisAlignedBox::EXTENT_INFINITE), true);
    mesh->_setBoundingSphereRadius(100000.0f);
    mesh->load();

    Batch batch;
    batch.instanceCount = count;
    batch.entity = m_SceneManager->createEntity(name, name, "General");
    m_Node->attachObject(batch.entity);
    batch.entity->setRenderQueueGroup(kRenderQueue);
    m_Batches.push_back(std::move(batch));
}

void BoidInstancing::FillBatch(Batch& batch)
{
    const size_t count = static_cast<size_t>(batch.instanceCount);
    batch.matrices.assign(count, Ogre::Matrix4::IDENTITY);
    batch.bendParameters.assign(count, Ogre::Vector4::ZERO);
    batch.animationParameters.assign(count, Ogre::Vector4::ZERO);

    const Ogre::SubMesh* source = m_Template->getMesh()->getSubMesh(0);
    const Ogre::SubMesh* target = batch.entity->getMesh()->getSubMesh(0);
    const Ogre::VertexBufferBinding* binding = source->vertexData->vertexBufferBinding;
    if (binding->getBufferCount() < 2 || binding->getBuffer(0)->getVertexSize() != kTemplateVertexSize0 ||
        binding->getBuffer(1)->getVertexSize() != kTemplateVertexSize1 ||
        source->indexData->indexBuffer->getType() != Ogre::HardwareIndexBuffer::IT_16BIT)
    {
        LogEngineMessage(FormatString("%s: the template %s is not a fish of two buffers of 40 and 24 bytes "
                                      "and 16-bit indices.",
                                      "Marivelle3D::BoidInstancing::FillBatch", m_Template->getName().c_str()));
        return;
    }
    {
        Ogre::HardwareBufferLockGuard first(binding->getBuffer(0), Ogre::HardwareBuffer::HBL_READ_ONLY);
        Ogre::HardwareBufferLockGuard second(binding->getBuffer(1), Ogre::HardwareBuffer::HBL_READ_ONLY);
        Ogre::HardwareBufferLockGuard out(target->vertexData->vertexBufferBinding->getBuffer(0),
                                          Ogre::HardwareBuffer::HBL_DISCARD);
        if (first.pData && second.pData && out.pData)
        {
            auto* to = static_cast<unsigned char*>(out.pData);
            for (size_t i = 0; i < count; ++i)
            {
                const float number = static_cast<float>(i);
                const auto* from0 = static_cast<const unsigned char*>(first.pData);
                const auto* from1 = static_cast<const unsigned char*>(second.pData);
                for (size_t j = 0; j < m_TemplateVertexCount; ++j, to += kBatchVertexSize)
                {
                    std::memcpy(to, from0, 24);
                    std::memcpy(to + 24, from0 + 32, 8);
                    std::memcpy(to + 32, from0 + 24, 8);
                    std::memcpy(to + 40, from1, 24);
                    std::memcpy(to + 64, &number, sizeof(number));
                    from0 += kTemplateVertexSize0;
                    from1 += kTemplateVertexSize1;
                }
            }
        }
    }
    Ogre::HardwareBufferLockGuard from(source->indexData->indexBuffer, Ogre::HardwareBuffer::HBL_READ_ONLY);
    Ogre::HardwareBufferLockGuard out(target->indexData->indexBuffer, Ogre::HardwareBuffer::HBL_DISCARD);
    if (!from.pData || !out.pData)
        return;
    const auto* indices = static_cast<const uint16_t*>(from.pData) + source->indexData->indexStart;
    auto* to = static_cast<uint16_t*>(out.pData);
    for (size_t i = 0; i < count; ++i)
    {
        for (size_t k = 0; k < m_TemplateIndexCount; ++k)
            *to++ = static_cast<uint16_t>(indices[k] + i * m_TemplateVertexCount);
    }
}

void BoidInstancing::InitializeMaterial()
{
    for (const Batch& batch : m_Batches)
    {
        const std::string cloneName = FormatString("%s_clone%d", m_MaterialName.c_str(), NextUniqueNameNumber());
        CloneMaterial(m_MaterialName, cloneName, "");
        ReapplyCloneProperties(m_MaterialName, cloneName);
        batch.entity->setMaterialName(cloneName);
        if (MaterialReloader* reloader = MaterialReloader::getSingletonPtr())
            m_ReloadCallbacks.push_back(reloader->AddCallback(
                kReloadedMaterial, [cloneName](const std::string&) { CloneMaterial(kReloadedMaterial, cloneName, ""); }));
    }
}

void BoidInstancing::Update()
{
    const auto& boids = m_Area->GetBoids();
    size_t index = 0;
    for (Batch& batch : m_Batches)
    {
        for (int instance = 0; instance < batch.instanceCount; ++instance, ++index)
        {
            if (index < boids.size())
            {
                batch.matrices[instance] = boids[index]->GetTransform();
                batch.bendParameters[instance] = boids[index]->GetBendParameters();
                batch.animationParameters[instance] = boids[index]->GetAnimationParameters();
            }
            else
            {
                batch.matrices[instance] = Collapsed();
                batch.bendParameters[instance] = Ogre::Vector4::ZERO;
                batch.animationParameters[instance] = Ogre::Vector4::ZERO;
            }
        }
        Ogre::Pass* pass = batch.entity->getSubEntity(0)->getMaterial()->getTechniques().at(0)->getPasses().at(0);
        if (!pass->hasVertexProgram())
            continue;
        const Ogre::GpuProgramParametersSharedPtr parameters = pass->getVertexProgramParameters();
        const size_t count = static_cast<size_t>(batch.instanceCount);
        parameters->setNamedConstant("matrices", batch.matrices.data(), count);
        parameters->setNamedConstant("bend_parameters", batch.bendParameters.data()->ptr(), count, 4);
        parameters->setNamedConstant("animation_parameters", batch.animationParameters.data()->ptr(), count, 4);
    }
}
}
