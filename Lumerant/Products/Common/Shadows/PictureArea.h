#pragma once

#include <OgreAxisAlignedBox.h>
#include <OgreCommon.h>
#include <OgreMatrix4.h>

// The pixels of a picture of width x height drawn through a view and
// projection that world boxes may cover: the rectangle round the boxes'
// projections, a pixel wider on each side (against rasterising at pixel
// centres and the rounding of the draws' own transforms), within the picture.
// Rows count from the picture's top, as viewports, scissor rectangles and
// texture coordinates do.
class PictureArea
{
public:
    PictureArea(const Ogre::Matrix4& viewProjection, unsigned width, unsigned height);

    // A null box covers nothing; one whose projection says nothing of where
    // it shows (an infinite one, or one at or behind the eye) covers the
    // whole picture.
    void Add(const Ogre::AxisAlignedBox& box);
    bool IsEmpty() const { return m_Area.isNull(); }
    bool IsWhole() const { return m_Area == Whole(); }
    const Ogre::Rect& GetRect() const { return m_Area; }
    // The same pixels in texture coordinates; all zero while empty.
    Ogre::FloatRect Area() const;
    // Whether the pixels the box may cover meet the area.
    bool Meets(const Ogre::AxisAlignedBox& box) const;

private:
    // The box's pixels, empty for a null box.
    Ogre::Rect Cover(const Ogre::AxisAlignedBox& box) const;
    Ogre::Rect Whole() const;

    Ogre::Matrix4 m_ViewProjection;
    unsigned m_Width;
    unsigned m_Height;
    Ogre::Rect m_Area{0, 0, 0, 0};
};
