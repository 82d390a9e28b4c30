#include "TheFobrique/Camera/FobriqueCameraControl.h"

#include <HeadlessSceneRoot.h>
#include <RandomGenerators.h>
#include <TuningControl.h>

#include <OgreCamera.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using TheFobrique3D::FobriqueCameraControl;

namespace
{
// A scene with the controlled camera and viewpoints along the x axis, each
// looking at a node 10 units above it; waits of exactly one second.
class CameraControlTest : public ::testing::Test
{
protected:
    CameraControlTest()
    {
        SharedRandom().seed(5489);
        m_Tuning.SetParameter("Camera.WaitInPositionMin", 1.0f);
        m_Tuning.SetParameter("Camera.WaitInPositionMax", 1.0f);
        m_Tuning.SetParameter("Camera.InterpolationSpeed", 10.0f);
    }

    void AddMainCamera()
    {
        Ogre::Camera* camera = Scene()->createCamera("MainCamera01");
        camera->setFOVy(Ogre::Degree(40));
        Scene()->getRootSceneNode()->createChildSceneNode("MainCamera01")->attachObject(camera);
    }

    void AddViewpoint(int group, int index, float x)
    {
        const std::string suffix = std::to_string(group / 10) + std::to_string(group % 10) + "_" +
                                   std::to_string(index / 10) + std::to_string(index % 10);
        Ogre::Camera* camera = Scene()->createCamera("Camera" + suffix);
        Scene()->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(x, 0, 0))->attachObject(camera);
        Scene()->getRootSceneNode()->createChildSceneNode("Camera_dummy" + suffix, Ogre::Vector3(x, 10, 0));
    }

    void SetUp(FobriqueCameraControl& control)
    {
        control.SetUp(Scene());
        control.UpdateParameters(&m_Tuning);
    }

    // The viewpoint the camera stands at after each wait, by its x.
    std::vector<float> Tour(FobriqueCameraControl& control, int stops)
    {
        std::vector<float> xs;
        Ogre::SceneNode* node = Scene()->getSceneNode("MainCamera01");
        while (static_cast<int>(xs.size()) < stops)
        {
            const float before = control.GetWaitRemaining();
            control.Update(0.1f);
            if (control.GetWaitRemaining() > before)
                xs.push_back(node->getPosition().x);
        }
        return xs;
    }

    Ogre::SceneManager* Scene() const { return m_Root.GetSceneManager(); }

    HeadlessSceneRoot m_Root;
    TuningControl m_Tuning;
};
}

TEST_F(CameraControlTest, OneViewpointIsPickedAgainAndTwoAlternate)
{
    AddMainCamera();
    AddViewpoint(1, 1, 0.0f);
    FobriqueCameraControl single;
    SetUp(single);
    EXPECT_EQ(std::vector<float>({0, 0, 0, 0}), Tour(single, 4));

    AddViewpoint(1, 2, 30.0f);
    FobriqueCameraControl pair;
    SetUp(pair);
    ASSERT_EQ(2u, pair.GetSelector().m_Items.size());
    const std::vector<float> xs = Tour(pair, 6);
    for (std::size_t i = 1; i < xs.size(); ++i)
        EXPECT_NE(xs[i], xs[i - 1]) << i;
}

TEST_F(CameraControlTest, TheSecondGroupJoinsAndAGapEndsTheSearch)
{
    AddViewpoint(1, 1, 0.0f);
    AddViewpoint(1, 2, 10.0f);
    AddViewpoint(2, 1, 20.0f);
    AddViewpoint(4, 1, 40.0f);
    FobriqueCameraControl control;
    SetUp(control);
    EXPECT_EQ(3u, control.GetSelector().m_Items.size());
    // Without the controlled camera the tour still runs, placing nothing.
    control.Update(0.1f);
    EXPECT_EQ(nullptr, control.GetCamera());
}

TEST_F(CameraControlTest, AMoveEasesWithACosineOverDistanceBySpeed)
{
    AddMainCamera();
    AddViewpoint(1, 1, 0.0f);
    AddViewpoint(1, 2, 40.0f);
    FobriqueCameraControl control;
    SetUp(control);
    control.Update(0.1f); // first stop, then the one-second wait
    const float from = Scene()->getSceneNode("MainCamera01")->getPosition().x;
    const float to = 40.0f - from;
    while (control.GetWaitRemaining() > 0.0f)
        control.Update(0.1f);
    // 40 units at 10 a second: 4 s, eased as (1 - cos(pi t / 4)) / 2.
    const float duration = 4.0f;
    for (float t = 0.5f; t < duration; t += 0.5f)
    {
        control.Update(0.5f);
        const float eased = (1.0f - std::cos(3.1415927f * t / duration)) * 0.5f;
        EXPECT_NEAR(from + (to - from) * eased, Scene()->getSceneNode("MainCamera01")->getPosition().x, 1e-3f) << t;
    }
}

TEST_F(CameraControlTest, AFieldOfViewRangeIsKeptUnlessItsMinimumIsAboveItsMaximum)
{
    AddMainCamera();
    AddViewpoint(1, 1, 0.0f);
    Ogre::Camera* viewpoint = Scene()->getCamera("Camera01_01");
    FobriqueCameraControl control;
    SetUp(control);
    EXPECT_NEAR(Ogre::Degree(40).valueRadians(), control.GetFieldOfViewRange(viewpoint).first, 1e-6f);
    EXPECT_NEAR(40.0f, m_Tuning.GetParameter("Camera.Camera01_01.FovMax", 0.0f).Value, 1e-3f);

    m_Tuning.SetParameter("Camera.Camera01_01.FovMin", 30.0f);
    m_Tuning.SetParameter("Camera.Camera01_01.FovMax", 50.0f);
    EXPECT_NEAR(Ogre::Degree(30).valueRadians(), control.GetFieldOfViewRange(viewpoint).first, 1e-6f);
    EXPECT_NEAR(Ogre::Degree(50).valueRadians(), control.GetFieldOfViewRange(viewpoint).second, 1e-6f);
    m_Tuning.SetParameter("Camera.Camera01_01.FovMin", 60.0f);
    EXPECT_NEAR(Ogre::Degree(30).valueRadians(), control.GetFieldOfViewRange(viewpoint).first, 1e-6f);
    EXPECT_NEAR(Ogre::Degree(50).valueRadians(), control.GetFieldOfViewRange(viewpoint).second, 1e-6f);
}
