#include "Walks/Hoarwend/TSparkleBlock.h"

#include <util.h>

#include <OgreHardwareVertexBuffer.h>
#include <OgreMesh.h>

#include <cstring>

namespace
{
const float kCorners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
}

Walks::TSparkleBlock::TSparkleBlock(const Ogre::AxisAlignedBox& blockBox, Ogre::SceneManager* manager)
    : box(blockBox)
    , sceneManager(manager)
{
}

void Walks::TSparkleBlock::CreateGeometry()
{
    if (sparkles.empty())
        return;
    static const std::vector<ParticleQuadGeometry::Element> layout = {
        {0, Ogre::VET_FLOAT3, Ogre::VES_POSITION, 0},
        {12, Ogre::VET_FLOAT3, Ogre::VES_NORMAL, 0},
        {24, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 0},
    };
    // More than 16384 glints take 32-bit indices (the geometry widens them itself).
    m_Geometry.Create(sceneManager, FormatString("sparkles%i", NextUniqueNameNumber()), sparkles.size(), kVertexSize,
                      layout, "SnowSparkle", kRenderQueue, false);
    m_Geometry.GetMesh()->_setBounds(box, true);
}

void Walks::TSparkleBlock::FillGeometry()
{
    const Ogre::HardwareVertexBufferSharedPtr buffer = m_Geometry.GetVertexBuffer();
    if (!buffer)
        return;
    auto* out = static_cast<unsigned char*>(buffer->lock(Ogre::HardwareBuffer::HBL_DISCARD));
    if (!out)
        return;
    for (const Sparkle& sparkle : sparkles)
    {
        for (const auto& corner : kCorners)
        {
            const float vertex[8] = {sparkle.position.x, sparkle.position.y, sparkle.position.z,
                                     sparkle.normal.x,   sparkle.normal.y,   sparkle.normal.z,
                                     corner[0],          corner[1]};
            std::memcpy(out, vertex, sizeof(vertex));
            out += kVertexSize;
        }
    }
    buffer->unlock();
    m_Geometry.SetDrawnQuads(sparkles.size());
}

void Walks::TSparkleBlock::DestroyGeometry()
{
    m_Geometry.Destroy();
    dirty = true;
}
