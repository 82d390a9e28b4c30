#pragma once

#include <OgreAxisAlignedBox.h>
#include <OgreCommon.h>
#include <OgreMatrix4.h>

// The part of a picture of width x height texels that draws of boxes through
// one view and projection can change: the rectangle around the boxes'
// projections in texture coordinates (rows from the top, within 0 to 1),
// widened by a texel against the rounding of the draws' own transforms. A box
// whose projection says nothing of where it shows covers the whole picture.
class PictureArea
{
public:
    PictureArea(unsigned width, unsigned height);

    void Add(const Ogre::Matrix4& viewProjection, const Ogre::AxisAlignedBox& box);
    // All zero while nothing was added.
    Ogre::FloatRect Area() const;

private:
    float m_TexelWidth;
    float m_TexelHeight;
    bool m_Empty = true;
    // Normalised device coordinates, y up.
    float m_Left = 0.0f;
    float m_Right = 0.0f;
    float m_Bottom = 0.0f;
    float m_Top = 0.0f;
};
