#include "Common/Shadows/PictureArea.h"

#include <BoxInView.h>

#include <algorithm>

PictureArea::PictureArea(unsigned width, unsigned height)
    : m_TexelWidth(1.0f / float(std::max(1u, width)))
    , m_TexelHeight(1.0f / float(std::max(1u, height)))
{
}

void PictureArea::Add(const Ogre::Matrix4& viewProjection, const Ogre::AxisAlignedBox& box)
{
    ProjectedBox projected{};
    if (!ProjectBox(viewProjection, box, projected))
        projected = {-1.0f, 1.0f, -1.0f, 1.0f, 0.0f};
    m_Left = m_Empty ? projected.left : std::min(m_Left, projected.left);
    m_Right = m_Empty ? projected.right : std::max(m_Right, projected.right);
    m_Bottom = m_Empty ? projected.bottom : std::min(m_Bottom, projected.bottom);
    m_Top = m_Empty ? projected.top : std::max(m_Top, projected.top);
    m_Empty = false;
}

Ogre::FloatRect PictureArea::Area() const
{
    if (m_Empty)
        return Ogre::FloatRect(0.0f, 0.0f, 0.0f, 0.0f);
    // Device x -1..1 is u 0..1; device y 1..-1 is v 0..1, rows from the top.
    const Ogre::FloatRect area(std::max(0.0f, 0.5f * (m_Left + 1.0f) - m_TexelWidth),
                               std::max(0.0f, 0.5f * (1.0f - m_Top) - m_TexelHeight),
                               std::min(1.0f, 0.5f * (m_Right + 1.0f) + m_TexelWidth),
                               std::min(1.0f, 0.5f * (1.0f - m_Bottom) + m_TexelHeight));
    if (area.right <= area.left || area.bottom <= area.top)
        return Ogre::FloatRect(0.0f, 0.0f, 0.0f, 0.0f);
    return area;
}
