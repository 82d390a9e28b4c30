#include "GlowCover.h"

#include "BoxInView.h"

#include <OgrePlane.h>
#include <OgreVector.h>

#include <algorithm>

GlowCover::GlowCover(const Ogre::Matrix4& viewProjection, float marginX, float marginY)
    : m_ViewProjection(viewProjection)
    , m_MarginX(marginX)
    , m_MarginY(marginY)
{
}

void GlowCover::Add(const Ogre::AxisAlignedBox& box)
{
    if (box.isNull())
        return;
    ProjectedBox seen;
    // An endless box may show anywhere (one wholly behind the eye is taken so too).
    if (!ProjectBox(m_ViewProjection, box, seen))
        seen = {-1.0f, 1.0f, -1.0f, 1.0f, 1.0f};
    m_Left = std::min(m_Left, seen.left - m_MarginX);
    m_Right = std::max(m_Right, seen.right + m_MarginX);
    m_Bottom = std::min(m_Bottom, seen.bottom - m_MarginY);
    m_Top = std::max(m_Top, seen.top + m_MarginY);
    // Past the occluders' depth bias and the rounding of depths.
    m_Far = std::max(m_Far, seen.far + 1e-5f);
}

bool GlowCover::MayHide(const Ogre::AxisAlignedBox& box) const
{
    const float left = std::max(m_Left, -1.0f);
    const float right = std::min(m_Right, 1.0f);
    const float bottom = std::max(m_Bottom, -1.0f);
    const float top = std::min(m_Top, 1.0f);
    if (left >= right || bottom >= top)
        return false;
    // The view narrowed to the rectangle: its clip space spans just that part.
    Ogre::Matrix4 narrowed = m_ViewProjection;
    for (int column = 0; column < 4; ++column)
    {
        const float w = m_ViewProjection[3][column];
        narrowed[0][column] = (2.0f * m_ViewProjection[0][column] - (left + right) * w) / (right - left);
        narrowed[1][column] = (2.0f * m_ViewProjection[1][column] - (bottom + top) * w) / (top - bottom);
    }
    if (!BoxReachesIntoView(narrowed, box))
        return false;
    if (box.isInfinite() || m_Far >= 1.0f)
        return true;
    // Not wholly beyond the farthest glow: depth at most m_Far, that is m_Far w - z >= 0.
    const Ogre::Vector4 w(m_ViewProjection[3][0], m_ViewProjection[3][1], m_ViewProjection[3][2],
                          m_ViewProjection[3][3]);
    const Ogre::Vector4 z(m_ViewProjection[2][0], m_ViewProjection[2][1], m_ViewProjection[2][2],
                          m_ViewProjection[2][3]);
    const Ogre::Vector4 nearer = m_Far * w - z;
    return Ogre::Plane(nearer.x, nearer.y, nearer.z, nearer.w).getSide(box.getCenter(), box.getHalfSize()) !=
           Ogre::Plane::NEGATIVE_SIDE;
}

Ogre::FloatRect GlowCover::TextureArea() const
{
    const float left = std::max(m_Left, -1.0f);
    const float right = std::min(m_Right, 1.0f);
    const float bottom = std::max(m_Bottom, -1.0f);
    const float top = std::min(m_Top, 1.0f);
    if (left >= right || bottom >= top)
        return Ogre::FloatRect(0.0f, 0.0f, 0.0f, 0.0f);
    return Ogre::FloatRect(0.5f * (left + 1.0f), 0.5f * (1.0f - top), 0.5f * (right + 1.0f), 0.5f * (1.0f - bottom));
}
