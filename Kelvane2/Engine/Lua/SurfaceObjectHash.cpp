#include "SurfaceObjectHash.h"

#include <OgreEntity.h>
#include <OgreHardwareBuffer.h>
#include <OgreMesh.h>
#include <OgreSubMesh.h>

#include <cstring>

namespace
{
uint32_t Bits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

void FoldPositions(const Ogre::VertexData* vertexData, SurfaceObjectHash& hash)
{
    const Ogre::VertexElement* element = vertexData->vertexDeclaration->findElementBySemantic(Ogre::VES_POSITION);
    if (!element)
        return;
    const Ogre::HardwareVertexBufferSharedPtr buffer = vertexData->vertexBufferBinding->getBuffer(element->getSource());
    Ogre::HardwareBufferLockGuard lock(buffer, Ogre::HardwareBuffer::HBL_READ_ONLY);
    const unsigned char* vertex = static_cast<const unsigned char*>(lock.pData) +
                                  vertexData->vertexStart * buffer->getVertexSize();
    for (size_t i = 0; i < vertexData->vertexCount; ++i, vertex += buffer->getVertexSize())
    {
        float position[3];
        std::memcpy(position, vertex + element->getOffset(), sizeof position);
        hash.X ^= Bits(position[0]);
        hash.Y ^= Bits(position[1]);
        hash.Z ^= Bits(position[2]);
    }
}
}

SurfaceObjectHash SurfaceObjectHash::Of(const Ogre::Entity* entity)
{
    SurfaceObjectHash hash;
    const size_t subEntities = entity->getNumSubEntities();
    if (subEntities >= 2)
        return SurfaceObjectHash{0, 0, 0};
    const Ogre::MeshPtr& mesh = entity->getMesh();
    if (subEntities == 1 && mesh->getNumSubMeshes() > 0)
    {
        const Ogre::SubMesh* first = mesh->getSubMesh(0);
        const Ogre::VertexData* vertexData = first->useSharedVertices ? mesh->sharedVertexData : first->vertexData;
        if (vertexData)
            FoldPositions(vertexData, hash);
    }
    return hash;
}
