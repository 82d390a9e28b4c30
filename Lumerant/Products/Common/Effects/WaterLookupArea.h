#pragma once

#include <OgreCommon.h>
#include <OgrePrerequisites.h>

// The part of a screen-space picture that a water surface reads: the
// surface's projected bounds, widened by the largest shift its bumps give a
// look-up (in texture coordinates, on each axis) and by the texels that a
// filtered look-up blends in, cut to the picture. What is drawn outside it
// never shows on the water, so an object whose bounds project outside it
// need not be drawn, and a pass may keep its pixels inside it.
//
// Areas are in normalised device coordinates (-1 to 1, y up). Bounds with a
// corner at or behind the eye have no reliable projection: such a surface
// reads the whole picture and such an object counts as seen.
class WaterLookupArea
{
public:
    // The whole picture.
    WaterLookupArea() = default;

    // What a surface of those world bounds, seen through the view and
    // projection, reads of a picture of that size with look-ups shifted by
    // at most `shift`.
    static WaterLookupArea Of(const Ogre::AxisAlignedBox& surface, const Ogre::Matrix4& viewProjection, float shift,
                              unsigned width, unsigned height);

    // The area in a picture's texture coordinates (rows from the top), and back.
    static WaterLookupArea OfTexture(const Ogre::FloatRect& area);
    Ogre::FloatRect TextureArea() const;
    // The smallest area holding both.
    WaterLookupArea Joined(const WaterLookupArea& other) const;

    // Whether something within the world bounds, seen through the view and
    // projection, may cover a point of the area.
    bool MayShow(const Ogre::AxisAlignedBox& bounds, const Ogre::Matrix4& viewProjection) const;

    bool IsWhole() const;
    // Until EndDrawing, what is drawn into the viewport changes only the
    // area's pixels (every pixel when it is whole).
    void BeginDrawing(Ogre::Viewport* viewport) const;
    static void EndDrawing();
    // The area in whole pixels of a picture of that size, rows counted from the top.
    Ogre::Rect Pixels(unsigned width, unsigned height) const;

    float Left() const { return m_Left; }
    float Right() const { return m_Right; }
    float Bottom() const { return m_Bottom; }
    float Top() const { return m_Top; }

private:
    WaterLookupArea(float left, float right, float bottom, float top);

    float m_Left = -1.0f;
    float m_Right = 1.0f;
    float m_Bottom = -1.0f;
    float m_Top = 1.0f;
};
