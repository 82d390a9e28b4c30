#include "Orbelline/Entities/OrbellineEntitiesManager.h"

#include <EngineLog.h>
#include <MaterialCloning.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>

#include <algorithm>
#include <cstring>
#include <set>

namespace Orbelline3D
{
namespace
{
// A merged entity's objects and vertices.
constexpr size_t kMembersPerMerge = 20;
constexpr uint64_t kMaxMergedVertices = 65535;

Ogre::SubMesh* FirstSubMesh(Ogre::Entity* entity)
{
    return entity->getNumSubEntities() > 0 ? entity->getSubEntity(0)->getSubMesh() : nullptr;
}

uint64_t VertexCountOf(Ogre::Entity* entity)
{
    const Ogre::SubMesh* subMesh = FirstSubMesh(entity);
    return subMesh && subMesh->vertexData ? subMesh->vertexData->vertexCount : 0;
}

Ogre::Vector3 NodePosition(Ogre::Entity* entity)
{
    const Ogre::SceneNode* node = entity->getParentSceneNode();
    return node ? node->_getDerivedPosition() : Ogre::Vector3::ZERO;
}

std::vector<uint8_t> ReadBuffer(Ogre::HardwareBuffer& buffer, size_t offset, size_t length)
{
    std::vector<uint8_t> bytes(length);
    if (length > 0)
        buffer.readData(offset, length, bytes.data());
    return bytes;
}
}

struct OrbellineEntitiesManager::MergedEntity
{
    Ogre::Entity* entity = nullptr;
    std::vector<EntityInstance> instances;
    // Every vertex's world position, in buffer order.
    std::vector<Ogre::Vector3> positions;
};

OrbellineEntitiesManager::OrbellineEntitiesManager(Ogre::SceneManager* sceneManager, TuningControl* tuning,
                                                   const std::string& prefix, uint64_t levelCount)
    : CTuningControlListener(tuning)
    , m_SceneManager(sceneManager)
    , m_Levels(levelCount)
    , m_LevelCount(levelCount)
    , m_LevelDistances(levelCount, 0.0f)
{
    RegisterTuning(prefix);
}

OrbellineEntitiesManager::~OrbellineEntitiesManager()
{
    ClearParameterLinks();
    DestroyMergedEntities();
    if (m_VertexDeclaration)
        Ogre::HardwareBufferManager::getSingleton().destroyVertexDeclaration(m_VertexDeclaration);
}

void OrbellineEntitiesManager::RegisterTuning(const std::string& prefix)
{
    for (uint64_t level = 1; level < m_LevelCount; ++level)
    {
        const std::string name = FormatString("%s.LOD.%i.", prefix.c_str(), static_cast<int>(level)) + "Distance";
        m_LevelDistances[level] = GetParameter(name, static_cast<float>(level + 1) * 15000.0f);
        AddParameterLink(name, [this, level](float distance) { m_LevelDistances[level] = distance; });
    }
    m_LevelOverride = GetParameter(prefix + ".LOD.Override", -1.0f);
    AddParameterLink(prefix + ".LOD.Override", [this](float level) { m_LevelOverride = level; });
    m_DrawNearestFirst = GetParameter(prefix + ".DrawNearestFirst", 1.0f) > 0.1f;
    AddParameterLink(prefix + ".DrawNearestFirst", [this](float value) { m_DrawNearestFirst = value > 0.1f; });
}

bool OrbellineEntitiesManager::CanMerge(Ogre::Entity* entity) const
{
    const char* fault = nullptr;
    const Ogre::SubMesh* subMesh = FirstSubMesh(entity);
    const Ogre::VertexDeclaration* declaration = m_VertexDeclaration;
    if (!subMesh)
        fault = "has no sub-entity";
    else if (subMesh->useSharedVertices || !subMesh->vertexData)
        fault = "has no vertex data of its own";
    else if (!subMesh->indexData->indexBuffer ||
             subMesh->indexData->indexBuffer->getType() != Ogre::HardwareIndexBuffer::IT_16BIT)
        fault = "does not hold 16-bit indices";
    else
    {
        if (!declaration)
            declaration = subMesh->vertexData->vertexDeclaration;
        const Ogre::VertexElement* position = declaration->findElementBySemantic(Ogre::VES_POSITION);
        const Ogre::VertexElement* normal = declaration->findElementBySemantic(Ogre::VES_NORMAL);
        if (!position || position->getType() != Ogre::VET_FLOAT3 ||
            (normal && (normal->getType() != Ogre::VET_FLOAT3 || normal->getSource() != position->getSource())))
            fault = "needs a float position, and a float normal beside it";
        else if (!(subMesh->vertexData->vertexDeclaration->getElements() == declaration->getElements()))
            fault = "has another vertex layout than the first entity";
        else
        {
            const Ogre::VertexBufferBinding* binding = subMesh->vertexData->vertexBufferBinding;
            for (unsigned short source = 0; source <= declaration->getMaxSource() && !fault; ++source)
                if (declaration->getVertexSize(source) > 0 &&
                    (!binding->isBufferBound(source) ||
                     binding->getBuffer(source)->getVertexSize() != declaration->getVertexSize(source)))
                    fault = "has vertex buffers of other sizes than its layout";
        }
    }
    if (!fault)
        return true;
    LogEngineMessage(FormatString("%s: Entity \"%s\" %s; it is not merged.", __PRETTY_FUNCTION__,
                                  entity->getName().c_str(), fault));
    return false;
}

void OrbellineEntitiesManager::AddEntity(Ogre::Entity* entity)
{
    if (!CanMerge(entity))
        return;
    if (!m_VertexDeclaration)
        m_VertexDeclaration = FirstSubMesh(entity)->vertexData->vertexDeclaration->clone();
    m_Registered[entity->getSubEntity(0)->getMaterialName()].push_back(entity);
    ++m_RegisteredCount;
}

void OrbellineEntitiesManager::CreateGeometry(const std::string& namePrefix)
{
    m_NamePrefix = namePrefix;
    for (const auto& [material, registered] : m_Registered)
    {
        std::vector<Ogre::Entity*> left = registered;
        while (!left.empty())
        {
            std::vector<Ogre::Entity*> members{left.back()};
            left.pop_back();
            const Ogre::Vector3 seed = NodePosition(members[0]);
            std::sort(left.begin(), left.end(), [&seed](Ogre::Entity* a, Ogre::Entity* b) {
                return seed.squaredDistance(NodePosition(a)) < seed.squaredDistance(NodePosition(b));
            });
            uint64_t vertices = VertexCountOf(members[0]);
            if (vertices <= kMaxMergedVertices)
            {
                size_t taken = 0;
                while (taken < left.size() && members.size() + taken < kMembersPerMerge &&
                       vertices + VertexCountOf(left[taken]) <= kMaxMergedVertices)
                    vertices += VertexCountOf(left[taken++]);
                members.insert(members.end(), left.begin(), left.begin() + taken);
                left.erase(left.begin(), left.begin() + taken);
            }
            else
            {
                LogEngineMessage(FormatString("%s: Entity \"%s\" has too many vertices (%lu).", __PRETTY_FUNCTION__,
                                              members[0]->getName().c_str(), static_cast<unsigned long>(vertices)));
            }

            MergedEntity merged = BuildMergedEntity(members, material);
            const uint64_t group = m_Levels[0].size();
            for (EntityInstance& instance : merged.instances)
                instance.group = group;
            m_Levels[0].push_back(merged.entity);
            m_Instances.push_back(std::move(merged.instances));
            m_Positions.push_back(std::move(merged.positions));
            if (m_LevelsActive)
                PrepareLODs(members);
            for (Ogre::Entity* member : members)
                DestroyEntity(member);
        }
    }
    m_Registered.clear();
    GatherGroupBoxes();
    if (m_LevelsActive)
        OnLevelsPrepared();
    for (const std::vector<Ogre::Entity*>& level : m_Levels)
        for (Ogre::Entity* entity : level)
            if (entity && entity->getParentSceneNode())
                entity->getParentSceneNode()->_updateBounds();
}

OrbellineEntitiesManager::MergedEntity OrbellineEntitiesManager::BuildMergedEntity(
    const std::vector<Ogre::Entity*>& members, const std::string& material)
{
    size_t vertexCount = 0;
    size_t indexCount = 0;
    const Ogre::SubMesh* first = nullptr;
    for (Ogre::Entity* member : members)
        if (const Ogre::SubMesh* subMesh = FirstSubMesh(member))
        {
            vertexCount += subMesh->vertexData->vertexCount;
            indexCount += subMesh->indexData->indexCount;
            first = first ? first : subMesh;
        }

    MergedEntity merged;
    const std::string name = MakeUniqueName(m_NamePrefix);
    Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual(name, Ogre::RGN_DEFAULT);
    Ogre::SubMesh* subMesh = mesh->createSubMesh();
    subMesh->useSharedVertices = false;
    subMesh->operationType = first ? first->operationType : Ogre::RenderOperation::OT_TRIANGLE_LIST;
    const std::string clone = MakeUniqueName(material);
    subMesh->setMaterialName(CloneMaterialDefaultGroup(material, clone) ? clone : material);

    Ogre::HardwareBufferManager& buffers = Ogre::HardwareBufferManager::getSingleton();
    Ogre::VertexData* vertexData = subMesh->vertexData = OGRE_NEW Ogre::VertexData();
    vertexData->vertexStart = 0;
    vertexData->vertexCount = vertexCount;
    for (const Ogre::VertexElement& element : m_VertexDeclaration->getElements())
        vertexData->vertexDeclaration->addElement(element.getSource(), element.getOffset(), element.getType(),
                                                  element.getSemantic(), element.getIndex());
    std::vector<std::vector<uint8_t>> vertexBytes(m_VertexDeclaration->getMaxSource() + 1);
    std::vector<uint16_t> indices;
    indices.reserve(indexCount);

    const Ogre::VertexElement* position = m_VertexDeclaration->findElementBySemantic(Ogre::VES_POSITION);
    const Ogre::VertexElement* normal = m_VertexDeclaration->findElementBySemantic(Ogre::VES_NORMAL);
    Ogre::AxisAlignedBox bounds;
    uint16_t base = 0;
    for (Ogre::Entity* member : members)
    {
        EntityInstance& instance = merged.instances.emplace_back();
        instance.localBox = instance.worldBox = Ogre::AxisAlignedBox(Ogre::Vector3(-0.5f), Ogre::Vector3(0.5f));
        instance.indexLists.resize(m_LevelCount);
        instance.noReduction = member->getName().find("_noLOD") != std::string::npos;
        const Ogre::SubMesh* source = FirstSubMesh(member);
        if (!source)
            continue;

        // The count the sums above took, from the index start.
        const Ogre::IndexData* sourceIndices = source->indexData;
        std::vector<uint8_t> indexBytes =
            ReadBuffer(*sourceIndices->indexBuffer, sourceIndices->indexStart * 2, sourceIndices->indexCount * 2);
        std::vector<uint16_t>& list = instance.indexLists[0];
        list.resize(sourceIndices->indexCount);
        if (!list.empty())
            std::memcpy(list.data(), indexBytes.data(), indexBytes.size());
        for (uint16_t& index : list)
            index = static_cast<uint16_t>(index + base);
        indices.insert(indices.end(), list.begin(), list.end());

        const Ogre::Matrix4 transform(member->_getParentNodeFullTransform());
        instance.transform = transform;
        instance.localBox = member->getBoundingBox();
        instance.worldBox = member->getWorldBoundingBox(true);
        // Normals turn with the member but keep their length: its scale is
        // taken out of the frame before the frame becomes a rotation.
        Ogre::Matrix3 frame = transform.linear();
        frame.Orthonormalize();
        const Ogre::Quaternion rotation(frame);

        const Ogre::VertexData* sourceVertices = source->vertexData;
        const size_t count = sourceVertices->vertexCount;
        for (unsigned short buffer = 0; buffer < vertexBytes.size(); ++buffer)
        {
            const size_t size = m_VertexDeclaration->getVertexSize(buffer);
            if (size == 0)
                continue;
            std::vector<uint8_t> bytes = ReadBuffer(*sourceVertices->vertexBufferBinding->getBuffer(buffer),
                                                    sourceVertices->vertexStart * size, count * size);
            if (buffer == position->getSource())
                for (size_t i = 0; i < count; ++i)
                {
                    float* at = reinterpret_cast<float*>(bytes.data() + i * size + position->getOffset());
                    Ogre::Vector3 point;
                    std::memcpy(point.ptr(), at, 12);
                    point = transform * point;
                    std::memcpy(at, point.ptr(), 12);
                    bounds.merge(point);
                    merged.positions.push_back(point);
                    if (normal)
                    {
                        float* direction = reinterpret_cast<float*>(bytes.data() + i * size + normal->getOffset());
                        Ogre::Vector3 turned;
                        std::memcpy(turned.ptr(), direction, 12);
                        turned = rotation * turned;
                        std::memcpy(direction, turned.ptr(), 12);
                    }
                }
            vertexBytes[buffer].insert(vertexBytes[buffer].end(), bytes.begin(), bytes.end());
        }
        base = static_cast<uint16_t>(base + count);
    }

    for (unsigned short buffer = 0; buffer < vertexBytes.size(); ++buffer)
    {
        const size_t size = m_VertexDeclaration->getVertexSize(buffer);
        if (size == 0)
            continue;
        Ogre::HardwareVertexBufferSharedPtr vertices =
            buffers.createVertexBuffer(size, vertexCount, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY, false);
        if (!vertexBytes[buffer].empty())
            vertices->writeData(0, vertexBytes[buffer].size(), vertexBytes[buffer].data(), true);
        vertexData->vertexBufferBinding->setBinding(buffer, vertices);
    }
    Ogre::IndexData* indexData = subMesh->indexData;
    indexData->indexBuffer = buffers.createIndexBuffer(Ogre::HardwareIndexBuffer::IT_16BIT, indexCount,
                                                       Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY, false);
    indexData->indexStart = 0;
    indexData->indexCount = indices.size();
    if (!indices.empty())
        indexData->indexBuffer->writeData(0, indices.size() * 2, indices.data(), true);

    mesh->_setBounds(bounds, false);
    mesh->load();
    merged.entity = m_SceneManager->createEntity(name, name);
    merged.entity->setRenderQueueGroup(m_RenderQueueGroup);
    m_SceneManager->getRootSceneNode()->createChildSceneNode(name)->attachObject(merged.entity);
    return merged;
}

void OrbellineEntitiesManager::PrepareLODs(const std::vector<Ogre::Entity*>& members)
{
    const uint64_t group = m_Levels[0].size() - 1;
    const std::string material = members[0]->getNumSubEntities() > 0
                                     ? members[0]->getSubEntity(0)->getMaterialName()
                                     : std::string();
    for (uint64_t level = 1; level < m_LevelCount; ++level)
    {
        std::vector<Ogre::Entity*> chosen;
        std::vector<Ogre::Entity*> notKept;
        for (Ogre::Entity* member : members)
        {
            const std::string& name = member->getName();
            Ogre::Entity* variant = member;
            if (name.find("LOD") != std::string::npos)
            {
                const std::string variantName = name.substr(0, name.size() - 1) + std::to_string(level);
                if (!m_SceneManager->hasEntity(variantName))
                    LogEngineMessage(FormatString("%s: Can't find %s.", __PRETTY_FUNCTION__, variantName.c_str()));
                else if (m_SceneManager->getEntity(variantName)->getNumSubEntities() != 1)
                    LogEngineMessage(FormatString("%s: Entity %s has more than one subentity.", __PRETTY_FUNCTION__,
                                                  variantName.c_str()));
                else if (CanMerge(m_SceneManager->getEntity(variantName)))
                    variant = m_SceneManager->getEntity(variantName);
            }
            chosen.push_back(variant);
            if (variant != member)
                notKept.push_back(variant);
        }
        MergedEntity merged = BuildMergedEntity(chosen, material);
        m_Levels[level].resize(group);
        m_Levels[level].push_back(merged.entity);
        for (size_t k = 0; k < merged.instances.size(); ++k)
            m_Instances[group][k].indexLists[level] = std::move(merged.instances[k].indexLists[0]);
        for (Ogre::Entity* variant : notKept)
            DestroyEntity(variant);
    }
}

void OrbellineEntitiesManager::SetRenderQueueGroup(uint8_t group)
{
    m_RenderQueueGroup = group;
    for (const std::vector<Ogre::Entity*>& level : m_Levels)
        for (Ogre::Entity* entity : level)
            if (entity)
                entity->setRenderQueueGroup(group);
}

uint64_t OrbellineEntitiesManager::GetLevelIndex(const Ogre::Vector3& point, const Ogre::Vector3& cameraPosition,
                                                 float zoom) const
{
    if (!m_LevelsActive)
        return 0;
    if (m_LevelOverride > -1.1920929e-7f)
        return m_LevelOverride < static_cast<float>(m_LevelCount) ? static_cast<uint64_t>(m_LevelOverride) : 0;
    float distance = cameraPosition.distance(point);
    if (zoom > 0.0f)
        distance *= 1.0f - zoom;
    for (uint64_t level = 0; level < m_LevelCount; ++level)
        if (m_LevelDistances[level] >= distance)
            return level == 0 ? 0 : level - 1;
    return m_LevelCount - 1;
}

bool OrbellineEntitiesManager::IsInstanceVisible(const EntityInstance& instance, const Ogre::Vector3& cameraPosition)
{
    const Ogre::Vector3& p = cameraPosition;
    if (instance.worldBox.isFinite() && p.distance(instance.worldBox.getCenter()) < p.length())
        return true;
    if (instance.localBox.isInfinite())
        return true;
    const float outside = p.squaredLength() - kPlanetRadiusSquared;
    if (!instance.localBox.isFinite() || outside <= 0.0f)
        return false;
    for (const Ogre::Vector3& corner : instance.localBox.getAllCorners())
    {
        const Ogre::Vector3 e = instance.transform * corner - p;
        const float b = 2.0f * p.dotProduct(e);
        if (b * b - 4.0f * e.squaredLength() * outside < 0.0f)
            return true;
    }
    return false;
}

void OrbellineEntitiesManager::Update(Ogre::Camera* camera, float zoom)
{
    m_InFrustumCount = m_DrawnCount = m_TriangleCount = 0;
    const Ogre::Vector3 p = camera->getDerivedPosition();
    for (const std::vector<Ogre::Entity*>& level : m_Levels)
        for (Ogre::Entity* entity : level)
            if (entity)
                entity->setVisible(false);
    if (!m_Enabled)
        return;

    const auto order = [this](const auto& a, const auto& b) {
        return m_DrawNearestFirst ? a.first < b.first : a.first > b.first;
    };
    m_Shown.clear();
    for (uint64_t group = 0; group < m_Instances.size(); ++group)
    {
        m_Visible.clear();
        // Nothing inside a box the camera cannot see is seen.
        if (group < m_GroupBoxes.size() && !camera->isVisible(m_GroupBoxes[group]))
            continue;
        for (const EntityInstance& instance : m_Instances[group])
        {
            if (!camera->isVisible(instance.worldBox))
                continue;
            ++m_InFrustumCount;
            if (!IsInstanceVisible(instance, p))
                continue;
            ++m_DrawnCount;
            m_Visible.emplace_back(p.squaredDistance(instance.worldBox.getCenter()), &instance);
        }
        if (m_Visible.empty())
            continue;
        std::sort(m_Visible.begin(), m_Visible.end(), order);
        uint64_t level = GetLevelIndex(m_Levels[0][group]->getWorldBoundingBox(true).getCenter(), p, zoom);
        // Levels switched on after the merge have no entities: level 0 draws.
        if (group >= m_Levels[level].size() || !m_Levels[level][group])
            level = 0;
        Ogre::Entity* entity = m_Levels[level][group];
        entity->setVisible(true);
        m_Shown.emplace_back(p.squaredDistance(entity->getWorldBoundingBox(true).getCenter()), entity);
        AppendIndices(entity, level, p, zoom);
    }
    std::sort(m_Shown.begin(), m_Shown.end(), order);
    // Each keeps the group it was given: a merged entity of a blending
    // material may draw in a group after the others'.
    for (size_t k = 0; k < m_Shown.size(); ++k)
        m_Shown[k].second->setRenderQueueGroupAndPriority(m_Shown[k].second->getRenderQueueGroup(),
                                                          static_cast<Ogre::ushort>(k));
}

void OrbellineEntitiesManager::GatherGroupBoxes()
{
    m_GroupBoxes.assign(m_Instances.size(), Ogre::AxisAlignedBox());
    for (size_t group = 0; group < m_Instances.size(); ++group)
        for (const EntityInstance& instance : m_Instances[group])
            m_GroupBoxes[group].merge(instance.worldBox);
}

void OrbellineEntitiesManager::AppendIndices(Ogre::Entity* entity, uint64_t groupLevel,
                                             const Ogre::Vector3& cameraPosition, float zoom)
{
    Ogre::IndexData* indexData = entity->getMesh()->getSubMesh(0)->indexData;
    const size_t room = indexData->indexBuffer->getNumIndexes();
    auto* out = static_cast<uint16_t*>(indexData->indexBuffer->lock(Ogre::HardwareBuffer::HBL_DISCARD));
    size_t count = 0;
    for (const auto& [distance, instance] : m_Visible)
    {
        const uint64_t level =
            m_GroupLevel ? groupLevel : GetLevelIndex(instance->transform.getTrans(), cameraPosition, zoom);
        const std::vector<uint16_t>& list = instance->indexLists[level];
        if (list.empty())
            continue;
        // Whole lists only, should a subclass's lists outgrow the buffer.
        if (count + list.size() > room)
            break;
        std::memcpy(out + count, list.data(), list.size() * sizeof(uint16_t));
        count += list.size();
    }
    indexData->indexBuffer->unlock();
    indexData->indexStart = 0;
    indexData->indexCount = count;
    m_TriangleCount += count / 3;
}

Ogre::Material* OrbellineEntitiesManager::MaterialOf(Ogre::Entity* entity) const
{
    return entity && entity->getNumSubEntities() > 0 ? entity->getSubEntity(0)->getMaterial().get() : nullptr;
}

void OrbellineEntitiesManager::DestroyEntity(Ogre::Entity* entity)
{
    Ogre::SceneNode* node = entity->getParentSceneNode();
    const Ogre::ResourceHandle mesh = entity->getMesh()->getHandle();
    if (node)
        node->detachObject(entity);
    m_SceneManager->destroyEntity(entity);
    // The cache hangs its entities from the root, which stays.
    if (node && node != m_SceneManager->getRootSceneNode() && node->numAttachedObjects() == 0 &&
        node->numChildren() == 0)
        m_SceneManager->destroySceneNode(node);
    // Sources may share a mesh: the first to go takes it.
    if (Ogre::MeshManager::getSingleton().getByHandle(mesh))
        Ogre::MeshManager::getSingleton().remove(mesh);
}

void OrbellineEntitiesManager::ShareLevelZero()
{
    const std::set<Ogre::Entity*> shared(m_Levels[0].begin(), m_Levels[0].end());
    for (uint64_t level = 1; level < m_Levels.size(); ++level)
    {
        for (Ogre::Entity* entity : std::set<Ogre::Entity*>(m_Levels[level].begin(), m_Levels[level].end()))
            if (entity && !shared.count(entity))
                DestroyEntity(entity);
        m_Levels[level] = m_Levels[0];
    }
}

void OrbellineEntitiesManager::DestroyMergedEntities()
{
    // Levels may repeat level 0's entities; each goes once.
    std::set<Ogre::Entity*> destroyed;
    for (const std::vector<Ogre::Entity*>& level : m_Levels)
        for (Ogre::Entity* entity : level)
            if (entity && destroyed.insert(entity).second)
                DestroyEntity(entity);
    m_Levels.assign(m_LevelCount, {});
    m_Instances.clear();
    m_Positions.clear();
    m_GroupBoxes.clear();
}
}
