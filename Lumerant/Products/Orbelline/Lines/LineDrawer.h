#pragma once

#include <OgreRenderOperation.h>
#include <OgreVector.h>

#include <cstddef>
#include <cstdint>

namespace Orbelline3D
{
class CLineRenderable;

// One refill of a CLineRenderable's buffers, made on the stack: MoveTo the
// first point of each polyline, LineTo each further one (a closed line
// repeats its first point); the refill ends when the drawer goes. Every
// refill rewrites the buffers from the start. Points closer than 0.1 to the
// pen are skipped; points beyond the buffers' room are dropped.
class LineDrawer
{
public:
    explicit LineDrawer(CLineRenderable& renderable);
    ~LineDrawer();

    LineDrawer(const LineDrawer&) = delete;
    LineDrawer& operator=(const LineDrawer&) = delete;

    void MoveTo(const Ogre::Vector3& position, const Ogre::Vector2& textureCoordinate);
    // colour: red in the lowest byte, alpha in the highest.
    void LineTo(const Ogre::Vector3& position, const uint32_t& colour, const Ogre::Vector2& textureCoordinate);
    void EndDraw();

private:
    void EmitPointVertices(const Ogre::Vector3& position, const Ogre::Vector3& direction, uint32_t colour,
                           const Ogre::Vector2& textureCoordinate, bool join);
    void AppendIndex(uint32_t index);
    void WriteTextureCoordinate(int vertex, const Ogre::Vector2& textureCoordinate);
    // Whether vertices and indices more fit; logs once a refill when not.
    bool HasRoom(size_t vertices, size_t indices);

    Ogre::RenderOperation m_Operation;
    uint8_t* m_Vertices = nullptr;
    uint8_t* m_IndexStart = nullptr;
    uint8_t* m_Indices = nullptr;
    size_t m_IndexSize = 2;
    float* m_TextureCoordinates = nullptr;
    float m_MinimumDistance = 0.1f;
    int m_LastVertex = -1;
    Ogre::Vector2 m_PenTextureCoordinate = Ogre::Vector2::ZERO;
    Ogre::Vector3 m_PenPosition = Ogre::Vector3::ZERO;

    // The room of the locked buffers, and the indices asked for beyond it.
    size_t m_VertexCapacity = 0;
    size_t m_IndexCapacity = 0;
    size_t m_DroppedIndices = 0;
    bool m_DropReported = false;
};
}
