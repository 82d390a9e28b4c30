#include <Common/Effects/WaterLookupArea.h>

#include <OgreAxisAlignedBox.h>
#include <OgreMatrix4.h>

#include <gtest/gtest.h>

namespace
{
// Device coordinates are the world's x and y, every point in front of the eye.
const Ogre::Matrix4 kFlat = Ogre::Matrix4::IDENTITY;

// A box seen through kFlat as the rectangle, at depth 0.
Ogre::AxisAlignedBox Rectangle(float left, float bottom, float right, float top)
{
    return Ogre::AxisAlignedBox(left, bottom, 0.0f, right, top, 0.0f);
}

// A projection whose w is the world's z: what lies at z <= 0 is at or behind the eye.
Ogre::Matrix4 DepthAsW()
{
    Ogre::Matrix4 projection = Ogre::Matrix4::IDENTITY;
    projection[3][2] = 1.0f;
    projection[3][3] = 0.0f;
    return projection;
}
}

TEST(WaterLookupAreaTest, TheSurfaceIsWidenedByTheShiftAndTwoTexelsAndCutToThePicture)
{
    // 128 texels a side: two texels are 1/32 in device coordinates, a shift of 1/16 is 1/8.
    const WaterLookupArea area =
        WaterLookupArea::Of(Rectangle(-0.5f, 0.25f, 0.125f, 0.75f), kFlat, 0.0625f, 128, 128);
    EXPECT_FLOAT_EQ(-0.65625f, area.Left());
    EXPECT_FLOAT_EQ(0.28125f, area.Right());
    EXPECT_FLOAT_EQ(0.09375f, area.Bottom());
    EXPECT_FLOAT_EQ(0.90625f, area.Top());
    EXPECT_FALSE(area.IsWhole());
    // Whole pixels, rows from the top.
    EXPECT_EQ(Ogre::Rect(22, 6, 82, 58), area.Pixels(128, 128));
    // Parts of pixels round outward.
    EXPECT_EQ(Ogre::Rect(10, 2, 41, 29), area.Pixels(63, 63));

    // A negative shift reaches as far; the picture's edge stops the area.
    const WaterLookupArea wide = WaterLookupArea::Of(Rectangle(-0.9f, -0.9f, 0.9f, 0.9f), kFlat, -0.2f, 100, 100);
    EXPECT_TRUE(wide.IsWhole());
    EXPECT_EQ(Ogre::Rect(0, 0, 100, 100), wide.Pixels(100, 100));
}

TEST(WaterLookupAreaTest, ASurfaceWithoutAReliableProjectionReadsTheWholePicture)
{
    const Ogre::AxisAlignedBox reachesTheEye(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f);
    Ogre::AxisAlignedBox endless;
    endless.setInfinite();
    for (const Ogre::AxisAlignedBox& surface : {reachesTheEye, endless, Ogre::AxisAlignedBox()})
        EXPECT_TRUE(WaterLookupArea::Of(surface, DepthAsW(), 0.0f, 100, 100).IsWhole());
    EXPECT_TRUE(WaterLookupArea::Of(Rectangle(-0.1f, -0.1f, 0.1f, 0.1f), kFlat, 0.0f, 0, 100).IsWhole());
}

// A river that passes beside and behind the eye is read where its part in
// front shows, up to the picture's edges where it leaves the view.
TEST(WaterLookupAreaTest, ASurfaceReachingBehindTheEyeIsReadWhereItsPartInFrontShows)
{
    // Right of the middle from x = 0.25 at w = 1 on, out to the right edge
    // (x over w grows without end towards the eye), below the middle.
    const WaterLookupArea area = WaterLookupArea::Of(Ogre::AxisAlignedBox(0.25f, -0.5f, -1.0f, 0.5f, -0.25f, 1.0f),
                                                     DepthAsW(), 0.0f, 128, 128);
    EXPECT_FALSE(area.IsWhole());
    EXPECT_FLOAT_EQ(0.25f - 2.0f * 2.0f / 128.0f, area.Left());
    EXPECT_FLOAT_EQ(1.0f, area.Right());
    EXPECT_FLOAT_EQ(-1.0f, area.Bottom());
    EXPECT_FLOAT_EQ(-0.25f + 2.0f * 2.0f / 128.0f, area.Top());
}

TEST(WaterLookupAreaTest, AnObjectMayShowWhenItsProjectionMeetsTheArea)
{
    // From -0.24 to 0.24 on each axis.
    const WaterLookupArea area = WaterLookupArea::Of(Rectangle(-0.1f, -0.1f, 0.1f, 0.1f), kFlat, 0.05f, 100, 100);
    struct Case
    {
        const char* name;
        Ogre::AxisAlignedBox bounds;
        Ogre::Matrix4 projection;
        bool shows;
    };
    const Case cases[] = {
        {"inside", Rectangle(-0.05f, -0.05f, 0.05f, 0.05f), kFlat, true},
        {"across the right edge", Rectangle(0.2f, 0.0f, 0.5f, 0.1f), kFlat, true},
        {"around it", Rectangle(-0.9f, -0.9f, 0.9f, 0.9f), kFlat, true},
        {"to the right", Rectangle(0.3f, -0.05f, 0.5f, 0.05f), kFlat, false},
        {"below", Rectangle(-0.05f, -0.9f, 0.05f, -0.3f), kFlat, false},
        {"beside it above", Rectangle(-0.9f, 0.3f, -0.5f, 0.5f), kFlat, false},
        // Reaching behind the eye, it shows where its part in front does.
        {"reaching behind the eye, to the side", Ogre::AxisAlignedBox(5.0f, 5.0f, -1.0f, 6.0f, 6.0f, 1.0f), DepthAsW(),
         false},
        {"reaching behind the eye, in the middle", Ogre::AxisAlignedBox(-0.1f, -0.1f, -1.0f, 0.1f, 0.1f, 1.0f),
         DepthAsW(), true},
        {"wholly behind the eye", Ogre::AxisAlignedBox(5.0f, 5.0f, -2.0f, 6.0f, 6.0f, -1.0f), DepthAsW(), true},
        {"in front of the eye, to the side", Ogre::AxisAlignedBox(5.0f, 5.0f, 1.0f, 6.0f, 6.0f, 2.0f), DepthAsW(),
         false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.shows, area.MayShow(c.bounds, c.projection)) << c.name;
    // The whole picture shows everything that is in it.
    EXPECT_TRUE(WaterLookupArea().MayShow(Rectangle(0.9f, 0.9f, 1.5f, 1.5f), kFlat));
    EXPECT_FALSE(WaterLookupArea().MayShow(Rectangle(1.1f, 0.9f, 1.5f, 1.5f), kFlat));
}
