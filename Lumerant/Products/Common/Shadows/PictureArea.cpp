#include "Common/Shadows/PictureArea.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Pixels added round a box's corners: what rasterising at pixel centres can reach.
constexpr long kMargin = 1;
constexpr Ogre::Real kNearestW = 1e-6f;
}

PictureArea::PictureArea(const Ogre::Matrix4& viewProjection, unsigned width, unsigned height)
    : m_ViewProjection(viewProjection)
    , m_Width(width)
    , m_Height(height)
{
}

Ogre::Rect PictureArea::Whole() const
{
    return Ogre::Rect(0, 0, static_cast<long>(m_Width), static_cast<long>(m_Height));
}

Ogre::Rect PictureArea::Cover(const Ogre::AxisAlignedBox& box) const
{
    if (box.isNull())
        return Ogre::Rect(0, 0, 0, 0);
    if (box.isInfinite())
        return Whole();
    Ogre::Real left = std::numeric_limits<Ogre::Real>::max();
    Ogre::Real top = left;
    Ogre::Real right = -left;
    Ogre::Real bottom = -left;
    for (const Ogre::Vector3& corner : box.getAllCorners())
    {
        const Ogre::Vector4 clip = m_ViewProjection * Ogre::Vector4(corner.x, corner.y, corner.z, 1.0f);
        if (clip.w < kNearestW)
            return Whole();
        const Ogre::Real x = (clip.x / clip.w + 1.0f) * 0.5f * static_cast<Ogre::Real>(m_Width);
        const Ogre::Real y = (1.0f - clip.y / clip.w) * 0.5f * static_cast<Ogre::Real>(m_Height);
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    const auto clamp = [](Ogre::Real value, unsigned size) {
        return static_cast<long>(std::clamp(value, 0.0f, static_cast<Ogre::Real>(size)));
    };
    const Ogre::Rect cover(clamp(std::floor(left) - kMargin, m_Width), clamp(std::floor(top) - kMargin, m_Height),
                           clamp(std::ceil(right) + kMargin, m_Width), clamp(std::ceil(bottom) + kMargin, m_Height));
    return cover.isNull() ? Ogre::Rect(0, 0, 0, 0) : cover;
}

void PictureArea::Add(const Ogre::AxisAlignedBox& box)
{
    const Ogre::Rect cover = Cover(box);
    if (cover.isNull())
        return;
    m_Area = IsEmpty() ? cover : m_Area.merge(cover);
}

bool PictureArea::Meets(const Ogre::AxisAlignedBox& box) const
{
    return !m_Area.intersect(Cover(box)).isNull();
}
