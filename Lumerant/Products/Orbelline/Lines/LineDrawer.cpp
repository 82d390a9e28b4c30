#include "Orbelline/Lines/LineDrawer.h"

#include "Orbelline/Lines/LineRenderable.h"
#include "Orbelline/Lines/LineVertex.h"

#include <EngineLog.h>
#include <util.h>

#include <OgreHardwareIndexBuffer.h>
#include <OgreHardwareVertexBuffer.h>

#include <algorithm>
#include <cstring>

namespace Orbelline3D
{
namespace
{
const char* const kLineToSignature = "void __cdecl Orbelline3D::LineDrawer::LineTo(const class Ogre::Vector<3,float> "
                                     "&,const unsigned int &,const class Ogre::Vector<2,float> &)";
const char* const kEndDrawSignature = "void __cdecl Orbelline3D::LineDrawer::EndDraw(void)";

// Per corner of a point's four vertices: the sign of its directions, its corner.
const float kCornerSigns[4] = {1.0f, -1.0f, 1.0f, -1.0f};
const float kCorners[4][2] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}};

void Store(float* to, const Ogre::Vector3& value)
{
    to[0] = value.x;
    to[1] = value.y;
    to[2] = value.z;
}

void* LockWhole(Ogre::HardwareBuffer& buffer)
{
    return buffer.lock(Ogre::HardwareBuffer::HBL_DISCARD);
}
}

LineDrawer::LineDrawer(CLineRenderable& renderable)
{
    renderable.getRenderOperation(m_Operation);
    Ogre::VertexData* vertexData = m_Operation.vertexData;
    if (vertexData && vertexData->vertexBufferBinding->isBufferBound(0))
    {
        const Ogre::VertexBufferBinding* binding = vertexData->vertexBufferBinding;
        const Ogre::HardwareVertexBufferSharedPtr& positions = binding->getBuffer(0);
        m_Vertices = static_cast<uint8_t*>(LockWhole(*positions));
        m_VertexCapacity = positions->getNumVertices();
        if (binding->getBufferCount() > 1 && binding->isBufferBound(1))
        {
            const Ogre::HardwareVertexBufferSharedPtr& coordinates = binding->getBuffer(1);
            m_TextureCoordinates = static_cast<float*>(LockWhole(*coordinates));
            m_VertexCapacity = std::min(m_VertexCapacity, coordinates->getNumVertices());
        }
    }
    if (m_Operation.useIndexes && m_Operation.indexData && m_Operation.indexData->indexBuffer)
    {
        const Ogre::HardwareIndexBufferSharedPtr& indices = m_Operation.indexData->indexBuffer;
        m_IndexSize = indices->getIndexSize();
        m_IndexStart = static_cast<uint8_t*>(LockWhole(*indices));
        m_Indices = m_IndexStart;
        m_IndexCapacity = indices->getNumIndexes();
        // 16-bit indices reach only the first 65,536 vertices.
        if (m_IndexSize == 2)
            m_VertexCapacity = std::min<size_t>(m_VertexCapacity, 65536);
    }
}

LineDrawer::~LineDrawer()
{
    EndDraw();
}

void LineDrawer::MoveTo(const Ogre::Vector3& position, const Ogre::Vector2& textureCoordinate)
{
    m_PenPosition = position;
    m_PenTextureCoordinate = textureCoordinate;
}

void LineDrawer::LineTo(const Ogre::Vector3& position, const uint32_t& colour, const Ogre::Vector2& textureCoordinate)
{
    if (!m_IndexStart)
    {
        if (!m_Vertices || !HasRoom(2, 0))
            return;
        PlainLineVertex* vertices = reinterpret_cast<PlainLineVertex*>(m_Vertices) + (m_LastVertex + 1);
        Store(vertices[0].position, m_PenPosition);
        Store(vertices[1].position, position);
        vertices[0].colour = colour;
        vertices[1].colour = colour;
        WriteTextureCoordinate(m_LastVertex + 1, m_PenTextureCoordinate);
        WriteTextureCoordinate(m_LastVertex + 2, textureCoordinate);
        m_LastVertex += 2;
        m_PenPosition = position;
        m_PenTextureCoordinate = textureCoordinate;
        return;
    }

    if (!m_Vertices || m_PenPosition.distance(position) <= m_MinimumDistance)
    {
        LogEngineMessage(FormatString("%s: Point skipped.", kLineToSignature));
        return;
    }

    bool continues = false;
    if (m_LastVertex >= 0)
    {
        const LineVertex& last = reinterpret_cast<const LineVertex*>(m_Vertices)[m_LastVertex];
        const Ogre::Vector3 lastPosition(last.position[0], last.position[1], last.position[2]);
        continues = lastPosition.distance(m_PenPosition) <= m_MinimumDistance;
        if (continues && m_TextureCoordinates)
        {
            const float* lastCoordinate = m_TextureCoordinates + 2 * m_LastVertex;
            continues = Ogre::Vector2(lastCoordinate[0], lastCoordinate[1]).distance(m_PenTextureCoordinate) <=
                        m_MinimumDistance;
        }
    }

    const Ogre::Vector3 direction = position - m_PenPosition;
    if (continues)
    {
        if (!HasRoom(4, 4))
            return;
        EmitPointVertices(position, direction, colour, textureCoordinate, true);
    }
    else
    {
        const size_t joinIndices = m_LastVertex >= 0 ? 2 : 0;
        if (!HasRoom(8, 8 + joinIndices))
            return;
        if (joinIndices)
        {
            // Degenerate triangles bridge the previous run and this one.
            AppendIndex(static_cast<uint32_t>(m_LastVertex));
            AppendIndex(static_cast<uint32_t>(m_LastVertex + 1));
        }
        EmitPointVertices(m_PenPosition, direction, colour, m_PenTextureCoordinate, false);
        EmitPointVertices(position, direction, colour, textureCoordinate, false);
    }
    m_PenPosition = position;
    m_PenTextureCoordinate = textureCoordinate;
}

void LineDrawer::EmitPointVertices(const Ogre::Vector3& position, const Ogre::Vector3& direction, uint32_t colour,
                                   const Ogre::Vector2& textureCoordinate, bool join)
{
    LineVertex* vertices = reinterpret_cast<LineVertex*>(m_Vertices);
    const int last = m_LastVertex;
    if (join && last > 0)
    {
        for (int corner = 0; corner < 4; ++corner)
            Store(vertices[last - 3 + corner].outgoing, direction * kCornerSigns[corner]);
    }
    for (int corner = 0; corner < 4; ++corner)
    {
        const int index = last + 1 + corner;
        WriteTextureCoordinate(index, textureCoordinate);
        AppendIndex(static_cast<uint32_t>(index));
        LineVertex& vertex = vertices[index];
        Store(vertex.position, position);
        Store(vertex.incoming, direction * kCornerSigns[corner]);
        Store(vertex.outgoing, direction * kCornerSigns[corner]);
        vertex.corner[0] = kCorners[corner][0];
        vertex.corner[1] = kCorners[corner][1];
        vertex.colour = colour;
    }
    m_LastVertex = last + 4;
}

void LineDrawer::AppendIndex(uint32_t index)
{
    if (m_IndexSize == 4)
    {
        std::memcpy(m_Indices, &index, sizeof(index));
    }
    else
    {
        const uint16_t shortIndex = static_cast<uint16_t>(index);
        std::memcpy(m_Indices, &shortIndex, sizeof(shortIndex));
    }
    m_Indices += m_IndexSize;
}

void LineDrawer::WriteTextureCoordinate(int vertex, const Ogre::Vector2& textureCoordinate)
{
    if (!m_TextureCoordinates)
        return;
    m_TextureCoordinates[2 * vertex] = textureCoordinate.x;
    m_TextureCoordinates[2 * vertex + 1] = textureCoordinate.y;
}

bool LineDrawer::HasRoom(size_t vertices, size_t indices)
{
    const size_t vertexCount = static_cast<size_t>(m_LastVertex + 1);
    const size_t indexCount = m_IndexStart ? static_cast<size_t>(m_Indices - m_IndexStart) / m_IndexSize : 0;
    if (vertexCount + vertices <= m_VertexCapacity && (!m_IndexStart || indexCount + indices <= m_IndexCapacity))
        return true;
    m_DroppedIndices += indices;
    if (!m_DropReported)
    {
        LogEngineMessage(FormatString("%s: The line's buffers are full; further points are dropped.",
                                      kLineToSignature));
        m_DropReported = true;
    }
    return false;
}

void LineDrawer::EndDraw()
{
    if (m_Vertices)
    {
        Ogre::VertexBufferBinding* binding = m_Operation.vertexData->vertexBufferBinding;
        binding->getBuffer(0)->unlock();
        if (m_TextureCoordinates)
            binding->getBuffer(1)->unlock();
        m_Operation.vertexData->vertexCount = static_cast<size_t>(m_LastVertex + 1);
        m_Vertices = nullptr;
        m_TextureCoordinates = nullptr;
    }
    if (m_IndexStart)
    {
        m_Operation.indexData->indexBuffer->unlock();
        const size_t written = static_cast<size_t>(m_Indices - m_IndexStart) / m_IndexSize;
        if (written + m_DroppedIndices > m_IndexCapacity)
            LogEngineMessage(FormatString("%s: Too many indices.", kEndDrawSignature));
        m_Operation.indexData->indexCount = written;
        m_IndexStart = nullptr;
        m_Indices = nullptr;
    }
}
}
