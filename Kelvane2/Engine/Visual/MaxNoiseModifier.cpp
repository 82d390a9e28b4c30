#include "MaxNoiseModifier.h"

#include "PerlinNoise.h"

#include <CGlobalTimer.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMesh.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubMesh.h>
#include <OgreViewport.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace
{
constexpr float kStandingStill = 1.1920929e-7f;

float LatticeNoise(float x, float y, float z)
{
    return static_cast<float>(PerlinNoise(x, y, z));
}

// The buffer of a sub-mesh's positions, made dynamic (and rebound) when it was not.
Ogre::HardwareVertexBufferSharedPtr DynamicPositionBuffer(Ogre::SubMesh* subMesh)
{
    Ogre::VertexBufferBinding* binding = subMesh->vertexData->vertexBufferBinding;
    Ogre::HardwareVertexBufferSharedPtr buffer = binding->getBuffer(0);
    if (buffer->getUsage() & Ogre::HardwareBuffer::HBU_DYNAMIC)
        return buffer;
    Ogre::HardwareVertexBufferSharedPtr dynamic = Ogre::HardwareBufferManager::getSingleton().createVertexBuffer(
        buffer->getVertexSize(), buffer->getNumVertices(), Ogre::HardwareBuffer::HBU_DYNAMIC, false);
    dynamic->copyData(*buffer);
    binding->setBinding(0, dynamic);
    return dynamic;
}
}

void MaxNoiseModifier::Modify(Ogre::Node* node)
{
    auto* sceneNode = dynamic_cast<Ogre::SceneNode*>(node);
    if (!sceneNode)
        return;
    auto* entity = dynamic_cast<Ogre::Entity*>(sceneNode->getAttachedObject(node->getName()));
    if (!entity)
        return;
    if (!m_Built)
        BuildCache(entity);

    m_Clock.Advance();
    if (std::fabs(m_Clock.elapsed - m_LastAppliedTime) < kStandingStill)
        return;
    const CGlobalTimer* timer = CGlobalTimer::getSingletonPtr();
    m_NoisePhase += (timer ? timer->delta : 0.0f) * m_Clock.speed * m_Frequency;
    m_LastAppliedTime = m_Clock.elapsed;

    float fade = 1.0f;
    if (m_DistanceFade && !FadeFactor(sceneNode, fade))
        return;
    m_DriftOffset += m_DriftDirection * m_DriftSpeed;
    Displace(entity, fade);
}

bool MaxNoiseModifier::FadeFactor(Ogre::SceneNode* node, float& factor) const
{
    const Ogre::Viewport* viewport = node->getCreator()->getCurrentViewport();
    const Ogre::Camera* camera = viewport ? viewport->getCamera() : nullptr;
    if (!camera)
        return false;
    const float distance = node->_getDerivedPosition().distance(camera->getDerivedPosition());
    if (distance <= m_FadeNear)
    {
        factor = 1.0f;
        return true;
    }
    if (distance >= m_FadeFar)
        return false;
    factor = (m_FadeFar - distance) / (m_FadeFar - m_FadeNear);
    return true;
}

void MaxNoiseModifier::Displace(Ogre::Entity* entity, float fade)
{
    const Ogre::MeshPtr& mesh = entity->getMesh();
    const float phase = m_NoisePhase + m_PhaseOffset;
    const Ogre::Vector3 strength = m_Strength * fade;
    for (unsigned short i = 0; i < mesh->getNumSubMeshes() && i < m_Cache.size(); ++i)
    {
        const Ogre::HardwareVertexBufferSharedPtr& buffer =
            mesh->getSubMesh(i)->vertexData->vertexBufferBinding->getBuffer(0);
        const size_t stride = buffer->getVertexSize();
        Ogre::HardwareBufferLockGuard lock(buffer, Ogre::HardwareBuffer::HBL_NORMAL);
        auto* vertex = static_cast<unsigned char*>(lock.pData);
        for (const VertexRecord& record : m_Cache[i])
        {
            const Ogre::Vector3 sample = record.rest * m_Scale + m_DriftOffset;
            const float weight = m_WeightByLength ? record.weight : 1.0f;
            const float position[3] = {
                record.rest.x + LatticeNoise(sample.y, sample.z, phase) * strength.x * weight,
                record.rest.y + LatticeNoise(sample.x, sample.z, phase) * strength.y * weight,
                record.rest.z + LatticeNoise(sample.x, sample.y, phase) * strength.z * weight,
            };
            std::memcpy(vertex, position, sizeof(position));
            vertex += stride;
        }
    }
}

void MaxNoiseModifier::BuildCache(Ogre::Entity* entity)
{
    m_Built = true;
    m_Cache.clear();
    const Ogre::MeshPtr& mesh = entity->getMesh();
    for (unsigned short i = 0; i < mesh->getNumSubMeshes(); ++i)
    {
        m_Cache.emplace_back();
        if (m_RestPositions.size() <= i)
        {
            const Ogre::HardwareVertexBufferSharedPtr buffer = DynamicPositionBuffer(mesh->getSubMesh(i));
            std::vector<Ogre::Vector3> positions(buffer->getNumVertices());
            Ogre::HardwareBufferLockGuard lock(buffer, Ogre::HardwareBuffer::HBL_READ_ONLY);
            const auto* vertex = static_cast<const unsigned char*>(lock.pData);
            for (Ogre::Vector3& position : positions)
            {
                std::memcpy(position.ptr(), vertex, sizeof(float) * 3);
                vertex += buffer->getVertexSize();
            }
            m_RestPositions.push_back(std::move(positions));
        }

        std::vector<VertexRecord>& records = m_Cache.back();
        float longest = -FLT_MAX;
        for (const Ogre::Vector3& rest : m_RestPositions[i])
        {
            const float length = m_WeightByLength ? rest.length() : 0.0f;
            longest = std::max(longest, length);
            records.push_back({rest, length, 0.0f});
        }
        // A mesh whose vertices all sit at its origin has nothing to weigh: it stays still.
        if (m_WeightByLength)
        {
            for (VertexRecord& record : records)
            {
                const float share = longest > 0.0f ? record.length / longest : 0.0f;
                record.weight = share * share;
            }
        }
    }
}
