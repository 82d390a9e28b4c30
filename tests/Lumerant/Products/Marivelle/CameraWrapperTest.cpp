// The camera wrappers on the kit's cameras: one controlled camera per
// process, attaching, keyboard steering, pitch limits, taking over a scene
// camera and a look-at without roll.
#include "UnitsScene.h"

#include <TestRerun.h>

#include <OgreFrameListener.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace Marivelle3D;

namespace
{
struct CameraTest : testing::Test
{
    void SetUp() override
    {
        scene = new UnitsScene();
        harness = LoadUnitsScene(scene);
        ASSERT_TRUE(harness);
    }
    Ogre::FrameEvent Frame(float seconds) const
    {
        Ogre::FrameEvent event;
        event.timeSinceLastFrame = seconds;
        event.timeSinceLastEvent = seconds;
        return event;
    }

    UnitsScene* scene = nullptr;
    std::unique_ptr<SceneHarness> harness;
};

constexpr float kQuarterPi = 0.7853982f;
constexpr float kHalfPi = 1.5707964f;
}

// The first wrapper of the process gets node number 1; the process keeps
// one controlled camera until its scene deletes it.
TEST_F(CameraTest, ASecondCreateReturnsTheFirstCamera)
{
    if (TestRerun::InANewProcess())
        return;
    StaticControlledCamera* first = CreateControlledCamera(scene->sceneManager);
    EXPECT_EQ("Camera_node1", first->GetNode()->getName());
    EXPECT_EQ(first, CreateControlledCamera(nullptr));
    EXPECT_EQ(first, GetControlledCamera());
    DestroyControlledCamera();
    EXPECT_EQ(nullptr, GetControlledCamera());
    StaticControlledCamera* second = CreateControlledCamera(scene->sceneManager);
    EXPECT_EQ("Camera_node2", second->GetNode()->getName());
    DestroyControlledCamera();
    EXPECT_FALSE(scene->sceneManager->hasSceneNode("Camera_node2"));
}

TEST_F(CameraTest, ASecondCameraIsNotAttached)
{
    StaticControlledCamera wrapper(scene->sceneManager);
    Ogre::Camera* first = scene->sceneManager->getCamera("Camera01");
    Ogre::Camera* second = scene->sceneManager->getCamera("Camera02");
    EXPECT_FALSE(wrapper.AttachCamera(nullptr));
    EXPECT_TRUE(wrapper.AttachCamera(first));
    EXPECT_FALSE(wrapper.AttachCamera(second));
    EXPECT_EQ(wrapper.GetNode(), first->getParentSceneNode());
    EXPECT_NE(wrapper.GetNode(), second->getParentSceneNode());
    EXPECT_EQ(first, wrapper.DetachCamera());
    EXPECT_EQ(nullptr, wrapper.DetachCamera());
}

TEST_F(CameraTest, KeysMoveTheCameraShiftTenTimesAsFarOppositesCancel)
{
    struct Case
    {
        std::vector<int> keys;
        Ogre::Vector3 moved; // after 0.1 s at 50 units per second
    };
    const Case cases[] = {
        {{200}, {0, 0, -5}},       {{208}, {0, 0, 5}},        {{203}, {-5, 0, 0}},     {{205}, {5, 0, 0}},
        {{200, 42}, {0, 0, -50}},  {{205, 54}, {50, 0, 0}},   {{200, 208}, {0, 0, 0}}, {{203, 205, 42}, {0, 0, 0}},
        {{29, 200}, {0, 0, -5}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.keys));
        CControlledCamera wrapper(scene->sceneManager);
        wrapper.OnKeyDown(200);
        wrapper.Update(Frame(0.1f));
        EXPECT_EQ(Ogre::Vector3::ZERO, wrapper.GetWorldPosition()) << "no camera, no keys";

        ASSERT_TRUE(wrapper.AttachCamera(scene->camera));
        for (int key : c.keys)
            wrapper.OnKeyDown(key);
        wrapper.Update(Frame(0.1f));
        EXPECT_TRUE(wrapper.GetWorldPosition().positionEquals(c.moved, 1e-4f)) << wrapper.GetWorldPosition();
        for (int key : c.keys)
            wrapper.OnKeyUp(key);
        wrapper.Update(Frame(0.1f));
        EXPECT_TRUE(wrapper.GetWorldPosition().positionEquals(c.moved, 1e-4f)) << "released: it stays";
        wrapper.DetachCamera();
    }
}

TEST_F(CameraTest, ConeAnglesLimitThePitch)
{
    struct Case
    {
        float cone;
        float pitch;
        float limited;
    };
    const Case cases[] = {
        {kQuarterPi, 1.2f, kQuarterPi}, {kQuarterPi, -1.2f, -kQuarterPi}, {kQuarterPi, 0.3f, 0.3f},
        {0.0f, 2.0f, kHalfPi},          {0.0f, -2.0f, -kHalfPi},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pitch);
        StaticControlledCamera wrapper(scene->sceneManager);
        wrapper.m_BottomConeAngle = wrapper.m_TopConeAngle = c.cone;
        wrapper.m_Pitch = c.pitch;
        wrapper.Update(Frame(0.1f));
        EXPECT_EQ(c.pitch, wrapper.m_Pitch) << "no limits until they are on";
        wrapper.m_PitchLimitsEnabled = true;
        wrapper.Update(Frame(0.1f));
        EXPECT_FLOAT_EQ(c.limited, wrapper.m_Pitch);
        const Ogre::Vector3 view = wrapper.GetWorldDirection();
        EXPECT_NEAR(std::sin(c.limited), view.y, 1e-5f) << "pitched up from looking along -z";
    }
}

TEST_F(CameraTest, TakingOverAnUprightCameraCopiesItAndALeaningOneIsStoodUp)
{
    StaticControlledCamera wrapper(scene->sceneManager);
    Ogre::Camera* upright = scene->sceneManager->getCamera("Camera01");
    ASSERT_TRUE((upright->getDerivedOrientation() * Ogre::Vector3::UNIT_Y).positionEquals(Ogre::Vector3::UNIT_Z, 1e-6f));
    wrapper.SetFromCamera(upright, true);
    EXPECT_TRUE(wrapper.GetStoredOrientation().equals(upright->getDerivedOrientation(), Ogre::Radian(1e-6f)));
    EXPECT_EQ(upright->getDerivedPosition(), wrapper.GetStoredPosition());
    EXPECT_EQ(upright->getDerivedPosition(), wrapper.GetWorldPosition());

    Ogre::SceneNode* leaning = upright->getParentSceneNode();
    leaning->roll(Ogre::Degree(30));
    leaning->pitch(Ogre::Degree(-10));
    wrapper.SetFromCamera(upright, false);
    EXPECT_TRUE(wrapper.GetStoredOrientation().equals(upright->getDerivedOrientation(), Ogre::Radian(1e-6f)));
    wrapper.SetFromCamera(upright, true);
    EXPECT_TRUE((wrapper.GetStoredOrientation() * Ogre::Vector3::UNIT_Y).positionEquals(Ogre::Vector3::UNIT_Z, 1e-5f));
}

TEST_F(CameraTest, LookingAtATargetTurnsWithoutRolling)
{
    StaticControlledCamera wrapper(scene->sceneManager);
    ASSERT_TRUE(wrapper.AttachCamera(scene->camera));
    wrapper.SetFromCamera(scene->sceneManager->getCamera("Camera01"), true);
    const Ogre::Vector3 eye = wrapper.GetWorldPosition();
    for (const Ogre::Vector3& target : {Ogre::Vector3(200, 0, 120), Ogre::Vector3(-300, -100, -60),
                                        Ogre::Vector3(0, 500, 40)})
    {
        SCOPED_TRACE(target);
        wrapper.LookAt(target);
        EXPECT_EQ(target, wrapper.GetLookAtTarget());
        const Ogre::Vector3 view = scene->camera->getDerivedDirection();
        EXPECT_TRUE(view.positionEquals((target - eye).normalisedCopy(), 1e-4f)) << view;
        EXPECT_NEAR(0.0f, scene->camera->getDerivedRight().z, 1e-4f) << "the horizon stays level";
    }
    wrapper.DetachCamera();
}
