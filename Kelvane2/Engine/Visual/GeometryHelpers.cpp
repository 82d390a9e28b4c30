#include "GeometryHelpers.h"

#include <OgreEntity.h>
#include <OgreHardwareBuffer.h>
#include <OgreMesh.h>
#include <OgreQuaternion.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>

#include <cmath>
#include <memory>

namespace
{
// Whole triangles of an index range.
size_t TriangleIndexCount(const Ogre::IndexData* indexData)
{
    return indexData->indexCount / 3 * 3;
}

void CopyPositions(const Ogre::VertexData* vertexData, const Ogre::Matrix4& transform, Ogre::Vector3* out)
{
    const Ogre::VertexElement* element =
        vertexData->vertexDeclaration->findElementBySemantic(Ogre::VES_POSITION);
    if (!element)
        return;
    const Ogre::HardwareVertexBufferSharedPtr buffer =
        vertexData->vertexBufferBinding->getBuffer(element->getSource());
    const unsigned char* vertex = static_cast<const unsigned char*>(buffer->lock(Ogre::HardwareBuffer::HBL_READ_ONLY));
    for (size_t i = 0; i < vertexData->vertexCount; ++i, vertex += buffer->getVertexSize())
    {
        float* position;
        element->baseVertexPointerToElement(const_cast<unsigned char*>(vertex), &position);
        out[i] = transform * Ogre::Vector3(position[0], position[1], position[2]);
    }
    buffer->unlock();
}

template <typename Index>
void CopyIndices(const Ogre::IndexData* indexData, const void* data, size_t base, uint32_t* out)
{
    const Index* source = static_cast<const Index*>(data) + indexData->indexStart;
    const size_t count = TriangleIndexCount(indexData);
    for (size_t i = 0; i < count; ++i)
        out[i] = static_cast<uint32_t>(source[i] + base);
}

// The angle about axis from one vector to another, both across the axis.
float AngleAbout(const Ogre::Vector3& axis, const Ogre::Vector3& from, const Ogre::Vector3& to)
{
    return std::atan2(from.crossProduct(to).dotProduct(axis), from.dotProduct(to));
}

// The opposite of direction's part across axis, normalised.
Ogre::Vector3 ReversedPartAcross(const Ogre::Vector3& direction, const Ogre::Vector3& axis)
{
    Ogre::Vector3 part = direction.crossProduct(axis).crossProduct(axis);
    part.normalise();
    return part;
}
}

Ogre::Vector3& SphericalToCartesian(Ogre::Vector3& out, float& latitude, float& longitude, float radius)
{
    const Ogre::Quaternion aroundPole(Ogre::Radian(Ogre::Degree(longitude)), Ogre::Vector3::UNIT_Z);
    const Ogre::Quaternion upFromEquator(Ogre::Radian(Ogre::Degree(latitude)), Ogre::Vector3::NEGATIVE_UNIT_X);
    out = aroundPole * upFromEquator * Ogre::Vector3(0.0f, -radius, 0.0f);
    return out;
}

const Ogre::Vector3& YawPitchToDirection(float yaw, float pitch)
{
    // Per thread: the render and load threads both ask for headings.
    thread_local Ogre::Vector3 direction;
    const Ogre::Quaternion rotation = Ogre::Quaternion(Ogre::Radian(yaw), Ogre::Vector3::UNIT_Z) *
                                      Ogre::Quaternion(Ogre::Radian(pitch), Ogre::Vector3::UNIT_Y);
    direction = rotation * Ogre::Vector3::UNIT_X;
    return direction;
}

Ogre::Vector3 MakeYawPitchOrientation(float yaw, float pitch)
{
    const float horizontal = std::cos(pitch);
    return Ogre::Vector3(horizontal * std::cos(yaw), horizontal * std::sin(yaw), -std::sin(pitch));
}

void DirectionToYawPitch(const Ogre::Vector3& direction, Ogre::Vector3& axis, Ogre::Vector3& reference, float& yaw,
                         float& pitch)
{
    const Ogre::Vector3 across = ReversedPartAcross(direction, axis);
    const double squaredLength = double(across.x) * across.x + double(across.y) * across.y +
                                 double(across.z) * across.z;
    if (squaredLength < 1e-12)
    {
        yaw = 0.0f;
        pitch = direction.dotProduct(axis) > 0.0f ? Ogre::Math::HALF_PI : -Ogre::Math::HALF_PI;
        return;
    }
    yaw = AngleAbout(axis, reference, across);
    axis = axis.crossProduct(across);
    reference = across;
    pitch = AngleAbout(axis, reference, ReversedPartAcross(direction, axis));
}

float SignedAngleBetween(const Ogre::Vector3& a, const Ogre::Vector3& b, bool useSign)
{
    const Ogre::Vector3 normal = a.crossProduct(b);
    float magnitude = normal.length();
    if (useSign && normal.dotProduct(Ogre::Vector3::UNIT_Z) < 0.0f)
        magnitude = -magnitude;
    return std::atan2(magnitude, a.dotProduct(b));
}

size_t GetMeshInformation(const Ogre::MeshPtr& mesh, size_t& vertexCount, Ogre::Vector3*& vertices,
                          size_t& indexCount, uint32_t*& indices, const Ogre::Matrix4& transform)
{
    const unsigned short subMeshCount = mesh->getNumSubMeshes();

    vertexCount = 0;
    indexCount = 0;
    bool sharedCounted = false;
    for (unsigned short i = 0; i < subMeshCount; ++i)
    {
        const Ogre::SubMesh* subMesh = mesh->getSubMesh(i);
        if (subMesh->useSharedVertices)
        {
            if (!sharedCounted && mesh->sharedVertexData)
                vertexCount += mesh->sharedVertexData->vertexCount;
            sharedCounted = true;
        }
        else if (subMesh->vertexData)
        {
            vertexCount += subMesh->vertexData->vertexCount;
        }
        if (subMesh->indexData->indexBuffer)
            indexCount += TriangleIndexCount(subMesh->indexData);
    }

    vertices = new Ogre::Vector3[vertexCount];
    indices = new uint32_t[indexCount];

    size_t currentOffset = 0;
    size_t sharedOffset = 0;
    size_t indexOffset = 0;
    bool sharedCopied = false;
    for (unsigned short i = 0; i < subMeshCount; ++i)
    {
        const Ogre::SubMesh* subMesh = mesh->getSubMesh(i);
        const Ogre::VertexData* vertexData =
            subMesh->useSharedVertices ? mesh->sharedVertexData : subMesh->vertexData;
        size_t nextOffset = currentOffset;
        if (vertexData && (!subMesh->useSharedVertices || !sharedCopied))
        {
            if (subMesh->useSharedVertices)
            {
                sharedCopied = true;
                sharedOffset = currentOffset;
            }
            CopyPositions(vertexData, transform, vertices + currentOffset);
            nextOffset += vertexData->vertexCount;
        }

        const Ogre::IndexData* indexData = subMesh->indexData;
        const Ogre::HardwareIndexBufferSharedPtr& indexBuffer = indexData->indexBuffer;
        if (indexBuffer)
        {
            const size_t base = subMesh->useSharedVertices ? sharedOffset : currentOffset;
            const void* data = indexBuffer->lock(Ogre::HardwareBuffer::HBL_READ_ONLY);
            if (indexBuffer->getType() == Ogre::HardwareIndexBuffer::IT_32BIT)
                CopyIndices<uint32_t>(indexData, data, base, indices + indexOffset);
            else
                CopyIndices<uint16_t>(indexData, data, base, indices + indexOffset);
            indexBuffer->unlock();
            indexOffset += TriangleIndexCount(indexData);
        }
        currentOffset = nextOffset;
    }
    return subMeshCount;
}

void ReassignMaterialToEntities(const std::string& materialName)
{
    Ogre::Root* root = Ogre::Root::getSingletonPtr();
    if (!root || root->getSceneManagers().empty())
        return;
    Ogre::SceneManager* sceneManager = root->getSceneManagers().begin()->second;
    for (const auto& object : sceneManager->getMovableObjects(Ogre::EntityFactory::FACTORY_TYPE_NAME))
    {
        Ogre::Entity* entity = static_cast<Ogre::Entity*>(object.second);
        for (unsigned int i = 0; i < entity->getNumSubEntities(); ++i)
        {
            Ogre::SubEntity* subEntity = entity->getSubEntity(i);
            if (subEntity->getMaterialName() == materialName)
                subEntity->setMaterialName(materialName);
        }
    }
}

void GetMeshVerticesAndIndices(const Ogre::MeshPtr& mesh, std::vector<Ogre::Vector3>& vertices,
                               std::vector<uint32_t>& indices, const Ogre::Matrix4& transform)
{
    size_t vertexCount = 0;
    size_t indexCount = 0;
    Ogre::Vector3* vertexArray = nullptr;
    uint32_t* indexArray = nullptr;
    GetMeshInformation(mesh, vertexCount, vertexArray, indexCount, indexArray, transform);
    const std::unique_ptr<Ogre::Vector3[]> ownedVertices(vertexArray);
    const std::unique_ptr<uint32_t[]> ownedIndices(indexArray);
    vertices.assign(vertexArray, vertexArray + vertexCount);
    indices.assign(indexArray, indexArray + indexCount);
}
