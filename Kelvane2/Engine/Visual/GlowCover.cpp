#include "GlowCover.h"

#include "BoxInView.h"

#include <OgrePlane.h>
#include <OgreVector.h>

#include <algorithm>
#include <limits>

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
    float left = -1.0f;
    float right = 1.0f;
    float bottom = -1.0f;
    float top = 1.0f;
    float far = 1.0f;
    if (!box.isInfinite())
    {
        left = bottom = std::numeric_limits<float>::max();
        right = top = -std::numeric_limits<float>::max();
        far = -std::numeric_limits<float>::max();
        for (const Ogre::Vector3& corner : box.getAllCorners())
        {
            const Ogre::Vector4 clip = m_ViewProjection * Ogre::Vector4(corner.x, corner.y, corner.z, 1.0f);
            // Behind the eye the projection turns round: the box may show anywhere.
            if (clip.w <= 1e-6f)
            {
                left = bottom = -1.0f;
                right = top = 1.0f;
                far = 1.0f;
                break;
            }
            left = std::min(left, clip.x / clip.w);
            right = std::max(right, clip.x / clip.w);
            bottom = std::min(bottom, clip.y / clip.w);
            top = std::max(top, clip.y / clip.w);
            far = std::max(far, clip.z / clip.w);
        }
    }
    // Past the occluders' depth bias and the rounding of depths.
    far += 1e-5f;
    m_Left = std::min(m_Left, left - m_MarginX);
    m_Right = std::max(m_Right, right + m_MarginX);
    m_Bottom = std::min(m_Bottom, bottom - m_MarginY);
    m_Top = std::max(m_Top, top + m_MarginY);
    m_Far = std::max(m_Far, far);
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
