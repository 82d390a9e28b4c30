#include "Villages/Base/BridgeVolumes.h"

#include <OgreEntity.h>
#include <OgreHardwareBuffer.h>
#include <OgreHardwareVertexBuffer.h>
#include <OgreMatrix4.h>
#include <OgreMesh.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr size_t kFaceFloats = 6;
constexpr size_t kTestedPlanes = 4;
constexpr float kFar = 1000000.0f;
// A face whose normal leans less than this from the horizontal counts as vertical.
constexpr float kVerticalLimit = 0.1f;

Ogre::VertexData* VertexDataOf(Ogre::SubEntity* subEntity)
{
    Ogre::SubMesh* subMesh = subEntity->getSubMesh();
    return subMesh->useSharedVertices ? subMesh->parent->sharedVertexData : subMesh->vertexData;
}

// The first six floats of the face's vertex buffer 0; false when it has fewer.
bool ReadFace(Ogre::SubEntity* subEntity, float (&values)[kFaceFloats])
{
    const Ogre::VertexData* data = VertexDataOf(subEntity);
    if (!data || !data->vertexBufferBinding->isBufferBound(0))
        return false;
    const Ogre::HardwareVertexBufferSharedPtr buffer = data->vertexBufferBinding->getBuffer(0);
    if (!buffer || buffer->getSizeInBytes() < sizeof(values))
        return false;
    buffer->readData(0, sizeof(values), values);
    return true;
}
}

void BridgeVolumes::Add(Ogre::Entity* entity)
{
    const Ogre::SceneNode* node = entity->getParentSceneNode();
    const Ogre::Affine3 transform = node ? node->_getFullTransform() : Ogre::Affine3::IDENTITY;
    std::vector<Ogre::Plane> planes;
    for (Ogre::SubEntity* subEntity : entity->getSubEntities())
    {
        float face[kFaceFloats];
        if (!ReadFace(subEntity, face))
            continue;
        const Ogre::Vector3 point = transform * Ogre::Vector3(face[0], face[1], face[2]);
        // The direction goes through the whole transform, as the volumes' files expect.
        const Ogre::Vector3 direction = transform * Ogre::Vector3(face[3], face[4], face[5]);
        const Ogre::Vector3 normal = -direction.normalisedCopy();
        if (std::fabs(normal.z) < kVerticalLimit)
            planes.emplace_back(normal, point);
    }
    if (!planes.empty())
        m_Volumes.push_back(std::move(planes));
    entity->setVisible(false);
}

float BridgeVolumes::Fade(const Ogre::Vector3& point, float fadeDistance) const
{
    float distance = kFar;
    for (const std::vector<Ogre::Plane>& planes : m_Volumes)
    {
        float outside[2];
        size_t count = 0;
        for (size_t i = 0; i < std::min(planes.size(), kTestedPlanes) && count < 2; ++i)
        {
            const float value = planes[i].getDistance(point);
            if (value < 0.0f)
                outside[count++] = value;
        }
        if (count == 0)
            return 0.0f;
        const float away = count == 1 ? std::fabs(outside[0])
                                      : std::sqrt(outside[0] * outside[0] + outside[1] * outside[1]);
        distance = std::min({distance, away, kFar});
    }
    return distance < fadeDistance ? distance / fadeDistance : 1.0f;
}
