#pragma once

#include "Orbelline/Lines/LineRenderable.h"
#include "Orbelline/Lines/LineVertex.h"

#include <OgreHardwareBufferManager.h>
#include <OgreHardwareIndexBuffer.h>
#include <OgreHardwareVertexBuffer.h>
#include <OgreVector.h>

#include <cstdint>
#include <cstring>
#include <vector>

// Buffers for a line renderable as its owners make them: four LineVertex and
// four texture coordinates a point, four 16-bit indices a point plus the
// join pairs, a triangle strip; or a plain line list without indices.
struct LineBufferSpec
{
    size_t points = 16;
    size_t joinIndices = 0;
    bool indexed = true;
};

inline void AttachLineBuffers(Orbelline3D::CLineRenderable& line, Ogre::HardwareBufferManagerBase& buffers,
                              const LineBufferSpec& spec)
{
    using namespace Ogre;
    auto* vertexData = new VertexData(&buffers);
    VertexDeclaration* declaration = vertexData->vertexDeclaration;
    size_t vertices = 0;
    if (spec.indexed)
    {
        declaration->addElement(0, 0, VET_FLOAT3, VES_POSITION);
        declaration->addElement(0, 12, VET_FLOAT3, VES_NORMAL);
        declaration->addElement(0, 24, VET_FLOAT3, VES_BINORMAL);
        declaration->addElement(0, 36, VET_FLOAT2, VES_TEXTURE_COORDINATES, 0);
        declaration->addElement(0, 44, VET_UBYTE4_NORM, VES_DIFFUSE);
        vertices = spec.points * 4;
    }
    else
    {
        declaration->addElement(0, 0, VET_FLOAT3, VES_POSITION);
        declaration->addElement(0, 12, VET_UBYTE4_NORM, VES_DIFFUSE);
        vertices = spec.points * 2;
    }
    declaration->addElement(1, 0, VET_FLOAT2, VES_TEXTURE_COORDINATES, 1);
    vertexData->vertexBufferBinding->setBinding(
        0, buffers.createVertexBuffer(declaration->getVertexSize(0), vertices, HBU_CPU_TO_GPU));
    vertexData->vertexBufferBinding->setBinding(
        1, buffers.createVertexBuffer(declaration->getVertexSize(1), vertices, HBU_CPU_TO_GPU));
    vertexData->vertexCount = 0;

    RenderOperation operation;
    operation.vertexData = vertexData;
    if (spec.indexed)
    {
        auto* indexData = new IndexData();
        const size_t indexCount = spec.points * 4 + spec.joinIndices;
        indexData->indexBuffer = buffers.createIndexBuffer(HardwareIndexBuffer::IT_16BIT, indexCount, HBU_CPU_TO_GPU);
        indexData->indexCount = indexCount;
        operation.indexData = indexData;
        operation.useIndexes = true;
        operation.operationType = RenderOperation::OT_TRIANGLE_STRIP;
    }
    else
    {
        operation.useIndexes = false;
        operation.operationType = RenderOperation::OT_LINE_LIST;
    }
    line.setRenderOperation(operation);
}

// What a refill wrote, read back.
struct WrittenLine
{
    std::vector<Orbelline3D::LineVertex> vertices;
    std::vector<uint16_t> indices;
    size_t vertexCount = 0;
    size_t indexCount = 0;
};

inline WrittenLine ReadWrittenLine(Orbelline3D::CLineRenderable& line)
{
    Ogre::RenderOperation operation;
    line.getRenderOperation(operation);
    WrittenLine written;
    written.vertexCount = operation.vertexData->vertexCount;
    const Ogre::HardwareVertexBufferSharedPtr& vertices = operation.vertexData->vertexBufferBinding->getBuffer(0);
    written.vertices.resize(written.vertexCount);
    vertices->readData(0, written.vertexCount * sizeof(Orbelline3D::LineVertex), written.vertices.data());
    if (operation.indexData)
    {
        written.indexCount = operation.indexData->indexCount;
        written.indices.resize(written.indexCount);
        operation.indexData->indexBuffer->readData(0, written.indexCount * 2, written.indices.data());
    }
    return written;
}

inline Ogre::Vector3 AsVector(const float* values)
{
    return Ogre::Vector3(values[0], values[1], values[2]);
}
