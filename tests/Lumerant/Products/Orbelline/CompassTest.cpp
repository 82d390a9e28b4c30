// Where the compass sits: the view's centre while the globe is seen whole,
// its place above the bottom edge once the view closes in.
#include "Orbelline/Navigation/Compass.h"

#include <GLRenderRoot.h>
#include <SpanModeCameraControl.h>
#include <TuningControl.h>

#include <gtest/gtest.h>

using Orbelline3D::CCompass;

namespace
{
class CompassTest : public ::testing::Test
{
protected:
    CompassTest()
    {
        m_Tuning.SetParameter("Compass.BackgroundSize", 100.0f);
        m_Tuning.SetParameter("Compass.BottomMargin", 20.0f);
        m_Tuning.SetParameter("OrbellineRadius", 18600.0f);
    }

    TuningControl m_Tuning;
};
}

TEST_F(CompassTest, ItSlidesFromTheCentreToItsPlaceAsTheScaleGrows)
{
    CCompass compass(&m_Tuning);
    EXPECT_FLOAT_EQ(18600.0f, compass.globeRadius);
    const float bottom = 0.951823f; // without a viewport to measure
    const struct
    {
        float scale;
        float y;
    } cases[] = {{0.1f, 0.5f}, {0.29f, 0.5f}, {0.34f, 0.5f + 0.5f * (bottom - 0.5f)}, {0.39f, bottom}, {2.0f, bottom}};
    for (const auto& test : cases)
    {
        compass.scale = test.scale;
        const Ogre::Vector2 at = compass.GetScreenPosition(nullptr);
        EXPECT_FLOAT_EQ(0.5f, at.x) << test.scale;
        EXPECT_NEAR(test.y, at.y, 1e-5f) << test.scale;
    }
}

TEST_F(CompassTest, ItsPlaceLeavesTheMarginAndHalfTheImageAboveTheViewportsBottom)
{
    GLRenderRoot::WindowOptions window;
    window.width = 40;
    window.height = 1000;
    GLRenderRoot root(window);
    CCompass compass(&m_Tuning);
    compass.scale = 0.5f;
    EXPECT_NEAR(0.93f, compass.GetScreenPosition(root.GetViewport()).y, 1e-6f) << "1 - (50 + 20) / 1000";
    m_Tuning.SetParameter("Compass.BottomMargin", 50.0f);
    EXPECT_NEAR(0.9f, compass.GetScreenPosition(root.GetViewport()).y, 1e-6f) << "the link follows the tuning";
}

// The second of two displays side by side, 1000 and 2000 pixels of a
// 3000-pixel span: stored as x -1/6, y -1/2, width 2/3, height 1.
TEST_F(CompassTest, OnASpannedDisplayItStandsAtTheDisplaysRecord)
{
    CSpanModeCameraControl span;
    span.Reset({0, 0, 3000, 1000}, {{0, 0, 1000, 1000}, {1000, 0, 2000, 1000}});
    CCompass compass(&m_Tuning);
    compass.scale = 0.0f;
    EXPECT_FLOAT_EQ(0.5f, compass.GetScreenPosition(nullptr).x) << "no current display";
    span.SetCurrentDisplay(1);
    const Ogre::Vector2 at = compass.GetScreenPosition(nullptr);
    EXPECT_NEAR(0.25f, at.x, 1e-6f) << "-x / width";
    EXPECT_NEAR(0.5f, at.y, 1e-6f) << "1 + y / height";
    compass.scale = 1.0f;
    EXPECT_NEAR(0.951823f, compass.GetScreenPosition(nullptr).y, 1e-6f);
}

// A display of no width or height, or a span of none, shows no part of the
// picture: the compass keeps to the view's own centre, never a point at
// infinity.
TEST_F(CompassTest, ADisplayOfNoSizeKeepsItAtTheViewsCentre)
{
    const struct
    {
        const char* name;
        SpanDisplayRect span;
        SpanDisplayRect display;
    } cases[] = {
        {"no width", {0, 0, 3000, 1000}, {1000, 0, 0, 1000}},
        {"no height", {0, 0, 3000, 1000}, {1000, 0, 2000, 0}},
        {"a span of no size", {0, 0, 0, 0}, {1000, 0, 2000, 1000}},
    };
    CSpanModeCameraControl span;
    CCompass compass(&m_Tuning);
    compass.scale = 0.0f;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        span.Reset(c.span, {c.display});
        span.SetCurrentDisplay(0);
        const Ogre::Vector2 at = compass.GetScreenPosition(nullptr);
        EXPECT_FLOAT_EQ(0.5f, at.x);
        EXPECT_FLOAT_EQ(0.5f, at.y);
    }
}
