#include "Orbelline/TimeZones/TimeZoneLineBuffers.h"

#include <OgreHardwareBufferManager.h>
#include <OgreHardwareIndexBuffer.h>
#include <OgreHardwareVertexBuffer.h>

namespace Orbelline3D
{
namespace
{
// Room for the pairs of indices that join one polyline to the next.
constexpr size_t kTimeZoneLineBuffersJoinIndices = 10002;
}

Ogre::RenderOperation PrepareLineBuffers(size_t n)
{
    using namespace Ogre;
    RenderOperation operation;
    operation.vertexData = new VertexData();
    operation.vertexData->vertexStart = 0;
    operation.vertexData->vertexCount = 0;
    operation.useIndexes = false;
    if (n == 0)
        return operation;

    HardwareBufferManager& buffers = HardwareBufferManager::getSingleton();
    operation.operationType = RenderOperation::OT_TRIANGLE_STRIP;
    operation.useIndexes = true;
    operation.indexData = new IndexData();
    operation.indexData->indexStart = 0;
    operation.indexData->indexCount = 4 * n + kTimeZoneLineBuffersJoinIndices;
    operation.indexData->indexBuffer = buffers.createIndexBuffer(HardwareIndexBuffer::IT_16BIT,
                                                                 operation.indexData->indexCount,
                                                                 HardwareBuffer::HBU_STATIC_WRITE_ONLY);
    VertexDeclaration* declaration = operation.vertexData->vertexDeclaration;
    size_t offset = 0;
    offset += declaration->addElement(0, offset, VET_FLOAT3, VES_POSITION).getSize();
    offset += declaration->addElement(0, offset, VET_FLOAT3, VES_NORMAL).getSize();
    offset += declaration->addElement(0, offset, VET_FLOAT3, VES_BINORMAL).getSize();
    offset += declaration->addElement(0, offset, VET_FLOAT2, VES_TEXTURE_COORDINATES, 0).getSize();
    declaration->addElement(0, offset, VET_UBYTE4_NORM, VES_DIFFUSE);
    declaration->addElement(1, 0, VET_FLOAT2, VES_TEXTURE_COORDINATES, 1);
    for (unsigned short source = 0; source < 2; ++source)
        operation.vertexData->vertexBufferBinding->setBinding(
            source, buffers.createVertexBuffer(declaration->getVertexSize(source), 4 * n,
                                               HardwareBuffer::HBU_STATIC_WRITE_ONLY));
    operation.vertexData->vertexCount = 4 * n;
    return operation;
}
}
