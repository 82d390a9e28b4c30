// The desk camera: its turns and zoom, the moments it chooses a target by
// the wall clock, its field of view on wide pictures and its drift.
#include "DeskFixture.h"

#include <TuningControl.h>

#include <gtest/gtest.h>

#include <OgreCamera.h>

#include <cmath>
#include <ctime>
#include <memory>
#include <string>

using namespace Pellucine3D;

namespace
{
class DeskCameraTest : public DeskFixture
{
protected:
    PellucineCameraControl& Control() { return m_Desk->m_CameraControl; }
};

std::tm ClockAt(int hour, int minute, int second)
{
    std::tm time = {};
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}
}

TEST_F(DeskCameraTest, ATurnZoomsInShowsTheTargetAndComesBackToRest)
{
    Load();
    PellucineCameraControl& control = Control();
    ASSERT_TRUE(control.IsIdleAtDefault());
    const float base = control.m_BaseFOV;
    control.m_TurnTime = 1.0f;
    control.m_ShowTime = 1.0f;
    control.TurnTo(control.m_Targets[0]);
    control.Update(0.5f);
    EXPECT_FLOAT_EQ(control.m_Progress, 0.5f);
    EXPECT_TRUE(m_Desk->isLowFrameRate());
    EXPECT_NEAR(control.m_CurrentFOV, (base + control.m_ZoomFOV) / 2.0f, 1e-5f);
    control.Update(0.5f);
    EXPECT_EQ(control.m_From, control.m_Targets[0]);
    EXPECT_FLOAT_EQ(control.m_Progress, 1.0f);
    control.Update(1.0f);
    EXPECT_EQ(control.m_To, control.m_DefaultTarget) << "the show ended";
    EXPECT_FALSE(control.IsIdleAtDefault()) << "it still has to turn back";
    control.Update(0.5f);
    EXPECT_GT(control.m_CurrentFOV, control.m_ZoomFOV) << "zooming out";
    control.Update(0.5f);
    control.Update(1.0f);
    EXPECT_TRUE(control.IsIdleAtDefault());
    EXPECT_NEAR(control.m_CurrentFOV, base, 1e-5f);

    // With no turn time a turn ends in the frame it starts.
    control.m_TurnTime = 0.0f;
    control.TurnTo(control.m_Targets[2]);
    control.Update(1.0f / 30.0f);
    EXPECT_EQ(control.m_From, control.m_Targets[2]);
    EXPECT_FLOAT_EQ(control.m_Progress, 1.0f);
}

TEST_F(DeskCameraTest, TheLastSecondsOfAMinuteChooseTheTargetByTheMinute)
{
    Load();
    struct Case
    {
        int minute;
        float secondsBeforeZoom;
        int target; // -1: none
    };
    const Case cases[] = {
        {59, 10.0f, 0}, {14, 10.0f, 1}, {44, 10.0f, 1}, {59, 0.0f, -1}, {14, 0.0f, -1},
    };
    for (const Case& c : cases)
    {
        TuningControl tuning;
        tuning.SetParameter("Camera.SecondsBeforeZoom", c.secondsBeforeZoom);
        // No random zoom to target 3 in the test's frames.
        tuning.SetParameter("Camera.MinSecondsShowInterval", 3600.0f);
        PellucineCameraChoice choice(tuning, Control());
        choice.Init();
        Control().m_To = Control().m_From = Control().m_DefaultTarget;
        Control().m_Progress = 0.0f;
        for (int second = 50; second < 60; ++second)
            choice.Update(1.0f, ClockAt(12, c.minute, second));
        Ogre::SceneNode* expected = c.target < 0 ? Control().m_DefaultTarget : Control().m_Targets[c.target];
        EXPECT_EQ(Control().m_To, expected) << c.minute << " " << c.secondsBeforeZoom;
    }
}

TEST_F(DeskCameraTest, APictureWiderThanSevenToThreeNarrowsTheFieldOfView)
{
    Load();
    PellucineCameraControl& control = Control();
    Ogre::Camera* camera = m_Desk->camera;
    camera->setAspectRatio(16.0f / 9.0f);
    control.Update(0.0f);
    EXPECT_FLOAT_EQ(control.m_FOVScale, 1.0f);
    camera->setAspectRatio(3.0f);
    control.Update(0.0f);
    EXPECT_LT(control.m_FOVScale, 1.0f);
    const float horizontal = 2.0f * std::atan(std::tan(0.5f * camera->getFOVy().valueRadians()) * 3.0f);
    EXPECT_NEAR(horizontal, control.m_MaxFOV, 1e-4f);
}

TEST_F(DeskCameraTest, TheCameraDriftsAndLooksAtTheRestingPointAboveTheMinuteBlock)
{
    Load();
    Ogre::SceneNode* eye = m_Desk->camera->getParentSceneNode();
    EXPECT_EQ(eye->getName(), "CameraNode");
    const Ogre::Vector3 rest = Control().m_DefaultTarget->_getDerivedPosition();
    EXPECT_NEAR(rest.z, 65.0f, 1e-3f) << "target 2 plus the values' offset";
    m_Harness->Frame(30);
    const Ogre::Vector3 first = eye->getPosition();
    m_Harness->Frame(60);
    EXPECT_GT(first.distance(eye->getPosition()), 1e-3f) << "the camera node drifts";
    EXPECT_LT(first.distance(eye->getInitialPosition()), 20.0f) << "a little";
    const Ogre::Vector3 looking = eye->getOrientation() * Ogre::Vector3::NEGATIVE_UNIT_Z;
    EXPECT_GT(looking.dotProduct((rest - eye->_getDerivedPosition()).normalisedCopy()), 0.99f);
}
