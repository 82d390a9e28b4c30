// The body bending on chains of nodes along recorded paths, and the walk
// along a unit's path that feeds it.
#include "UnitsScene.h"

#include "Marivelle/Units/CFishBodyModifier.h"
#include "Marivelle/Units/UnitPath.h"
#include "Marivelle/Units/UnitTrajectoryFunctor.h"

#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace Marivelle3D;

namespace
{
constexpr float kTwoPi = 6.2831853f;

// A path of points one unit apart, given oldest first, ending at (100, 0, 0)
// with a swim along +x; before that it came up along +y when cornered.
void FillPath(UnitPath& path, bool cornered)
{
    for (int k = 40; k >= 11; --k)
        path.PushFront(cornered ? Ogre::Vector3(90.0f, static_cast<float>(10 - k), 0.0f)
                                : Ogre::Vector3(static_cast<float>(100 - k), 0.0f, 0.0f));
    for (int k = 10; k >= 0; --k)
        path.PushFront(Ogre::Vector3(static_cast<float>(100 - k), 0.0f, 0.0f));
}

// A body of segments spaced apart (3 by default) along −x from the newest
// path point, its bones apart, bent by a modifier along its own path.
struct Chain
{
    Chain(Ogre::SceneManager* sceneManager, size_t segments, bool cornered, float spacing = 3.0f)
        : functor(nullptr, &path)
    {
        FillPath(path, cornered);
        modifier.SetTrajectory(&functor);
        modifier.m_SinFactor = 0.0f;
        for (size_t i = 0; i < segments; ++i)
        {
            Ogre::SceneNode* body = sceneManager->getRootSceneNode()->createChildSceneNode(
                Ogre::Vector3(100.0f - spacing * static_cast<float>(i), 0.0f, 0.0f));
            bones.push_back(sceneManager->createSceneNode());
            modifier.AddSegment(body, bones.back());
        }
    }
    // One step of the engine clock with every bone modified, head first.
    void Step(float animationTime = 0.1f)
    {
        AdvanceEngineClock(0.1f);
        modifier.m_AnimationTime = animationTime;
        for (Ogre::Node* bone : bones)
            modifier.Modify(bone);
    }
    std::vector<Ogre::Quaternion> Pose() const
    {
        std::vector<Ogre::Quaternion> pose;
        for (Ogre::Node* bone : bones)
            pose.push_back(bone->getOrientation());
        return pose;
    }

    UnitPath path;
    UnitTrajectoryFunctor functor;
    CFishBodyModifier modifier;
    std::vector<Ogre::Node*> bones;
};

struct BendingTest : testing::Test
{
    void SetUp() override
    {
        scene = new UnitsScene();
        harness = LoadUnitsScene(scene);
        ASSERT_TRUE(harness);
    }
    Ogre::SceneManager* SceneManager() const { return scene->sceneManager; }

    UnitsScene* scene = nullptr;
    std::unique_ptr<SceneHarness> harness;
};
}

TEST_F(BendingTest, AStraightPathWithoutWaveLeavesTheBodyStraight)
{
    Chain chain(SceneManager(), 5, false);
    chain.Step();
    for (const CFishBodyModifier::BodySegment& segment : chain.modifier.GetSegments())
    {
        EXPECT_EQ(Ogre::Quaternion::IDENTITY, segment.bend);
        EXPECT_EQ(0.0f, segment.waveAngle);
    }
    EXPECT_EQ(1.0f, chain.modifier.GetWaveFactor());
    EXPECT_EQ(std::vector<Ogre::Quaternion>(5, Ogre::Quaternion::IDENTITY), chain.Pose());
}

// The body lies along the corner the unit swam; so curved, it stops waving.
TEST_F(BendingTest, ACurvedBodyFollowsThePathAboutTheVerticalAndStopsWaving)
{
    Chain chain(SceneManager(), 6, true);
    chain.modifier.m_SinFactor = 0.5f;
    chain.Step();
    const CFishBodyModifier& modifier = chain.modifier;
    EXPECT_GT(modifier.GetCurvature(), modifier.m_BendAnimationMaxAngle);
    EXPECT_EQ(0.0f, modifier.GetWaveFactor());
    size_t bent = 0;
    for (const CFishBodyModifier::BodySegment& segment : modifier.GetSegments())
    {
        Ogre::Radian angle;
        Ogre::Vector3 axis;
        segment.bend.ToAngleAxis(angle, axis);
        if (angle.valueRadians() < 1e-4f)
            continue;
        ++bent;
        EXPECT_NEAR(1.0f, std::fabs(axis.z), 1e-4f) << "a turn in the horizontal plane";
    }
    EXPECT_GE(bent, 1u);

    // Exactly at the limit the wave is gone as well.
    chain.modifier.m_BendAnimationMaxAngle = modifier.GetCurvature();
    chain.Step();
    EXPECT_EQ(0.0f, modifier.GetWaveFactor());
}

// Segments 8 apart reach round the corner from the third one on: three
// points that bend measure no curvature, a fourth does.
TEST_F(BendingTest, ThreeSegmentsMeasureNoCurvature)
{
    Chain three(SceneManager(), 3, true, 8.0f);
    three.Step();
    Ogre::Radian bend;
    Ogre::Vector3 axis;
    three.modifier.GetSegments()[2].bend.ToAngleAxis(bend, axis);
    ASSERT_GT(bend.valueRadians(), 0.5f) << "the third segment lies round the corner";
    EXPECT_EQ(0.0f, three.modifier.GetCurvature());
    EXPECT_EQ(1.0f, three.modifier.GetWaveFactor());

    Chain four(SceneManager(), 4, true, 8.0f);
    four.Step();
    EXPECT_GT(four.modifier.GetCurvature(), 0.5f);
}

TEST_F(BendingTest, ThePhaseStaysWithinATurnAtAnyTime)
{
    Chain chain(SceneManager(), 4, false);
    chain.modifier.m_SinFactor = 0.5f;
    for (float time : {0.3f, 1e3f, 123456.7f, 1e7f, -5e4f})
    {
        chain.Step(time);
        EXPECT_GT(chain.modifier.GetPhase(), -kTwoPi) << time;
        EXPECT_LT(chain.modifier.GetPhase(), kTwoPi) << time;
    }
    EXPECT_NE(0.0f, chain.modifier.GetSegments()[1].waveAngle);
}

TEST_F(BendingTest, ABoneIsSetOncePerStep)
{
    Chain chain(SceneManager(), 4, true);
    chain.modifier.m_SinFactor = 0.5f;
    chain.modifier.m_PositionFactor = 0.5f;
    chain.Step(0.0f);
    Ogre::Node* bone = chain.bones[2];
    const Ogre::Quaternion bent = bone->getOrientation();
    ASSERT_NE(Ogre::Quaternion::IDENTITY, bent);
    bone->setOrientation(Ogre::Quaternion::IDENTITY);
    chain.modifier.Modify(bone);
    EXPECT_EQ(Ogre::Quaternion::IDENTITY, bone->getOrientation()) << "the same step";
    chain.Step(0.0f);
    EXPECT_TRUE(bone->getOrientation().equals(bent, Ogre::Radian(1e-5f)));
}

// Without a path point at the body's length the chain keeps its last pose.
TEST_F(BendingTest, APathWithoutThePointLogsAndKeepsThePose)
{
    Chain chain(SceneManager(), 6, true);
    chain.Step();
    const std::vector<Ogre::Quaternion> pose = chain.Pose();
    const float curvature = chain.modifier.GetCurvature();
    ASSERT_FALSE(harness->Log().Contains("failed to get position"));

    UnitPath empty;
    UnitTrajectoryFunctor nowhere(nullptr, &empty);
    chain.modifier.SetTrajectory(&nowhere);
    chain.Step();
    EXPECT_TRUE(harness->Log().Contains("failed to get position"));
    EXPECT_EQ(pose, chain.Pose());
    EXPECT_EQ(curvature, chain.modifier.GetCurvature());
}

TEST(UnitTrajectoryTest, DirectionsAreTheSegmentsWalkedBack)
{
    UnitPath path;
    path.PushFront(Ogre::Vector3(0, 0, 0));
    path.PushFront(Ogre::Vector3(0, 2, 0));
    path.PushFront(Ogre::Vector3(3, 2, 0));
    UnitTrajectoryFunctor walk(nullptr, &path);
    EXPECT_EQ(Ogre::Vector3::UNIT_X, walk.GetDirection(0.0f));
    EXPECT_EQ(Ogre::Vector3::UNIT_X, walk.GetDirection(3.0f));
    EXPECT_EQ(Ogre::Vector3::UNIT_Y, walk.GetDirection(4.0f));
    // Past the recorded points only zero segments remain: no direction.
    EXPECT_EQ(Ogre::Vector3::ZERO, walk.GetDirection(5.5f));
    EXPECT_EQ(2000u, path.Size());
    EXPECT_EQ(Ogre::Vector3::ZERO, path[1999]);
}

TEST(UnitTrajectoryTest, PointsContinueAlongThePathFromTheLastOne)
{
    UnitPath path;
    for (int x = 0; x <= 20; ++x)
        path.PushFront(Ogre::Vector3(static_cast<float>(x), 0, 0));
    UnitTrajectoryFunctor walk(nullptr, &path);
    walk.Restart();
    Ogre::Vector3 from(20, 0, 0);
    for (float expected : {17.5f, 15.0f, 12.5f})
    {
        from = walk.GetPoint(2.5f, from);
        EXPECT_TRUE(from.positionEquals(Ogre::Vector3(expected, 0, 0), 1e-5f)) << from;
    }
    // Ahead of where the walk stands there is nothing.
    EXPECT_EQ(Ogre::Vector3::ZERO, walk.GetPoint(1.0f, Ogre::Vector3(19.5f, 0, 0)));
}

// The point lies on the segment at the asked distance, off-line centres too.
TEST(UnitTrajectoryTest, ThePointOnASegmentLiesAtTheDistance)
{
    struct Case
    {
        Ogre::Vector3 near, far, centre;
        float r;
    };
    const Case cases[] = {
        {{1, 0, 0}, {5, 0, 0}, {0, 0, 0}, 3.0f},
        {{1, 0.5f, 0}, {6, 0.5f, 0}, {0, 0, 0}, 4.0f},
        {{0, 1, 0}, {4, 4, 0}, {0, 0, 0}, 3.5f},
        {{2, 2, 2}, {2, 2, 9}, {2, 2, 2}, 5.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.near);
        const Ogre::Vector3 point = UnitTrajectoryFunctor::PointOnSegmentAtDistance(
            c.near, c.far, c.near.distance(c.centre), c.far.distance(c.centre), c.centre, c.r);
        EXPECT_NEAR(c.r, point.distance(c.centre), 1e-4f);
        EXPECT_NEAR(c.near.distance(c.far), c.near.distance(point) + point.distance(c.far), 1e-4f);
    }
}
