// The cottage cameras: how long a view lasts, how long a glide takes, the
// order of positions and recorded cameras, the fades, the moves never made,
// the rocking, and a scene without positions.
#include "CottageScene.h"

#include "Cottage/Cameras/CottageCameraControl.h"
#include "Cottage/Morrowick/Morrowick.h"

#include <CTuningControlListener.h>
#include <RandomGenerators.h>

#include <OgreCamera.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Cottage::CottageCameraControl;

namespace
{
// One Morrowick for all: the cameras here are the test's own, made in its scene manager.
class CottageCameraControlTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ForgetValuesReadOncePerProcess();
        s_Harness = MorrowickScene().Load(new Morrowick()).release();
    }
    static void TearDownTestSuite()
    {
        delete s_Harness;
        s_Harness = nullptr;
        ForgetValuesReadOncePerProcess();
    }

    void SetUp() override { ASSERT_NE(s_Harness, nullptr); }

    static Morrowick& Scene() { return *static_cast<Morrowick*>(s_Harness->App()); }
    static Ogre::SceneManager* Manager() { return Scene().sceneManager; }

    // A camera on a node of its own at eye, and its look-at node at target.
    static CottageCameraControl::Position MakePosition(const std::string& name, const Ogre::Vector3& eye,
                                                       const Ogre::Vector3& target)
    {
        const std::string unique = name + "_" + std::to_string(++s_Made);
        Ogre::SceneNode* node = Manager()->getRootSceneNode()->createChildSceneNode(unique + "_eye", eye);
        Ogre::Camera* camera = Manager()->createCamera(name + (Manager()->hasCamera(name) ? "_" + unique : ""));
        node->attachObject(camera);
        Ogre::SceneNode* look = Manager()->getRootSceneNode()->createChildSceneNode(unique + "_look", target);
        return {camera, look};
    }

    // Steps the control of the scene through seconds of frames of dt, calling
    // seen at the start of every view (when a new wait was drawn).
    template <class Seen>
    static void Run(CottageCameraControl& control, float seconds, float dt, Seen seen)
    {
        for (float t = 0; t < seconds; t += dt)
        {
            const float before = control.m_waitLeft;
            control.Update(dt);
            if (control.m_waitLeft > before)
                seen(control);
        }
    }

    static SceneHarness* s_Harness;
    static int s_Made;
};

SceneHarness* CottageCameraControlTest::s_Harness = nullptr;
int CottageCameraControlTest::s_Made = 0;

TEST_F(CottageCameraControlTest, EveryStayLastsBetweenTheWaitBoundsAndAGlideAtLeastASecond)
{
    CottageCameraControl& cameras = Scene().GetCameraSystem();
    // The same draws whichever tests of the shared scene ran before.
    SharedRandom().seed(5489);
    EXPECT_EQ(cameras.m_waitMin, 5.0f);
    EXPECT_EQ(cameras.m_waitMax, 10.0f);
    int views = 0;
    Run(cameras, 120.0f, 1.0f / 30.0f, [&views](const CottageCameraControl& control) {
        ++views;
        if (control.m_currentCamera == control.m_mainCamera && control.m_currentKind == 0)
        {
            EXPECT_GE(control.m_waitLeft, 5.0f);
            EXPECT_LT(control.m_waitLeft, 10.0f);
        }
    });
    EXPECT_GE(views, 8);

    // The glide's time: the longer of the two distances over the speed, never below a second.
    const struct
    {
        float distance;
        float seconds;
    } cases[] = {{5.0f, 1.0f}, {30.0f, 3.0f}, {0.0f, 1.0f}};
    for (const auto& c : cases)
    {
        CottageCameraControl control;
        control.m_interpolationSpeed = 10.0f;
        control.m_from = MakePosition("Camera_d05_01", {0, 0, 0}, {0, 0, -100});
        control.m_to = MakePosition("Camera_d05_02", {c.distance, 0, 0}, {0, 0, -100});
        control.StartMove();
        EXPECT_FLOAT_EQ(control.m_eyeTransition.duration, c.seconds) << c.distance;
        // A move to where the camera stands ends at once.
        EXPECT_EQ(control.m_eyeTransition.current == control.m_eyeTransition.target, c.distance == 0.0f);
    }
}

TEST_F(CottageCameraControlTest, ThreePositionsInARowThenTheRecordedCamera)
{
    CottageCameraControl control;
    control.CollectCameras(Manager());
    ASSERT_EQ(control.m_animatedCameras.m_Items.size(), 1u);
    EXPECT_EQ(control.m_positions.m_Items.size(), 8u);
    control.m_staticInRowMin = control.m_staticInRowMax = 3;
    control.m_waitMin = 0.5f;
    control.m_waitMax = 0.6f;
    control.m_interpolationSpeed = 100000.0f;
    control.Start();
    std::string order = "P";
    Run(control, 200.0f, 0.1f, [&order](const CottageCameraControl& seen) {
        if (order.size() < 12)
            order += seen.m_currentKind == 1 ? "A" : "P";
    });
    EXPECT_EQ(order, "PPPAPPPAPPPA");
}

TEST_F(CottageCameraControlTest, TheRecordedCameraPlaysItsTenSecondsInTwenty)
{
    CottageCameraControl control;
    control.CollectCameras(Manager());
    ASSERT_EQ(control.m_animatedCameras.m_Items.size(), 1u);
    EXPECT_EQ(control.m_animatedCameras.m_Items[0].first->getName(), "Camera_t01_20_01");
    EXPECT_FLOAT_EQ(control.m_animatedCameras.m_Items[0].second, 0.5f);
    control.m_nextKind = 1;
    control.Update(0.1f);
    EXPECT_EQ(control.m_currentCamera->getName(), "Camera_t01_20_01");
    EXPECT_FLOAT_EQ(control.m_waitLeft, 20.0f);
}

TEST_F(CottageCameraControlTest, FadesOnlyAroundRecordedCamerasAndNeverWithTypeOne)
{
    for (int type : {0, 1})
    {
        CottageCameraControl control;
        control.CollectCameras(Manager());
        control.m_staticInRowMin = control.m_staticInRowMax = 2;
        control.m_waitMin = 3.0f;
        control.m_waitMax = 3.5f;
        control.m_blackTime = 1.0f;
        control.m_interpolationSpeed = 1000.0f;
        control.Start();
        control.SetTransitionType(type);
        int dark = 0;
        for (int frame = 0; frame < 2400; ++frame)
        {
            const float brightness = control.Brightness();
            if (brightness < 1.0f)
            {
                ++dark;
                const bool nearRecorded = control.m_previousKind == 1 || control.m_currentKind == 1 ||
                                          control.m_nextKind == 1;
                EXPECT_TRUE(nearRecorded) << "type " << type << " frame " << frame;
            }
            control.Update(0.05f);
        }
        EXPECT_EQ(dark > 0, type == 0) << type;
    }
}

TEST_F(CottageCameraControlTest, AMoveBetweenGroupsOneAndFourOnlyWhenEveryTryIsForbidden)
{
    CottageCameraControl control;
    control.ForbidMove(1, 4);
    const CottageCameraControl::Position from = MakePosition("Camera_d01_01", {0, 0, 0}, {0, 0, -1});
    const CottageCameraControl::Position four = MakePosition("Camera_d04_01", {10, 0, 0}, {0, 0, -1});
    control.AddCamera(four.first, four.second);
    // Every try forbidden: the one more pick is taken as it comes.
    EXPECT_EQ(control.PickNextPosition(from.first).first, four.first);
    EXPECT_EQ(control.PickNextPosition(four.first).first, four.first);

    const CottageCameraControl::Position two = MakePosition("Camera_d02_01", {20, 0, 0}, {0, 0, -1});
    control.AddCamera(two.first, two.second);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(control.PickNextPosition(from.first).first, two.first);
}

TEST_F(CottageCameraControlTest, ASceneWithoutPositionsShowsItsMainCameraAndNeverFails)
{
    CottageCameraControl control;
    control.m_mainCamera = Scene().GetCameraSystem().m_mainCamera;
    control.m_currentCamera = control.m_mainCamera;
    control.Start();
    control.m_nextKind = 1;
    for (int frame = 0; frame < 600; ++frame)
    {
        control.Update(0.1f);
        ASSERT_EQ(control.m_currentCamera, control.m_mainCamera);
    }
}

// The rocking is the option's share of the tuned strengths: none at 0.
TEST(CottageCameraRockingTest, NoRockingKeepsTheCameraNodeStill)
{
    for (const char* percentage : {"0", "50"})
    {
        ForgetValuesReadOncePerProcess();
        auto harness = MorrowickScene().Option("CameraRockingPercentage", percentage).Load(new Morrowick());
        ASSERT_TRUE(harness);
        auto& scene = *static_cast<Morrowick*>(harness->App());
        Ogre::SceneNode* node = scene.GetCameraNode();
        ASSERT_NE(node, nullptr);
        float largest = 0.0f;
        for (int frame = 0; frame < 90; ++frame)
        {
            harness->Frame();
            largest = std::max(largest, node->getPosition().distance(node->getInitialPosition()));
        }
        EXPECT_EQ(largest > 0.01f, std::string(percentage) != "0") << percentage << ": " << largest;
    }
    ForgetValuesReadOncePerProcess();
}

// A near plane of 0 or less would be refused by the engine: the camera keeps its own.
TEST(CottageCameraRockingTest, ANearPlaneNotAboveZeroKeepsTheCamerasOwn)
{
    for (const char* nearPlane : {"0", "-5", "25"})
    {
        ForgetValuesReadOncePerProcess();
        auto harness = MorrowickScene()
                           .Values({"ControlledCamera.NearPlane"}, std::string("ControlledCamera.NearPlane ") + nearPlane + "\n")
                           .Load(new Morrowick());
        ASSERT_TRUE(harness);
        auto& scene = *static_cast<Morrowick*>(harness->App());
        Ogre::Camera* main = scene.GetCameraSystem().m_mainCamera;
        const float own = main->getNearClipDistance();
        harness->Frame(2);
        const float expected = std::string(nearPlane) == "25" ? 25.0f : own;
        EXPECT_FLOAT_EQ(main->getNearClipDistance(), expected) << nearPlane;
    }
    ForgetValuesReadOncePerProcess();
}
}
