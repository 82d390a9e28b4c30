#include "SceneryTestKit.h"

#include <HeadlessSceneRoot.h>
#include <LogCapture.h>

#include <CBillBoardSystem.h>

#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

namespace
{
class BillBoardSystemTest : public ::testing::Test
{
protected:
    Ogre::SceneNode* MakeNode(const std::string& name, const Ogre::Vector3& position,
                              const Ogre::Quaternion& orientation = Ogre::Quaternion::IDENTITY,
                              Ogre::SceneNode* parent = nullptr)
    {
        if (!parent)
            parent = m_Root.GetSceneManager()->getRootSceneNode();
        return parent->createChildSceneNode(name, position, orientation);
    }

    static void ExpectAxis(const Ogre::Vector3& expected, const Ogre::Node* node, const Ogre::Vector3& localAxis)
    {
        const Ogre::Vector3 axis = node->_getDerivedOrientation() * localAxis;
        EXPECT_TRUE(axis.positionEquals(expected.normalisedCopy(), 1e-4f)) << "axis " << axis << ", expected " << expected;
    }

    HeadlessSceneRoot m_Root;
    SteppedClock m_Clock;
    CBillBoardSystem m_Billboards;
};
}

TEST_F(BillBoardSystemTest, TheRollBlendCrossesItsRangeInTheTransitionTime)
{
    m_Billboards.m_TargetBlend = 0.0f;
    for (int frame = 0; frame < 2; ++frame)
    {
        m_Clock.Step(0.1f);
        m_Billboards.Update();
    }
    EXPECT_NEAR(1.0f / 3.0f, m_Billboards.m_CurrentBlend, 1e-5f);
    m_Clock.Step(0.1f);
    m_Billboards.Update();
    EXPECT_NEAR(0.0f, m_Billboards.m_CurrentBlend, 1e-6f) << "crosses the range in 0.3 s";
    m_Clock.Step(0.001f);
    m_Billboards.Update();
    EXPECT_EQ(0.0f, m_Billboards.m_CurrentBlend) << "lands on the target";

    m_Billboards.m_TargetBlend = 0.05f;
    m_Clock.Step(0.02f);
    m_Billboards.Update();
    EXPECT_EQ(0.05f, m_Billboards.m_CurrentBlend) << "a step beyond the target stops on it";
}

TEST_F(BillBoardSystemTest, LookAtPointsTheYAxisAtTheTarget)
{
    Ogre::SceneNode* camera = MakeNode("Camera", {4, -2, 9});
    Ogre::SceneNode* top = MakeNode("Sun", {1, 2, 3});
    Ogre::SceneNode* turned = MakeNode("Turned", {0, 0, 5}, Ogre::Quaternion(Ogre::Degree(70), Ogre::Vector3::UNIT_X));
    Ogre::SceneNode* child = MakeNode("Halo", {1, 1, 1}, Ogre::Quaternion::IDENTITY, turned);
    m_Billboards.Add(top, camera, CBillBoardSystem::LookAt);
    m_Billboards.Add(child, camera, CBillBoardSystem::LookAt);
    m_Billboards.Update();

    ExpectAxis(Ogre::Vector3(3, -4, 6), top, Ogre::Vector3::UNIT_Y);
    ExpectAxis(camera->_getDerivedPosition() - child->_getDerivedPosition(), child, Ogre::Vector3::UNIT_Y);
}

TEST_F(BillBoardSystemTest, UprightSpritesTurnOnlyAboutTheirZAxis)
{
    Ogre::SceneNode* camera = MakeNode("Camera", {10, 10, 50});
    Ogre::SceneNode* ray = MakeNode("Ray", {0, 0, 0}, Ogre::Quaternion(Ogre::Degree(-30), Ogre::Vector3::UNIT_Z));
    m_Billboards.Add(ray, camera, CBillBoardSystem::AboutZ);
    m_Billboards.Update();
    m_Billboards.Update();

    ExpectAxis(Ogre::Vector3(1, 1, 0), ray, Ogre::Vector3::UNIT_Y);
    ExpectAxis(Ogre::Vector3::UNIT_Z, ray, Ogre::Vector3::UNIT_Z);
}

TEST_F(BillBoardSystemTest, RollFollowsTheTargetsViewWhenItsUpIsNearlyTheNodesAxis)
{
    // The camera's up (its y) is the world's z, as the node's own axis; its view (-z) is the world's +y.
    Ogre::SceneNode* camera = MakeNode("Camera", {0, -20, 0}, Ogre::Quaternion(Ogre::Degree(90), Ogre::Vector3::UNIT_X));
    Ogre::SceneNode* glare = MakeNode("Glare", {0, 0, 0});
    m_Billboards.Add(glare, camera, CBillBoardSystem::RollWithTargetUp);
    m_Billboards.Update();
    ExpectAxis(Ogre::Vector3::NEGATIVE_UNIT_Y, glare, Ogre::Vector3::UNIT_Y);
    ExpectAxis(Ogre::Vector3::UNIT_Z, glare, Ogre::Vector3::UNIT_Z);

    m_Billboards.m_CurrentBlend = m_Billboards.m_TargetBlend = 0.5f;
    m_Billboards.Update();
    ExpectAxis(Ogre::Vector3::NEGATIVE_UNIT_X, glare, Ogre::Vector3::UNIT_Y); // half the roll

    // A camera turned on its side: its up is the world's x.
    camera->setOrientation(Ogre::Quaternion(Ogre::Degree(-90), Ogre::Vector3::UNIT_Z));
    m_Billboards.m_CurrentBlend = m_Billboards.m_TargetBlend = 1.0f;
    m_Billboards.Update();
    ExpectAxis(Ogre::Vector3::NEGATIVE_UNIT_X, glare, Ogre::Vector3::UNIT_Y);
}

TEST_F(BillBoardSystemTest, RegistrationAndTargets)
{
    Ogre::SceneNode* camera = MakeNode("Camera", {0, 10, 0});
    Ogre::SceneNode* other = MakeNode("Other", {0, -10, 0});
    Ogre::SceneNode* sprite = MakeNode("Sprite", {0, 0, 0});
    LogCapture log;
    m_Billboards.Add(nullptr, camera, CBillBoardSystem::LookAt);
    m_Billboards.Add(sprite, nullptr, CBillBoardSystem::LookAt);
    m_Billboards.Add(sprite, camera, CBillBoardSystem::LookAt);
    m_Billboards.Add(sprite, other, CBillBoardSystem::AboutZ);
    EXPECT_EQ(std::vector<std::string>{"CBillBoard::Add(): Sprite already added."}, log.Lines());

    m_Billboards.Update();
    ExpectAxis(Ogre::Vector3::UNIT_Y, sprite, Ogre::Vector3::UNIT_Y);
    m_Billboards.SetTarget(other);
    m_Billboards.Update();
    ExpectAxis(Ogre::Vector3::NEGATIVE_UNIT_Y, sprite, Ogre::Vector3::UNIT_Y);
}
