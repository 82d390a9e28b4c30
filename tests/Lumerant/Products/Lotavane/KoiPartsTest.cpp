// The koi's parts that need no loaded pond: the aqua volume's cells, boxes,
// sweeps and goal choice, the path and the functor that reads it, the body
// bending, the eye glances, the goal draw, the planner's phases and the
// bone animation players.
#include "Lotavane/Fish/CAquaVolume.h"
#include "Lotavane/Fish/CFishBodyModifier.h"
#include "Lotavane/Fish/CFishGoalSelector.h"
#include "Lotavane/Fish/CFishObjectControl.h"
#include "Lotavane/Fish/CFishPath.h"
#include "Lotavane/Fish/CFishPathPlanner.h"
#include "Lotavane/Fish/CFishTrajectoryFunctor.h"
#include "Lotavane/Fish/CFishWaveTimer.h"
#include "Lotavane/Fish/CRandomRotationModifier.h"
#include "Lotavane/Fish/Object.h"

#include <CGlobalTimer.h>
#include <GeometryHelpers.h>
#include <HeadlessSceneRoot.h>
#include <LogCapture.h>
#include <Rand15.h>
#include <RandomGenerators.h>

#include <OgreAnimation.h>
#include <OgreAnimationTrack.h>
#include <OgreKeyFrame.h>
#include <OgreMath.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTimer.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace Lotavane3D;

namespace
{
const Ogre::Vector3 kKoi(60.0f, 20.4f, 40.4f);

// A region of 10 x 10 x 10 cells of 10 units from the origin.
CAquaVolume SmallVolume()
{
    CAquaVolume volume;
    volume.Init(Ogre::AxisAlignedBox(Ogre::Vector3::ZERO, Ogre::Vector3(100, 100, 100)), Ogre::Vector3(10, 10, 10));
    return volume;
}

Ogre::AxisAlignedBox VolumeBox(float x0, float y0, float z0, float x1, float y1, float z1)
{
    return Ogre::AxisAlignedBox(Ogre::Vector3(x0, y0, z0), Ogre::Vector3(x1, y1, z1));
}

TEST(AquaVolumeTest, BoxesAreBlockedAtTheBorderByMarksAndByObstaclesWhenTheyCount)
{
    CAquaVolume volume = SmallVolume();
    EXPECT_EQ(volume.CellCount(0), 10);
    EXPECT_FALSE(volume.IsBoxBlocked(VolumeBox(20, 20, 20, 40, 40, 40), true));
    // Over the border: blocked although every cell inside is free.
    EXPECT_TRUE(volume.IsBoxBlocked(VolumeBox(90, 20, 20, 101, 40, 40), false));
    EXPECT_TRUE(volume.IsBoxBlocked(VolumeBox(20, -1, 20, 40, 40, 40), false));

    volume.MarkBox(VolumeBox(21, 21, 21, 29, 29, 29), true, true, 0);
    EXPECT_EQ(volume.Cell(2, 2, 2).occupancy, CAquaVolume::kPermanent);
    EXPECT_FALSE(volume.IsBoxBlocked(VolumeBox(20, 20, 20, 40, 40, 40), false));
    EXPECT_TRUE(volume.IsBoxBlocked(VolumeBox(20, 20, 20, 40, 40, 40), true));

    volume.MarkBox(VolumeBox(51, 51, 51, 59, 59, 59), true, false, 3);
    EXPECT_TRUE(volume.IsBoxBlocked(VolumeBox(50, 50, 50, 60, 60, 60), false));
    // A permanent cell takes no koi mark and loses none.
    volume.MarkBox(VolumeBox(21, 21, 21, 29, 29, 29), true, false, 3);
    volume.MarkBox(VolumeBox(21, 21, 21, 29, 29, 29), false, false, 0);
    EXPECT_EQ(volume.Cell(2, 2, 2).occupancy, CAquaVolume::kPermanent);
    // Clearing the marks leaves the obstacles.
    volume.ClearMarks();
    EXPECT_FALSE(volume.IsBoxBlocked(VolumeBox(50, 50, 50, 60, 60, 60), true));
    EXPECT_EQ(volume.Cell(2, 2, 2).occupancy, CAquaVolume::kPermanent);
}

TEST(AquaVolumeTest, OnlyTheOwnerRemovesItsMarksAndTheLastRemovalFreesTheCell)
{
    CAquaVolume volume = SmallVolume();
    const Ogre::AxisAlignedBox cell = VolumeBox(51, 51, 51, 59, 59, 59);
    volume.MarkBox(cell, true, false, 2);
    volume.MarkBox(cell, true, false, 2);
    // Another koi can neither add to nor take from it.
    volume.MarkBox(cell, true, false, 5);
    volume.MarkBox(cell, false, false, 5);
    EXPECT_EQ(volume.Cell(5, 5, 5).occupancy, 2);
    EXPECT_EQ(volume.Cell(5, 5, 5).owner, 2);
    volume.MarkBox(cell, false, false, 2);
    EXPECT_EQ(volume.Cell(5, 5, 5).owner, 2);
    volume.MarkBox(cell, false, false, 2);
    EXPECT_EQ(volume.Cell(5, 5, 5).occupancy, 0);
    EXPECT_EQ(volume.Cell(5, 5, 5).owner, 0);
    volume.MarkBox(cell, false, false, 2);
    EXPECT_EQ(volume.Cell(5, 5, 5).occupancy, 0);
}

TEST(AquaVolumeTest, SweepsStopBeforeTheFirstBlockedStep)
{
    CAquaVolume volume = SmallVolume();
    const Ogre::AxisAlignedBox start = VolumeBox(1, 41, 41, 9, 49, 49);
    // A step longer than the reach answers the reach without a test.
    EXPECT_FLOAT_EQ(volume.SweepBox(VolumeBox(-5, 41, 41, 9, 49, 49), Ogre::Vector3::UNIT_X, 30.0f, 20.0f), 20.0f);
    EXPECT_FLOAT_EQ(volume.SweepBox(start, Ogre::Vector3::UNIT_X, 10.0f, 50.0f), 50.0f);
    volume.MarkBox(VolumeBox(61, 41, 41, 69, 49, 49), true, true, 0);
    EXPECT_FLOAT_EQ(volume.SweepBox(start, Ogre::Vector3::UNIT_X, 10.0f, 80.0f), 50.0f);
}

TEST(AquaVolumeTest, FishBoxHoldsTheBodyAroundThePivot)
{
    const Ogre::AxisAlignedBox box = MakeFishBox({Ogre::Vector3(100, 0, -50), Ogre::Vector3(2, 0, 0)}, kKoi, 0.2f);
    EXPECT_FLOAT_EQ(box.getMinimum().x, 100.0f - 48.0f - 10.2f);
    EXPECT_FLOAT_EQ(box.getMaximum().x, 100.0f + 12.0f + 10.2f);
    EXPECT_FLOAT_EQ(box.getMinimum().y, -10.2f);
    EXPECT_FLOAT_EQ(box.getMaximum().z, -50.0f + 20.2f);
}

TEST(AquaVolumeTest, HeadingsBuildBackFromTheirAngles)
{
    for (const Ogre::Vector3& d : {Ogre::Vector3(1, 0, 0), Ogre::Vector3(-1, 1, 0.5f), Ogre::Vector3(0.2f, -1, -0.7f)})
    {
        const Ogre::Vector3 unit = d.normalisedCopy();
        const Ogre::Vector2 angles = FishHeadingAngles(unit);
        EXPECT_TRUE(MakeYawPitchOrientation(angles.x, angles.y).positionEquals(unit, 1e-5f)) << d;
    }
    // A vertical heading has no yaw of its own: it takes 0.
    EXPECT_FLOAT_EQ(FishHeadingAngles(Ogre::Vector3::UNIT_Z).x, 0.0f);
    EXPECT_FLOAT_EQ(FishHeadingAngles(Ogre::Vector3::UNIT_Z).y, -Ogre::Math::HALF_PI);
}

// A large empty region around the origin for goal choices.
CAquaVolume OpenWater()
{
    CAquaVolume volume;
    volume.Init(Ogre::AxisAlignedBox(Ogre::Vector3(-2000, -2000, -500), Ogre::Vector3(2000, 2000, 15)),
                Ogre::Vector3(50, 50, 50));
    return volume;
}

TEST(AquaVolumeTest, GoalsStayWithinTheWantedStepTheFreeDistanceAndTheMaxStep)
{
    SharedRandom().seed(7);
    CAquaVolume volume = OpenWater();
    const TFishPose pose{Ogre::Vector3(0, 0, -200), Ogre::Vector3::UNIT_X};
    for (float maxStep : {3.4e38f, 70.0f})
        for (int i = 0; i < 50; ++i)
        {
            TFishPose goal;
            ASSERT_TRUE(volume.ChooseGoal(goal, pose, kKoi, 0.2f, Ogre::Vector2(25, 15), Ogre::Vector2::ZERO, maxStep, true));
            const float step = goal.position.distance(pose.position);
            EXPECT_LE(step, std::min(132.0f + 1e-3f, maxStep + 1e-3f));
            EXPECT_GE(step, std::min(0.8f * 120.0f, maxStep) - 1e-3f);
            EXPECT_NEAR(goal.direction.length(), 1.0f, 1e-5f);
        }
    // Walls close in to within a step: no free heading, no goal.
    CAquaVolume tight;
    tight.Init(Ogre::AxisAlignedBox(Ogre::Vector3(-100, -100, -300), Ogre::Vector3(100, 100, -100)), Ogre::Vector3(50, 50, 50));
    TFishPose untouched{Ogre::Vector3(1, 2, 3), Ogre::Vector3::UNIT_Y};
    EXPECT_FALSE(tight.ChooseGoal(untouched, pose, kKoi, 0.2f, Ogre::Vector2(25, 15), Ogre::Vector2::ZERO, 1e9f, true));
    EXPECT_EQ(untouched.position, Ogre::Vector3(1, 2, 3));
}

TEST(AquaVolumeTest, FarFromTheCentreOnlyTheHomingTurnActsCappedAtTwiceTheYawLimit)
{
    SharedRandom().seed(3);
    CAquaVolume volume = OpenWater();
    // 1000 units out along +x heading +y: home lies 90 degrees to the left;
    // the turn is cut at twice the 25 degree limit, whatever the noise and the preference.
    const TFishPose pose{Ogre::Vector3(1000, 0, -200), Ogre::Vector3::UNIT_Y};
    for (int i = 0; i < 20; ++i)
    {
        TFishPose goal;
        ASSERT_TRUE(volume.ChooseGoal(goal, pose, kKoi, 0.2f, Ogre::Vector2(25, 15), Ogre::Vector2(-20, 0), 1e9f, false));
        const float yaw = FishHeadingAngles(goal.direction).x / 0.017453292f;
        EXPECT_NEAR(yaw, 90.0f + 50.0f, 1e-2f);
    }
}

TEST(FishWaveTimerTest, ASourceDropsAtOnceThenAfterItsCountdownAndAtOnceAfterAPause)
{
    CFishWaveTimer timer;
    // A new source drops on its first active frame.
    EXPECT_TRUE(timer.Expired(10.0));
    timer.Restart(0.5f);
    EXPECT_FALSE(timer.Expired(10.25));
    EXPECT_FALSE(timer.Expired(10.375));
    EXPECT_TRUE(timer.Expired(10.5));
    timer.Restart(1.5f);
    EXPECT_FALSE(timer.Expired(10.6));
    // Quiet for a minute (no calls while the source is inactive): the pause
    // has taken the countdown off, so it drops on its first frame back.
    EXPECT_TRUE(timer.Expired(70.0));
    timer.Restart(1.5f);
    EXPECT_FALSE(timer.Expired(70.1));
}

TEST(FishPathTest, AStartedPathRunsOneUnitTowardTheCentre)
{
    CFishPath path;
    path.Start(Ogre::Vector3(100, 0, -80));
    ASSERT_EQ(path.SegmentCount(), 1u);
    EXPECT_EQ(path.ControlPoint(0, 0), Ogre::Vector3(100, 0, -80));
    EXPECT_EQ(path.ControlPoint(0, 1), Ogre::Vector3(100, 0, -80));
    EXPECT_EQ(path.ControlPoint(0, 2), Ogre::Vector3(99, 0, -80));
    EXPECT_EQ(path.ControlPoint(0, 3), Ogre::Vector3(98, 0, -80));
    EXPECT_NEAR(path.Length(), 1.0f, 1e-3f);
    EXPECT_TRUE(path.GetEnd().direction.positionEquals(Ogre::Vector3::NEGATIVE_UNIT_X, 1e-5f));

    path.AddPoint(Ogre::Vector3(60, 10, -80));
    ASSERT_EQ(path.SegmentCount(), 2u);
    EXPECT_EQ(path.ControlPoint(1, 0), Ogre::Vector3(100, 0, -80));
    EXPECT_EQ(path.ControlPoint(1, 3), Ogre::Vector3(60, 10, -80));
    std::vector<float> samples;
    path.GetSampleDistances(samples);
    ASSERT_EQ(samples.size(), 3u);
    EXPECT_FLOAT_EQ(samples[1], path.SegmentStartAt(1.5f));
    EXPECT_FLOAT_EQ(samples[2], path.Length() - 0.2f);
    // A new point only steers: the curve runs one point behind it, here from 99 to 98.
    EXPECT_TRUE(path.GetPointAt(path.Length() - 1e-3f).position.positionEquals(Ogre::Vector3(98, 0, -80), 0.01f));
}

TEST(FishPathTest, TheFunctorReadsBehindTheHeadButNeverPastTheEnds)
{
    CFishPath path;
    CFishTrajectoryFunctor functor(path);
    EXPECT_EQ(functor.GetPoint(0.0f), Ogre::Vector3(1e20f, 1e20f, 1e20f));
    EXPECT_EQ(functor.GetDirection(0.0f), Ogre::Vector3::UNIT_Z);
    path.Start(Ogre::Vector3(500, 0, -50));
    for (float x : {400.0f, 300.0f, 200.0f})
        path.AddPoint(Ogre::Vector3(x, 0, -50));
    const float length = path.Length();
    functor.distance = length + 50.0f;
    EXPECT_TRUE(functor.GetPoint(0.0f).positionEquals(path.GetPointAt(length - 0.2f).position, 1e-4f));
    functor.distance = 10.0f;
    EXPECT_TRUE(functor.GetPoint(100.0f).positionEquals(path.GetPointAt(0.0f).position, 1e-4f));
    functor.distance = 150.0f;
    EXPECT_TRUE(functor.GetPoint(60.0f).positionEquals(path.GetPointAt(120.0f).position, 1e-4f));
}

TEST(FishPathTest, ThePositionAloneIsThePointOfThePose)
{
    CFishPath path;
    EXPECT_EQ(path.GetPositionAt(3.0f), path.GetPointAt(3.0f).position);
    path.Start(Ogre::Vector3(500, 0, -50));
    for (const Ogre::Vector3& p : {Ogre::Vector3(400, 30, -50), Ogre::Vector3(330, 90, -40), Ogre::Vector3(300, 200, -60)})
        path.AddPoint(p);
    // Before the start, on a segment's seam, inside one, at and past the end.
    const float seam = path.SegmentStartAt(path.Length() - 1.0f);
    for (const float distance : {-5.0f, 0.0f, seam, seam + 17.5f, path.Length(), path.Length() + 9.0f})
        EXPECT_EQ(path.GetPositionAt(distance), path.GetPointAt(distance).position) << distance;
}

class KoiNodesTest : public ::testing::Test
{
protected:
    KoiNodesTest() { m_Clock.fixedStep = 0.1f; }
    Ogre::SceneManager* Scene() const { return m_Root.GetSceneManager(); }
    // A straight path along -x through the origin, from x = 400.
    void StraightPath()
    {
        m_Path.Start(Ogre::Vector3(400, 0, -50));
        for (float x = 300.0f; x >= -300.0f; x -= 100.0f)
            m_Path.AddPoint(Ogre::Vector3(x, 0, -50));
    }

    HeadlessSceneRoot m_Root;
    Ogre::Timer m_Timer;
    CGlobalTimer m_Clock{&m_Timer};
    CFishPath m_Path;
};

TEST_F(KoiNodesTest, BodyBendingFollowsThePathAndStopsTheFrontWaveInTightTurns)
{
    StraightPath();
    CFishTrajectoryFunctor functor(m_Path);
    functor.distance = 300.0f;
    CFishBodyModifier body;
    std::vector<Ogre::SceneNode*> bones;
    for (int i = 0; i < 9; ++i)
    {
        bones.push_back(Scene()->getRootSceneNode()->createChildSceneNode());
        body.AddSegment(bones.back(), 20.0f * static_cast<float>(i));
    }
    // No functor yet: nothing moves.
    body.Update(0.1f);
    body.Modify(bones[0]);
    EXPECT_EQ(bones[0]->getOrientation(), Ogre::Quaternion::IDENTITY);

    // A straight path without a wave: no bend at all.
    body.functor = &functor;
    body.amplitude = 0.0f;
    body.Update(0.1f);
    for (const auto& segment : body.Segments())
        EXPECT_NEAR(segment.angle, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(body.attenuation, 1.0f);

    // A right-angle corner under the body, the head 30 units past it.
    CFishPath corner;
    corner.Start(Ogre::Vector3(400, 0, -50));
    for (const Ogre::Vector3& p : {Ogre::Vector3(350, 0, -50), Ogre::Vector3(300, 0, -50), Ogre::Vector3(300, 50, -50),
                                   Ogre::Vector3(300, 100, -50)})
        corner.AddPoint(p);
    CFishTrajectoryFunctor bent(corner);
    bent.distance = corner.Length() - 20.0f;
    body.functor = &bent;
    // At 200 units per second and above every segment follows the path fully;
    // at speed 0 segment i follows it by 1 - 0.1 (i + 1): 0.9 for the first, 0.1 for the ninth.
    body.swimSpeed = 400.0f;
    body.Update(0.0f);
    const std::vector<CFishBodyModifier::Segment> fast = body.Segments();
    body.swimSpeed = 0.0f;
    body.Update(0.0f);
    int bentSegments = 0;
    for (size_t i = 0; i < 9; ++i)
    {
        const float front = std::min(0.1f * static_cast<float>(i + 1), 1.0f);
        EXPECT_NEAR(body.Segments()[i].angle, fast[i].angle * (1.0f - front), 1e-5f) << i;
        bentSegments += std::fabs(fast[i].angle) > 0.05f ? 1 : 0;
    }
    EXPECT_GE(bentSegments, 2);
    EXPECT_NEAR(body.Segments()[0].angle, fast[0].angle * 0.9f, 1e-5f);
    // The whole bend at full speed is about a right angle, over 0.4 pi: the
    // front undulation is switched off for the next update.
    body.swimSpeed = 400.0f;
    body.Update(0.0f);
    float sum = 0.0f;
    for (const auto& segment : body.Segments())
        sum += segment.angle;
    EXPECT_GE(std::fabs(sum), 0.4f * Ogre::Math::PI);
    EXPECT_FLOAT_EQ(body.attenuation, 0.0f);
    body.Modify(bones[4]);
    const Ogre::Quaternion expected(Ogre::Radian(body.Segments()[4].angle), Ogre::Vector3::NEGATIVE_UNIT_Y);
    EXPECT_TRUE(bones[4]->getOrientation().equals(expected, Ogre::Radian(1e-4f)));

    LogCapture log;
    Ogre::SceneNode* stranger = Scene()->getRootSceneNode()->createChildSceneNode("Stranger");
    body.Modify(stranger);
    EXPECT_TRUE(log.Contains("Lotavane3D::CFishBodyModifier::Modify: Cannot find segment for object Stranger"));
    EXPECT_EQ(stranger->getOrientation(), Ogre::Quaternion::IDENTITY);
}

// Reads a path through a real functor and counts the readings.
class CountingTrajectory : public CTrajectoryFunctorInterface
{
public:
    explicit CountingTrajectory(CFishTrajectoryFunctor& inner) : m_Inner(inner) {}
    Ogre::Vector3 GetPoint(float offset) override
    {
        ++points;
        return m_Inner.GetPoint(offset);
    }
    Ogre::Vector3 GetDirection(float offset) override
    {
        ++directions;
        return m_Inner.GetDirection(offset);
    }
    int points = 0;
    int directions = 0;

private:
    CFishTrajectoryFunctor& m_Inner;
};

TEST_F(KoiNodesTest, BodyBendingReadsEachBonesPointOnceAndTheDirectionsAtTheEnds)
{
    StraightPath();
    CFishTrajectoryFunctor functor(m_Path);
    functor.distance = 300.0f;
    CountingTrajectory counting(functor);
    // A lone bone reads its point and its direction; nine bones their points
    // and the directions at the head and the tail, every update alike.
    for (const int bones : {1, 9})
    {
        CFishBodyModifier body;
        body.functor = &counting;
        for (int i = 0; i < bones; ++i)
            body.AddSegment(Scene()->getRootSceneNode()->createChildSceneNode(), 20.0f * static_cast<float>(i));
        for (int update = 0; update < 2; ++update)
        {
            counting.points = counting.directions = 0;
            body.Update(0.1f);
            EXPECT_EQ(counting.points, bones) << bones;
            EXPECT_EQ(counting.directions, bones > 1 ? 2 : 1) << bones;
        }
    }
}

TEST_F(KoiNodesTest, EyesGlanceInStepsAboutXAndZOnly)
{
    SharedRandom().seed(11);
    CRandomRotationModifier eyes;
    eyes.maxAngleX = 0.34906584f;
    eyes.maxAngleZ = 0.34906584f;
    eyes.periodMin = 0.3f;
    eyes.periodMax = 2.5f;
    Ogre::SceneNode* eye = Scene()->getRootSceneNode()->createChildSceneNode();
    int changes = 0;
    Ogre::Quaternion last = Ogre::Quaternion::IDENTITY;
    float sinceChange = 0.0f;
    for (int frame = 0; frame < 600; ++frame)
    {
        m_Clock.Update();
        eye->setOrientation(Ogre::Quaternion::IDENTITY);
        eyes.Modify(eye);
        sinceChange += 0.1f;
        if (eyes.Rotation() != last)
        {
            if (changes > 0)
            {
                EXPECT_GE(sinceChange, 0.3f - 1e-3f);
                EXPECT_LE(sinceChange, 2.6f);
            }
            ++changes;
            sinceChange = 0.0f;
            last = eyes.Rotation();
            // Built as Y, then X, then Z turns: no Y angle, X and Z within 20 degrees.
            Ogre::Matrix3 axes;
            eyes.Rotation().ToRotationMatrix(axes);
            Ogre::Radian y, x, z;
            axes.ToEulerAnglesYXZ(y, x, z);
            EXPECT_NEAR(y.valueRadians(), 0.0f, 1e-4f);
            EXPECT_LE(std::fabs(x.valueRadians()), 0.34906584f + 1e-4f);
            EXPECT_LE(std::fabs(z.valueRadians()), 0.34906584f + 1e-4f);
        }
        EXPECT_TRUE((eye->getOrientation() * Ogre::Vector3::UNIT_Y).positionEquals(eyes.Rotation() * Ogre::Vector3::UNIT_Y, 1e-4f));
    }
    EXPECT_GT(changes, 20);
}

TEST_F(KoiNodesTest, PlayersLoopAsOftenAsAskedAndBonesWithoutAnimationStayPut)
{
    Ogre::SceneNode* still = Scene()->getRootSceneNode()->createChildSceneNode("Still");
    still->setPosition(1, 2, 3);
    Object inert(still, Scene());
    inert.Start(-1);
    m_Clock.Update();
    inert.Update();
    EXPECT_FALSE(inert.HasAnimation());
    EXPECT_EQ(still->getPosition(), Ogre::Vector3(1, 2, 3));

    // A one-second animation moving its bone from x = 0 to x = 10.
    const auto makePlayer = [this](const std::string& name) {
        Ogre::SceneNode* bone = Scene()->getRootSceneNode()->createChildSceneNode(name);
        Ogre::Animation* animation = Scene()->createAnimation(name + "_anim", 1.0f);
        Ogre::NodeAnimationTrack* track = animation->createNodeTrack(0, bone);
        track->createNodeKeyFrame(0.0f)->setTranslate(Ogre::Vector3::ZERO);
        track->createNodeKeyFrame(1.0f)->setTranslate(Ogre::Vector3(10, 0, 0));
        return std::make_unique<Object>(bone, Scene());
    };
    const struct
    {
        int loops;
        int playingFrames;
    } cases[] = {{0, 10}, {1, 10}, {3, 30}, {-1, 100}};
    int bone = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.loops);
        std::unique_ptr<Object> player = makePlayer("Bone" + std::to_string(bone++));
        player->Start(c.loops);
        int playing = 0;
        for (int frame = 0; frame < 100 && player->IsPlaying(); ++frame)
        {
            m_Clock.Update();
            player->Update();
            playing += player->IsPlaying() ? 1 : 0;
        }
        // The frame that passes the end stops it (at the end), so it played through the loops.
        EXPECT_NEAR(playing, c.playingFrames, 1);
    }
}

TEST(FishGoalSelectorTest, GoalsComeFromTheirTablesByProbability)
{
    SharedRandom().seed(5);
    SeedRand15(5);
    CFishGoalSelector selector;
    TFishGoalSettings settings;
    settings.probabilities = {0.0f, 0.0f, 2.0f};
    settings.researchPoints = {{0.3f, 0.4f, 0.6f}};
    selector.SetSettings(settings);
    EXPECT_EQ(selector.Probabilities(), (std::vector<float>{0.0f, 0.0f, 1.0f}));
    const TFishGoal research = selector.DrawGoal();
    EXPECT_EQ(research.type, kFishGoalResearch);
    EXPECT_EQ(research.centre, Ogre::Vector3(0.3f, 0.4f, 0.6f));
    EXPECT_FLOAT_EQ(research.stayLength, 1200.0f);

    const TFishGoal air = selector.MakeGoal(kFishGoalAir);
    EXPECT_EQ(air.climbBias, Ogre::Vector3(0, 0, 3.5f));
    EXPECT_GE(air.stayLength, 110.0f);
    EXPECT_LT(air.stayLength, 310.0f);
    EXPECT_FLOAT_EQ(selector.MakeGoal(kFishGoalBottom).tolerance.z, 0.48f);

    // Probabilities that never reach the draw: the draw still fills a goal.
    settings.probabilities = {1e-9f, 0.0f, 0.0f};
    selector.SetSettings(settings);
    std::vector<float> tiny = {-1.0f, 0.5f};
    LogCapture log;
    selector.Normalize(tiny);
    EXPECT_TRUE(log.Contains("Error: Bad sum of fish goal probabilities -0.500000 [probs:"));
    EXPECT_EQ(tiny, (std::vector<float>{-1.0f, 0.5f, 0.0f}));
}

TEST(FishCurveTest, TablesInterpolateBetweenEvenlySpreadSamples)
{
    EXPECT_FLOAT_EQ(EvaluateFishCurve(0, 1, {}, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(EvaluateFishCurve(0, 1, {0.7f}, 5.0f), 0.7f);
    EXPECT_FLOAT_EQ(EvaluateFishCurve(0, 1, {0.6f, 1.0f, 1.6f}, 0.75f), 1.3f);
    // Outside the range the end segment goes on.
    EXPECT_FLOAT_EQ(EvaluateFishCurve(-1, 1, {0.0f, 1.0f}, 3.0f), 2.0f);
}
}
