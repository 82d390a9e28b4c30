#pragma once

#include <OgreAxisAlignedBox.h>
#include <OgreCommon.h>
#include <OgreMatrix4.h>

#include <limits>

// The part of a glow picture that its glow objects may cover: the screen
// rectangle, in clip space, around their boxes as a view and projection show
// them, widened by a margin, up to the depth of their farthest corner.
// Occluders are drawn as depth only, so one that reaches nowhere into that
// rectangle, or lies wholly beyond that depth, hides no glow (drawn with a
// depth test that passes for the nearer) and changes nothing in the picture.
// Starts empty; render thread.
class GlowCover
{
public:
    // marginX and marginY: the margin in clip-space units (two per viewport width and height).
    GlowCover(const Ogre::Matrix4& viewProjection, float marginX, float marginY);

    // A glow object's world bounds; an endless box covers the whole view.
    void Add(const Ogre::AxisAlignedBox& box);
    // Whether something within the box may hide part of what was added.
    bool MayHide(const Ogre::AxisAlignedBox& box) const;
    // The rectangle within the picture, in texture coordinates (rows from the
    // top): outside it nothing added shows. Empty (no width) while nothing was added.
    Ogre::FloatRect TextureArea() const;

private:
    Ogre::Matrix4 m_ViewProjection;
    float m_MarginX;
    float m_MarginY;
    // Empty (left past right) until a box comes.
    float m_Left = std::numeric_limits<float>::max();
    float m_Right = -std::numeric_limits<float>::max();
    float m_Bottom = std::numeric_limits<float>::max();
    float m_Top = -std::numeric_limits<float>::max();
    // The farthest clip-space depth (z over w) of the boxes added.
    float m_Far = -std::numeric_limits<float>::max();
};
