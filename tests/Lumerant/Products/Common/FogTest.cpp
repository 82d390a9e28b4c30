#include "FrameworkScene.h"

#include <Common/Fog/FogController.h>

#include <LogCapture.h>
#include <TuningControl.h>

#include <OgreCamera.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const float kDegree = 0.017453292f;

void ExpectColour(const Ogre::ColourValue& expected, const Ogre::ColourValue& actual)
{
    EXPECT_NEAR(expected.r, actual.r, 1e-5f);
    EXPECT_NEAR(expected.g, actual.g, 1e-5f);
    EXPECT_NEAR(expected.b, actual.b, 1e-5f);
    EXPECT_NEAR(expected.a, actual.a, 1e-5f);
}
}

class FogControllerTest : public ::testing::Test
{
protected:
    void SetUp() override { m_Fog.AddToTuningControl(&m_Tuning, "Fog.Controller"); }

    void SetPoint(int degrees, float r, float g, float b, float density)
    {
        const std::string point = "Fog.Controller.Points." + std::to_string(degrees) + ".";
        m_Tuning.SetParameter(point + "R", r);
        m_Tuning.SetParameter(point + "G", g);
        m_Tuning.SetParameter(point + "B", b);
        m_Tuning.SetParameter(point + "Density", density);
    }

    LogCapture m_Log;
    TuningControl m_Tuning;
    FogController m_Fog;
};

TEST_F(FogControllerTest, WithoutParametersTheFogIsBlackAndClearEverywhere)
{
    for (const float heading : {0.0f, 1.0f, 3.0f, 6.0f})
    {
        for (const float pitch : {-1.0f, 0.0f, 1.0f})
        {
            m_Fog.Update(heading, pitch);
            ExpectColour(Ogre::ColourValue(0, 0, 0, 1), m_Fog.GetColour());
            EXPECT_EQ(0.0f, m_Fog.GetDensity());
        }
    }
}

TEST_F(FogControllerTest, AHeadingBetweenTheLastPointAndTheFirstBlendsThatPair)
{
    m_Tuning.SetParameter("Fog.Controller.StartAngle", 10.0f);
    SetPoint(0, 1.0f, 0.0f, 0.0f, 0.2f);
    SetPoint(315, 0.0f, 0.0f, 1.0f, 0.02f);
    EXPECT_NEAR(10.0f * kDegree, m_Fog.GetPoints()[0].angle, 1e-5f);
    EXPECT_NEAR(325.0f * kDegree, m_Fog.GetPoints()[7].angle, 1e-4f);

    m_Fog.Update(5.0f * kDegree, 0.0f);
    const float t = 40.0f / 45.0f;
    ExpectColour(Ogre::ColourValue(t, 0.0f, 1.0f - t, 1.0f), m_Fog.GetColour());
    EXPECT_NEAR((1.0f - t) * 0.02f + t * 0.2f, m_Fog.GetDensity(), 1e-6f);

    // On a point's angle: that point's values.
    m_Fog.Update(10.0f * kDegree, 0.0f);
    ExpectColour(Ogre::ColourValue(1, 0, 0, 1), m_Fog.GetColour());
    EXPECT_NEAR(0.2f, m_Fog.GetDensity(), 1e-6f);
}

TEST_F(FogControllerTest, BandsBlendInBeyondTheirMinimumPitch)
{
    SetPoint(0, 0.5f, 0.5f, 0.5f, 0.1f);
    SetPoint(45, 0.5f, 0.5f, 0.5f, 0.1f);
    m_Tuning.SetParameter("Fog.Controller.HorizHiAngle.MinAngle", 10.0f);
    m_Tuning.SetParameter("Fog.Controller.HorizHiAngle.MaxAngle", 30.0f);
    m_Tuning.SetParameter("Fog.Controller.HorizHiAngle.Color.B", 1.0f);
    m_Tuning.SetParameter("Fog.Controller.HorizHiAngle.Density", 0.5f);
    m_Tuning.SetParameter("Fog.Controller.HorizLowAngle.MinAngle", 20.0f);
    m_Tuning.SetParameter("Fog.Controller.HorizLowAngle.MaxAngle", 20.0f);
    m_Tuning.SetParameter("Fog.Controller.HorizLowAngle.Color.R", 1.0f);

    struct Case
    {
        float pitchDegrees;
        Ogre::ColourValue colour;
        float density;
    };
    const Case cases[] = {
        // Looking up (negative pitch): half-way into the up band, then all of it.
        {-20.0f, Ogre::ColourValue(0.25f, 0.25f, 0.75f, 1.0f), 0.3f},
        {-40.0f, Ogre::ColourValue(0.0f, 0.0f, 1.0f, 1.0f), 0.5f},
        // Exactly on a band's minimum: no blending.
        {-10.0f, Ogre::ColourValue(0.5f, 0.5f, 0.5f, 1.0f), 0.1f},
        {20.0f, Ogre::ColourValue(0.5f, 0.5f, 0.5f, 1.0f), 0.1f},
        // A band without width switches fully just beyond its minimum.
        {20.5f, Ogre::ColourValue(1.0f, 0.0f, 0.0f, 1.0f), 0.0f},
    };
    for (const Case& band : cases)
    {
        SCOPED_TRACE(band.pitchDegrees);
        m_Fog.Update(20.0f * kDegree, band.pitchDegrees * kDegree);
        ExpectColour(band.colour, m_Fog.GetColour());
        EXPECT_NEAR(band.density, m_Fog.GetDensity(), 1e-5f);
    }
}

class SceneFogTest : public ::testing::Test
{
protected:
    void SetUp() override { EnterTestWorkingFolder(); }
};

TEST_F(SceneFogTest, WithoutFogParametersThereIsNoFogAndItsColourIsBlack)
{
    SceneHarness harness(new FrameworkScene(), FrameworkOptions("Ambient.r 0.5\n"));
    ASSERT_TRUE(harness.Load());
    Ogre::SceneManager* manager = harness.App()->sceneManager;
    EXPECT_EQ(Ogre::FOG_NONE, manager->getFogMode());
    EXPECT_EQ(Ogre::ColourValue(0, 0, 0, 1), manager->getFogColour());
}

TEST_F(SceneFogTest, TheModeParameterChoosesTheFogMode)
{
    auto* scene = new FrameworkScene();
    SceneHarness harness(scene, FrameworkOptions());
    ASSERT_TRUE(harness.Load());
    Ogre::SceneManager* manager = scene->sceneManager;
    EXPECT_EQ(Ogre::ColourValue(0.6f, 0.7f, 0.8f, 1.0f), manager->getFogColour());
    struct Case
    {
        float mode;
        Ogre::FogMode expected;
    };
    const Case cases[] = {{0.98f, Ogre::FOG_NONE}, {0.99f, Ogre::FOG_EXP}, {1.98f, Ogre::FOG_EXP},
                          {1.99f, Ogre::FOG_EXP2}, {2.5f, Ogre::FOG_EXP2}, {2.99f, Ogre::FOG_LINEAR}};
    for (const Case& fog : cases)
    {
        scene->tuning.SetParameter("Fog.Mode", fog.mode);
        EXPECT_EQ(fog.expected, manager->getFogMode()) << fog.mode;
        EXPECT_FLOAT_EQ(0.00001f, manager->getFogDensity());
    }
    scene->tuning.SetParameter("Fog.ColorG", 0.1f);
    EXPECT_EQ(Ogre::ColourValue(0.6f, 0.1f, 0.8f, 1.0f), manager->getFogColour());
}

TEST_F(SceneFogTest, TheFogControllerGivesTheSceneItsColourAndDensityEveryFrame)
{
    auto* scene = new FrameworkScene();
    scene->m_UseFogController = true;
    scene->m_FogControllerDrivesDensity = true;
    // Red ahead of the scene camera (+Y, heading 270 degrees), blue behind it;
    // the bands only near the vertical (a level view may have a pitch of -1e-8).
    SceneHarness harness(scene, FrameworkOptions("Fog.Mode 1\nFog.Density 0.5\n"
                                                 "Fog.Controller.HorizHiAngle.MinAngle 80\n"
                                                 "Fog.Controller.HorizHiAngle.MaxAngle 90\n"
                                                 "Fog.Controller.HorizLowAngle.MinAngle 80\n"
                                                 "Fog.Controller.HorizLowAngle.MaxAngle 90\n"
                                                 "Fog.Controller.Points.270.R 1\nFog.Controller.Points.270.Density 0.002\n"
                                                 "Fog.Controller.Points.90.B 1\nFog.Controller.Points.90.Density 0.004\n"));
    ASSERT_TRUE(harness.Load());
    ASSERT_NE(nullptr, scene->GetFogController());
    Ogre::SceneManager* manager = scene->sceneManager;
    Ogre::SceneNode* cameraNode = scene->camera->getParentSceneNode();
    harness.Frame();
    EXPECT_EQ(Ogre::ColourValue(1, 0, 0, 1), manager->getFogColour());
    EXPECT_FLOAT_EQ(0.002f, manager->getFogDensity());

    cameraNode->rotate(Ogre::Vector3::UNIT_Z, Ogre::Degree(180.0f), Ogre::Node::TS_WORLD);
    harness.Frame();
    const Ogre::ColourValue behind = manager->getFogColour();
    EXPECT_NEAR(0.0f, behind.r, 1e-4f);
    EXPECT_NEAR(1.0f, behind.b, 1e-4f);
    EXPECT_NEAR(0.004f, manager->getFogDensity(), 1e-6f);
}
