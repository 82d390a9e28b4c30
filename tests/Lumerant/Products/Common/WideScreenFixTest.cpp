#include "FrameworkScene.h"

#include <Common/WideScreen/WideScreenFix.h>

#include <HeadlessSceneRoot.h>
#include <SpanModeCameraControl.h>
#include <TuningControl.h>

#include <OgreCamera.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <limits>

namespace
{
const float kSixteenByNine = 1.7777778f;

class WideScreenFixTest : public ::testing::Test
{
protected:
    WideScreenFixTest()
    {
        m_Node = m_Root.GetSceneManager()->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(1, 2, 3));
        m_Node->setInitialState();
        m_Camera = m_Root.GetSceneManager()->createCamera("WideScreenCamera");
        m_Node->attachObject(m_Camera);
    }
    // The limit is process-wide: leave it as a fresh scene would find it.
    ~WideScreenFixTest() override { WideScreenAspectLimit = kSixteenByNine; }

    HeadlessSceneRoot m_Root;
    TuningControl m_Tuning;
    Ogre::SceneNode* m_Node = nullptr;
    Ogre::Camera* m_Camera = nullptr;
};
}

TEST_F(WideScreenFixTest, DisplacementGrowsFromTheDesignWidthToThirtyTwoByNine)
{
    WideScreenFix fix(&m_Tuning, "Camera");
    EXPECT_EQ(16.0f, fix.GetDefaultWidth());
    EXPECT_EQ(0.0f, fix.Displacement(21.0f / 9.0f)) << "no displacement until one is tuned";

    const struct
    {
        float maxDisplacement;
        float aspect;
        float expected;
    } cases[] = {
        {10.0f, 16.0f / 9.0f, 0.0f},   {10.0f, 2.3333333f, 3.125f},  {10.0f, 32.0f / 9.0f, 10.0f},
        {10.0f, 48.0f / 9.0f, 10.0f},  {10.0f, 4.0f / 3.0f, 0.0f},   {-10.0f, 2.3333333f, -3.125f},
        {10.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const auto& c : cases)
    {
        m_Tuning.SetParameter("Camera.MaxWidthDisplacement", c.maxDisplacement);
        EXPECT_NEAR(c.expected, fix.Displacement(c.aspect), 1e-4f)
            << "maximum " << c.maxDisplacement << ", aspect " << c.aspect;
    }
}

TEST_F(WideScreenFixTest, DesignWidthOutsideOneToThirtyTwoIsIgnored)
{
    WideScreenFix fix(&m_Tuning, "Camera");
    m_Tuning.SetParameter("Camera.MaxWidthDisplacement", 10.0f);
    for (float width : {40.0f, 0.5f, -16.0f})
    {
        m_Tuning.SetParameter("Camera.DefaultWidth", width);
        EXPECT_EQ(16.0f, fix.GetDefaultWidth()) << width;
        EXPECT_FLOAT_EQ(kSixteenByNine, WideScreenAspectLimit) << width;
    }

    m_Tuning.SetParameter("Camera.DefaultWidth", 21.0f);
    EXPECT_EQ(21.0f, fix.GetDefaultWidth());
    EXPECT_FLOAT_EQ(2.3333333f, WideScreenAspectLimit);
    EXPECT_EQ(0.0f, fix.Displacement(2.3333333f));

    m_Tuning.SetParameter("Camera.DefaultWidth", 32.0f);
    EXPECT_EQ(0.0f, fix.Displacement(5.0f)) << "a design width of 32:9 leaves nothing to correct";
}

TEST_F(WideScreenFixTest, TheCameraNodeStartsFromItsInitialPlaceEveryFrame)
{
    WideScreenFix fix(&m_Tuning, "Camera");
    m_Tuning.SetParameter("Camera.MaxWidthDisplacement", 10.0f);
    m_Camera->setAspectRatio(2.3333333f);
    for (int frame = 0; frame < 3; ++frame)
    {
        fix.Apply(m_Camera, Ogre::Vector3::UNIT_Z);
        EXPECT_TRUE(m_Node->getPosition().positionEquals(Ogre::Vector3(1, 2, 6.125f), 1e-4f)) << frame;
    }

    // Whatever the scene moved in between is undone, also without displacement.
    m_Node->translate(Ogre::Vector3(5, 5, 5));
    m_Tuning.SetParameter("Camera.MaxWidthDisplacement", 0.0f);
    fix.Apply(m_Camera, Ogre::Vector3::UNIT_Z);
    EXPECT_EQ(Ogre::Vector3(1, 2, 3), m_Node->getPosition());

    fix.Apply(nullptr, Ogre::Vector3::UNIT_Z);
}

TEST_F(WideScreenFixTest, TheSpanOfTheCurrentDisplayGivesTheAspectRatio)
{
    CSpanModeCameraControl span;
    span.Reset({0, 0, 3200, 900}, {{0, 0, 3200, 900}});
    WideScreenFix fix(&m_Tuning, "Camera");
    m_Tuning.SetParameter("Camera.MaxWidthDisplacement", 10.0f);
    m_Camera->setAspectRatio(kSixteenByNine);

    fix.Apply(m_Camera, Ogre::Vector3::UNIT_Y);
    EXPECT_EQ(Ogre::Vector3(1, 2, 3), m_Node->getPosition()) << "no current display: the camera's own aspect";

    span.SetCurrentDisplay(0);
    fix.Apply(m_Camera, Ogre::Vector3::UNIT_Y);
    EXPECT_TRUE(m_Node->getPosition().positionEquals(Ogre::Vector3(1, 12, 3), 1e-4f)) << "32:9 span";
}

TEST(WideScreenLimit, EverySceneStartsFromSixteenByNine)
{
    EnterTestWorkingFolder();
    {
        TuningControl tuning;
        WideScreenFix fix(&tuning, "Camera");
        tuning.SetParameter("Camera.DefaultWidth", 21.0f);
    }
    EXPECT_FLOAT_EQ(2.3333333f, WideScreenAspectLimit) << "the limit outlives the scene that tuned it";

    // The next scene on the same windows.
    SceneHarness harness(new FrameworkScene(), FrameworkOptions());
    ASSERT_TRUE(harness.Init());
    WideScreenAspectLimit = 2.3333333f;
    ASSERT_TRUE(harness.Load());
    EXPECT_FLOAT_EQ(kSixteenByNine, WideScreenAspectLimit);
}
