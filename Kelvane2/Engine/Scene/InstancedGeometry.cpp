#include "InstancedGeometry.h"

#include "EngineException.h"
#include "util.h"

#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>

#include <algorithm>
#include <cstdint>

namespace
{
const char* const kAddEntitySource = "InstancedGeometry::addEntity";

Ogre::VertexData* VertexDataOf(const Ogre::MeshPtr& mesh)
{
    const Ogre::SubMesh* subMesh = mesh->getSubMesh(0);
    return subMesh->useSharedVertices ? mesh->sharedVertexData : subMesh->vertexData;
}

Ogre::IndexData* IndexDataOf(const Ogre::MeshPtr& mesh)
{
    return mesh->getSubMesh(0)->indexData;
}

// The batch copies whole buffers: the geometry must fill source 0 from its
// start, with 16-bit indices inside their buffer.
bool IsBatchable(const Ogre::MeshPtr& mesh)
{
    const Ogre::VertexData* vertexData = VertexDataOf(mesh);
    const Ogre::IndexData* indexData = IndexDataOf(mesh);
    if (!vertexData || !indexData || !indexData->indexBuffer || vertexData->vertexStart != 0 ||
        vertexData->vertexDeclaration->getMaxSource() != 0 || !vertexData->vertexBufferBinding->isBufferBound(0))
        return false;
    const Ogre::HardwareVertexBufferSharedPtr& vertices = vertexData->vertexBufferBinding->getBuffer(0);
    const Ogre::HardwareIndexBufferSharedPtr& indices = indexData->indexBuffer;
    return vertices->getVertexSize() == vertexData->vertexDeclaration->getVertexSize(0) &&
           vertexData->vertexCount <= vertices->getNumVertices() &&
           indices->getType() == Ogre::HardwareIndexBuffer::IT_16BIT &&
           indexData->indexStart + indexData->indexCount <= indices->getNumIndexes();
}
}

InstancedGeometry::InstancedObject::InstancedObject(Ogre::Entity* entity)
    : mesh(entity->getMesh())
    , material(entity->getSubEntity(0)->getMaterial())
{
}

InstancedGeometry::InstancedRenderable::InstancedRenderable(InstancedGeometry* geometry)
    : Ogre::SimpleRenderable(MakeUniqueName("InstancedRenderable"))
    , m_Geometry(geometry)
{
    setBoundingBox(Ogre::AxisAlignedBox::BOX_INFINITE);
    mRenderOp.operationType = Ogre::RenderOperation::OT_TRIANGLE_LIST;
    mRenderOp.useIndexes = true;
}

InstancedGeometry::InstancedRenderable::~InstancedRenderable()
{
    FreeGeometry();
}

void InstancedGeometry::InstancedRenderable::FreeGeometry()
{
    delete mRenderOp.vertexData;
    mRenderOp.vertexData = nullptr;
    delete mRenderOp.indexData;
    mRenderOp.indexData = nullptr;
}

void InstancedGeometry::InstancedRenderable::BuildGeometry()
{
    FreeGeometry();
    const std::vector<std::shared_ptr<InstancedObject>>& instances = m_Geometry->m_Instances;
    size_t vertexCount = 0;
    size_t indexCount = 0;
    for (const std::shared_ptr<InstancedObject>& instance : instances)
    {
        vertexCount += VertexDataOf(instance->mesh)->vertexCount;
        indexCount += IndexDataOf(instance->mesh)->indexCount;
    }

    const Ogre::VertexDeclaration* layout = VertexDataOf(instances.front()->mesh)->vertexDeclaration;
    mRenderOp.vertexData = new Ogre::VertexData();
    Ogre::VertexDeclaration* declaration = mRenderOp.vertexData->vertexDeclaration;
    for (const Ogre::VertexElement& element : layout->getElements())
        declaration->addElement(element.getSource(), element.getOffset(), element.getType(), element.getSemantic(),
                                element.getIndex());
    declaration->addElement(1, 0, Ogre::VET_FLOAT1, Ogre::VES_TEXTURE_COORDINATES,
                            layout->getNextFreeTextureCoordinate());

    Ogre::HardwareBufferManager& buffers = Ogre::HardwareBufferManager::getSingleton();
    const size_t vertexSize = declaration->getVertexSize(0);
    const Ogre::HardwareVertexBufferSharedPtr vertexBuffer =
        buffers.createVertexBuffer(vertexSize, vertexCount, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY, false);
    const Ogre::HardwareVertexBufferSharedPtr numberBuffer = buffers.createVertexBuffer(
        declaration->getVertexSize(1), vertexCount, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY, false);
    const Ogre::HardwareIndexBufferSharedPtr indexBuffer = buffers.createIndexBuffer(
        Ogre::HardwareIndexBuffer::IT_16BIT, indexCount, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY, false);

    std::vector<uint8_t> vertices(vertexSize * vertexCount);
    std::vector<float> numbers;
    numbers.reserve(vertexCount);
    std::vector<uint16_t> indices(indexCount);
    size_t vertexBase = 0;
    size_t indexBase = 0;
    for (size_t number = 0; number < instances.size(); ++number)
    {
        const Ogre::VertexData* source = VertexDataOf(instances[number]->mesh);
        source->vertexBufferBinding->getBuffer(0)->readData(0, vertexSize * source->vertexCount,
                                                             &vertices[vertexSize * vertexBase]);
        numbers.insert(numbers.end(), source->vertexCount, float(number));

        const Ogre::IndexData* sourceIndices = IndexDataOf(instances[number]->mesh);
        uint16_t* target = indices.data() + indexBase;
        sourceIndices->indexBuffer->readData(sourceIndices->indexStart * sizeof(uint16_t),
                                             sourceIndices->indexCount * sizeof(uint16_t), target);
        for (size_t i = 0; i < sourceIndices->indexCount; ++i)
            target[i] = uint16_t(target[i] + vertexBase);
        vertexBase += source->vertexCount;
        indexBase += sourceIndices->indexCount;
    }
    if (vertexCount > 0)
    {
        vertexBuffer->writeData(0, vertices.size(), vertices.data(), true);
        numberBuffer->writeData(0, numbers.size() * sizeof(float), numbers.data(), true);
    }
    if (indexCount > 0)
        indexBuffer->writeData(0, indices.size() * sizeof(uint16_t), indices.data(), true);

    mRenderOp.vertexData->vertexStart = 0;
    mRenderOp.vertexData->vertexCount = vertexCount;
    mRenderOp.vertexData->vertexBufferBinding->setBinding(0, vertexBuffer);
    mRenderOp.vertexData->vertexBufferBinding->setBinding(1, numberBuffer);
    mRenderOp.indexData = new Ogre::IndexData();
    mRenderOp.indexData->indexStart = 0;
    mRenderOp.indexData->indexCount = indexCount;
    mRenderOp.indexData->indexBuffer = indexBuffer;
}

void InstancedGeometry::InstancedRenderable::getWorldTransforms(Ogre::Matrix4* xform) const
{
    const std::vector<std::shared_ptr<InstancedObject>>& instances = m_Geometry->m_Instances;
    std::vector<Ogre::Matrix4>& matrices = m_Geometry->m_WorldMatrices;
    // Copies added since the last draw get their matrix now, dirty or not.
    const size_t known = std::min(matrices.size(), instances.size());
    matrices.resize(instances.size());
    for (size_t i = 0; i < instances.size(); ++i)
    {
        InstancedObject& instance = *instances[i];
        if (instance.dirty || i >= known)
        {
            matrices[i].makeTransform(instance.position, instance.scale, instance.orientation);
            instance.dirty = false;
        }
        xform[i] = matrices[i];
    }
}

unsigned short InstancedGeometry::InstancedRenderable::getNumWorldTransforms() const
{
    return static_cast<unsigned short>(m_Geometry->m_Instances.size());
}

InstancedGeometry::InstancedGeometry(Ogre::SceneManager* sceneManager)
    : m_SceneManager(sceneManager)
{
}

InstancedGeometry::~InstancedGeometry()
{
    DestroyRenderable();
}

std::shared_ptr<InstancedGeometry::InstancedObject> InstancedGeometry::addEntity(Ogre::Entity* entity)
{
    if (entity->getNumSubEntities() != 1)
        ENGINE_EXCEPT(ENGINE_ERR_RT_ASSERTION_FAILED, "entity->getNumSubEntities() == 1 failed. ", kAddEntitySource);
    const std::shared_ptr<InstancedObject> instance = std::make_shared<InstancedObject>(entity);
    if (!m_Instances.empty() && instance->material != m_Instances.front()->material)
        ENGINE_EXCEPT(ENGINE_ERR_RT_ASSERTION_FAILED, "origMaterial == newMaterial failed. Batching is not supported.",
                      kAddEntitySource);
    if (!IsBatchable(instance->mesh))
        ENGINE_EXCEPT(ENGINE_ERR_INVALIDPARAMS,
                      FormatString("Mesh %s cannot be batched: its geometry must fill vertex source 0 of its first "
                                   "sub-mesh, with 16-bit indices.",
                                   instance->mesh->getName().c_str()),
                      kAddEntitySource);
    if (!m_Instances.empty() && *VertexDataOf(m_Instances.front()->mesh)->vertexDeclaration !=
                                    *VertexDataOf(instance->mesh)->vertexDeclaration)
        ENGINE_EXCEPT(ENGINE_ERR_RT_ASSERTION_FAILED, "*origDecl == *newDecl failed. Batching is not supported.",
                      kAddEntitySource);

    size_t vertexCount = VertexDataOf(instance->mesh)->vertexCount;
    for (const std::shared_ptr<InstancedObject>& existing : m_Instances)
        vertexCount += VertexDataOf(existing->mesh)->vertexCount;
    if (m_Instances.size() >= kMaxInstances || vertexCount > kMaxVertices)
        ENGINE_EXCEPT(ENGINE_ERR_INVALIDPARAMS,
                      FormatString("A batch holds at most %zu instances and %zu vertices.", kMaxInstances,
                                   kMaxVertices),
                      kAddEntitySource);
    m_Instances.push_back(instance);
    return instance;
}

void InstancedGeometry::build()
{
    if (m_Instances.empty())
        return;
    DestroyRenderable();
    std::unique_ptr<InstancedRenderable> renderable(new InstancedRenderable(this));
    renderable->BuildGeometry();
    renderable->setMaterial(m_Instances.front()->material);
    m_SceneManager->getRootSceneNode()->attachObject(renderable.get());
    m_SceneManager->injectMovableObject(renderable.get());
    m_Renderable = renderable.release();
}

void InstancedGeometry::DestroyRenderable()
{
    if (!m_Renderable)
        return;
    m_Renderable->detachFromParent();
    m_SceneManager->extractMovableObject(m_Renderable);
    delete m_Renderable;
    m_Renderable = nullptr;
}
