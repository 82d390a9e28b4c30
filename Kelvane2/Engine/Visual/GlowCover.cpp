#include "GlowCover.h"

#include "BoxInView.h"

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
    if (!box.isInfinite())
    {
        left = bottom = std::numeric_limits<float>::max();
        right = top = -std::numeric_limits<float>::max();
        for (const Ogre::Vector3& corner : box.getAllCorners())
        {
            const Ogre::Vector4 clip = m_ViewProjection * Ogre::Vector4(corner.x, corner.y, corner.z, 1.0f);
            // Behind the eye the projection turns round: the box may show anywhere.
            if (clip.w <= 1e-6f)
            {
                left = bottom = -1.0f;
                right = top = 1.0f;
                break;
            }
            left = std::min(left, clip.x / clip.w);
            right = std::max(right, clip.x / clip.w);
            bottom = std::min(bottom, clip.y / clip.w);
            top = std::max(top, clip.y / clip.w);
        }
    }
    left -= m_MarginX;
    right += m_MarginX;
    bottom -= m_MarginY;
    top += m_MarginY;
    if (m_Empty)
    {
        m_Left = left;
        m_Right = right;
        m_Bottom = bottom;
        m_Top = top;
        m_Empty = false;
        return;
    }
    m_Left = std::min(m_Left, left);
    m_Right = std::max(m_Right, right);
    m_Bottom = std::min(m_Bottom, bottom);
    m_Top = std::max(m_Top, top);
}

bool GlowCover::MayHide(const Ogre::AxisAlignedBox& box) const
{
    if (m_Empty)
        return false;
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
    return BoxReachesIntoView(narrowed, box);
}
