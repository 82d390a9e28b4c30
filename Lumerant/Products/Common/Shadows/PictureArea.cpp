#include "Common/Shadows/PictureArea.h"

#include <BoxInView.h>

#include <algorithm>
#include <cmath>

namespace
{
// Pixels added round a box's projection.
constexpr long kMargin = 1;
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
    ProjectedBox projected{};
    if (!ProjectBox(m_ViewProjection, box, projected))
        return Whole();
    // Device x -1..1 runs over the columns; device y 1..-1 over the rows from the top.
    const float width = static_cast<float>(m_Width);
    const float height = static_cast<float>(m_Height);
    const auto clamp = [](float value, unsigned size) {
        return static_cast<long>(std::clamp(value, 0.0f, static_cast<float>(size)));
    };
    const Ogre::Rect cover(clamp(std::floor(0.5f * (projected.left + 1.0f) * width) - kMargin, m_Width),
                           clamp(std::floor(0.5f * (1.0f - projected.top) * height) - kMargin, m_Height),
                           clamp(std::ceil(0.5f * (projected.right + 1.0f) * width) + kMargin, m_Width),
                           clamp(std::ceil(0.5f * (1.0f - projected.bottom) * height) + kMargin, m_Height));
    return cover.isNull() ? Ogre::Rect(0, 0, 0, 0) : cover;
}

void PictureArea::Add(const Ogre::AxisAlignedBox& box)
{
    const Ogre::Rect cover = Cover(box);
    if (cover.isNull())
        return;
    m_Area = IsEmpty() ? cover : m_Area.merge(cover);
}

Ogre::FloatRect PictureArea::Area() const
{
    if (IsEmpty())
        return Ogre::FloatRect(0.0f, 0.0f, 0.0f, 0.0f);
    const float width = static_cast<float>(m_Width);
    const float height = static_cast<float>(m_Height);
    return Ogre::FloatRect(static_cast<float>(m_Area.left) / width, static_cast<float>(m_Area.top) / height,
                           static_cast<float>(m_Area.right) / width, static_cast<float>(m_Area.bottom) / height);
}

bool PictureArea::Meets(const Ogre::AxisAlignedBox& box) const
{
    return !m_Area.intersect(Cover(box)).isNull();
}
