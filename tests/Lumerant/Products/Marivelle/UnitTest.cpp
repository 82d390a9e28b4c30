// Swimming units on the kit: their steering corrections, their level
// planes, their recorded direction, the jaw and the bones, and a long
// seeded swim of the whole flock.
#include "UnitsScene.h"

#include "Marivelle/Units/CFishBodyModifier.h"

#include <OgreBone.h>
#include <OgreEntity.h>
#include <OgreSceneNode.h>
#include <OgreSkeletonInstance.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace Marivelle3D;

namespace
{
struct Flock
{
    explicit Flock(int clones, std::initializer_list<std::pair<std::string, float>> values = {},
                   int unitsPerLevel = 6)
        : scene(new UnitsScene())
        , harness(LoadUnitsScene(scene))
    {
        if (!harness)
            return;
        SetFlockValues(scene->tuning);
        SetValues(scene->tuning, values);
        manager = MakeFlock(*scene, clones, unitsPerLevel);
    }
    Unit& operator[](size_t i) const { return *manager->GetUnits()[i]; }

    UnitsScene* scene;
    std::unique_ptr<SceneHarness> harness;
    std::unique_ptr<DolphinManager> manager;
};

bool IsFinite(const Ogre::Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::vector<Ogre::Quaternion> Orientations(const std::vector<Ogre::Node*>& bones)
{
    std::vector<Ogre::Quaternion> all;
    for (Ogre::Node* bone : bones)
        all.push_back(bone->getOrientation());
    return all;
}

// The body, fin and head bones: everything but the jaw, which every step sets.
std::vector<Ogre::Node*> AnimatedBones(const Unit& unit)
{
    std::vector<Ogre::Node*> bones;
    for (const Unit::BodySegment& segment : unit.GetBodySegments())
        bones.push_back(segment.second);
    Ogre::SkeletonInstance* skeleton = unit.GetEntity()->getSkeleton();
    for (const char* name : {"Bone_LHand01", "Bone_RHand01", "Bone_Spin01", "Bone_Head01", "Bone_Head02"})
        bones.push_back(skeleton->getBone(unit.GetName() + name));
    return bones;
}
}

TEST(UnitTest, ALoneUnitNeedsNoCentreCollisionOrFlockCorrection)
{
    Flock flock(0);
    ASSERT_TRUE(flock.manager);
    flock.manager->Update(0.01f, 0.0f, nullptr);
    const std::map<std::string, Ogre::Vector3>& corrections = flock[0].GetCorrections();
    for (const char* name : {"CenterOfMassCorrection", "FlockSpeedCorrection", "CollisionCorrection",
                             "CollisionOnLevelCorrection", "FlockDirectionFactor"})
    {
        ASSERT_EQ(1u, corrections.count(name)) << name;
        EXPECT_EQ(Ogre::Vector3::ZERO, corrections.at(name)) << name;
    }
}

// Neighbours push apart, weighed by nearness; one on the same spot gives no
// direction and no term.
TEST(UnitTest, NeighboursPushApartButOneOnTheSameSpotAddsNothing)
{
    Flock flock(2, {{".Boids.SetToAll.CollisionFactor", 1.0f}});
    ASSERT_TRUE(flock.manager);
    Unit& unit = flock[0];
    unit.SetHeading(Ogre::Vector3::UNIT_Y);
    unit.SetPosition(Ogre::Vector3(0, 0, 0));
    flock[1].SetPosition(Ogre::Vector3(0, 0, 0));
    flock[2].SetPosition(Ogre::Vector3(10, 0, 0));
    const Ogre::Vector3 away = unit.GetCollisionCorrection(0.1f);
    EXPECT_TRUE(away.positionEquals(Ogre::Vector3(-0.1f, 0, 0), 1e-6f)) << away;
    EXPECT_TRUE(IsFinite(unit.GetHeading()));
    EXPECT_LT(unit.GetHeading().x, 0.0f);

    flock[2].SetPosition(Ogre::Vector3(1000, 0, 0));
    EXPECT_EQ(Ogre::Vector3::ZERO, unit.GetCollisionCorrection(0.1f)) << "out of reach";
}

// The pull toward the centre grows with the speed the step starts at, from
// the slow factor at the lowest speed to the fast one at the highest.
TEST(UnitTest, ThePullTowardTheCentreGrowsWithTheSpeed)
{
    Flock flock(1, {{".Boids.SetToAll.CenterOfMassFactor", 2.0f},
                    {".Boids.SpeedFactor.DolphinSpeedFactorMin", 0.5f},
                    {".Boids.SpeedFactor.DolphinSpeedFactorMax", 1.5f}});
    ASSERT_TRUE(flock.manager);
    for (const auto& [speed, factor] : {std::pair(10.0f, 0.5f), std::pair(35.0f, 1.0f), std::pair(60.0f, 1.5f)})
    {
        SCOPED_TRACE(speed);
        SetValues(flock.scene->tuning, {{".Speeds.NormalSpeed", speed}});
        flock.manager->LoadParameters(0);
        ASSERT_EQ(speed, flock[0].GetSpeed());
        flock[0].SetPosition(Ogre::Vector3(0, 0, 5));
        flock[1].SetPosition(Ogre::Vector3(0, 100, 5));
        flock.manager->Update(0.1f, 0.0f, nullptr);
        const Ogre::Vector3 pull = flock[0].GetCorrections().at("CenterOfMassCorrection");
        EXPECT_TRUE(pull.positionEquals(Ogre::Vector3(0, 0.1f * factor * 2.0f, 0), 1e-6f)) << pull;
    }
}

// The unit's scale widens its collision reach and its obstacle distance;
// the reach on its level and toward the flock's heading stay as set.
TEST(UnitTest, TheScaleWidensOnlyTheCollisionReachAndTheObstacleDistance)
{
    Flock flock(2, {{".Parameters.ScaleMin", 2.0f}, {".Parameters.ScaleMax", 2.0f},
                    {".Boids.SetToAll.CollisionCheckRadius", 40.0f},
                    {".Boids.SetToAll.CollisionOnLevelCheckRadius", 40.0f},
                    {".Boids.SetToAll.FlockDirectionCheckRadius", 60.0f}, {".Boids.SetToAll.CollisionFactor", 1.0f},
                    {".Boids.SetToAll.CollisionOnLevelFactor", 1.0f}, {".Boids.SetToAll.FlockDirectionFactor", 1.0f},
                    {".Boids.SetToAll.ObstacleCheckDistance", 15.0f},
                    {".Boids.SetToAll.ObstacleCorrectionFactor", 1.0f}, {"Boids.Obstacles.Camera_Cylinder01", 3.0f}});
    ASSERT_TRUE(flock.manager);
    Unit& unit = flock[0];
    ASSERT_EQ(2.0f, unit.GetScale());
    ASSERT_EQ(unit.GetLevel(), flock[1].GetLevel());
    unit.SetPosition(Ogre::Vector3::ZERO);
    flock[1].SetHeading(Ogre::Vector3::UNIT_X);
    flock[2].SetPosition(Ogre::Vector3(5000, 0, 0));
    const auto fromNorth = [&unit](Ogre::Vector3 (Unit::*correction)(float)) {
        unit.SetHeading(Ogre::Vector3::UNIT_Y);
        return (unit.*correction)(0.1f);
    };
    struct Case
    {
        float neighbour;
        Ogre::Vector3 collision, onLevel, flockDirection;
    };
    const Ogre::Vector3 away(-0.1f, 0, 0);
    const Ogre::Vector3 along(0.1f, 0, 0);
    const Case cases[] = {
        {35.0f, away, away, along},
        {70.0f, away, Ogre::Vector3::ZERO, Ogre::Vector3::ZERO},
        {90.0f, Ogre::Vector3::ZERO, Ogre::Vector3::ZERO, Ogre::Vector3::ZERO},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.neighbour);
        flock[1].SetPosition(Ogre::Vector3(c.neighbour, 0, 0));
        EXPECT_TRUE(fromNorth(&Unit::GetCollisionCorrection).positionEquals(c.collision, 1e-6f));
        EXPECT_TRUE(fromNorth(&Unit::GetCollisionOnLevelCorrection).positionEquals(c.onLevel, 1e-6f));
        EXPECT_TRUE(fromNorth(&Unit::GetFlockDirectionCorrection).positionEquals(c.flockDirection, 1e-6f));
    }

    // The cylinder (radius 40) 20 beyond its side is within 15 x 2; 60 beyond is not.
    // A unit swimming at it turns aside with the obstacle's weight.
    const Ogre::Vector3 axis = flock.scene->sceneManager->getSceneNode("Camera_Cylinder01")->_getDerivedPosition();
    const Ogre::Vector3 heading = Ogre::Vector3(1.0f, -0.2f, 0.0f).normalisedCopy();
    unit.SetPosition(axis - Ogre::Vector3(60, 0, 0));
    unit.SetHeading(heading);
    EXPECT_TRUE(unit.GetObstaclesCorrection(0.1f).positionEquals(Ogre::Vector3(0, -0.3f, 0), 1e-5f));
    unit.SetPosition(axis - Ogre::Vector3(100, 0, 0));
    unit.SetHeading(heading);
    EXPECT_EQ(Ogre::Vector3::ZERO, unit.GetObstaclesCorrection(0.1f));
}

TEST(UnitTest, AUnitOnAFaceOfTheAreaIsOutside)
{
    Flock flock(0);
    ASSERT_TRUE(flock.manager);
    // The flock's area: 600 x 500 x 200 around (0, 0, 30).
    struct Case
    {
        Ogre::Vector3 position;
        bool outside;
    };
    const Case cases[] = {
        {{0, 0, 30}, false},   {{299.9f, 0, 30}, false}, {{300, 0, 30}, true},
        {{0, -250, 30}, true}, {{0, 0, 130}, true},      {{0, 0, -70}, true},
    };
    Unit& unit = flock[0];
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.position);
        unit.SetPosition(c.position);
        unit.SetHeading(Ogre::Vector3::UNIT_X);
        const Ogre::Vector3 correction = unit.GetAreaDimensionsCorrection(0.5f);
        if (!c.outside)
        {
            EXPECT_EQ(Ogre::Vector3::ZERO, correction);
            continue;
        }
        Ogre::Vector3 home = Ogre::Vector3(0, 0, 30) - c.position;
        home.normalise();
        EXPECT_TRUE(correction.positionEquals(home * 0.5f, 1e-5f)) << correction;
    }
}

TEST(UnitTest, UnitsSwimOnTheirLevelPlanes)
{
    Flock flock(5, {{".Parameters.InitialHeight", 7.0f}}, 2);
    ASSERT_TRUE(flock.manager);
    for (int step = 0; step < 20; ++step)
        flock.manager->Update(0.01f, 0.0f, nullptr);
    for (const std::unique_ptr<Unit>& unit : flock.manager->GetUnits())
    {
        SCOPED_TRACE(unit->GetNode()->getName());
        EXPECT_EQ(static_cast<float>(unit->GetLevel() * 25) + 7.0f, unit->GetPosition().z);
    }
    EXPECT_EQ(0, flock[1].GetLevel());
    EXPECT_EQ(2, flock[5].GetLevel());
}

// Standing still keeps the heading as the direction swum, so the body does
// not jump; with a queue of one it follows the last direction alone.
TEST(UnitTest, AUnitStandingStillKeepsItsHeading)
{
    Flock flock(0, {{".Parameters.NumPrevDirectionPoints", 0.0f}, {".PlaneNoise.StrZ", 0.0f}});
    ASSERT_TRUE(flock.manager);
    Unit& unit = flock[0];
    EXPECT_EQ(1, unit.m_NumPrevDirectionPoints);
    const Ogre::Vector3 heading = Ogre::Vector3(1, 1, 0).normalisedCopy();
    unit.SetHeading(heading);
    unit.SetPosition(Ogre::Vector3(50, 50, 0));
    unit.UpdateNode();
    unit.SetPosition(Ogre::Vector3(50.005f, 50, 0));
    unit.UpdateNode();
    ASSERT_EQ(1u, unit.GetRecentDirections().size());
    EXPECT_TRUE(unit.GetRecentDirections().back().positionEquals(heading, 1e-6f));
    // The model's −y axis points along the direction swum, its back up.
    const Ogre::Quaternion turn = unit.GetRotationNode()->getOrientation();
    EXPECT_TRUE((turn * Ogre::Vector3::NEGATIVE_UNIT_Y).positionEquals(heading, 1e-5f));
    EXPECT_TRUE((turn * Ogre::Vector3::UNIT_Z).positionEquals(Ogre::Vector3::UNIT_Z, 1e-5f));
}

// From its first steps a unit lies along the way it heads, wherever it starts
// and whatever its scale: no bend toward the origin, no failed walk, no NaN.
TEST(UnitTest, AUnitJustStartedLiesStraightAlongItsHeading)
{
    struct Case
    {
        const char* what;
        Ogre::Vector3 start;
        float scale;
    };
    for (const Case& c : {Case{"away from the origin", {200, 150, 0}, 1.0f}, Case{"by the origin", {2, 1, 0}, 1.0f},
                          Case{"scaled to nothing", {200, 150, 0}, 0.0f}})
    {
        SCOPED_TRACE(c.what);
        Flock flock(0,
                    {{".Parameters.ScaleMin", c.scale}, {".Parameters.ScaleMax", c.scale}, {".PlaneNoise.StrZ", 0.0f}});
        ASSERT_TRUE(flock.manager);
        Unit& unit = flock[0];
        unit.SetPosition(c.start);
        unit.SetHeading(Ogre::Vector3::UNIT_X);
        // The first step places the unit; a frame drawn after each step brings its body's nodes along.
        for (int step = 0; step < 4; ++step)
        {
            AdvanceEngineClock(0.01f);
            flock.manager->Update(0.01f, step == 0 ? 0.0f : 0.01f, nullptr);
            DrawnFrame(flock.scene->sceneManager);
        }
        EXPECT_FALSE(flock.harness->Log().Contains("failed to get position"));
        EXPECT_LT(unit.GetRecentDirections().front().angleBetween(Ogre::Vector3::UNIT_X).valueRadians(), 0.05f);
        ASSERT_GE(unit.GetBodyModifier()->GetSegments().size(), 3u);
        for (const CFishBodyModifier::BodySegment& segment : unit.GetBodyModifier()->GetSegments())
        {
            const Ogre::Quaternion& bend = segment.bend;
            ASSERT_NEAR(1.0f, bend.Norm(), 1e-4f) << segment.bone->getName();
            EXPECT_LT(2.0f * std::acos(std::min(1.0f, std::fabs(bend.w))), 0.1f) << segment.bone->getName();
        }
        for (Ogre::Node* bone : AnimatedBones(unit))
            EXPECT_NEAR(1.0f, bone->getOrientation().Norm(), 1e-4f) << bone->getName();
    }
}

TEST(UnitTest, EqualJawAnglesOpenTheMouthToThatAngle)
{
    Flock flock(0, {{".Parts.Mouth.JawMinAngle", 12.0f}, {".Parts.Mouth.JawMaxAngle", 12.0f},
                    {".Parts.Mouth.ClosedMouthTimeMin", 0.05f}, {".Parts.Mouth.ClosedMouthTimeMax", 0.05f},
                    {".Parts.Mouth.OpenMouthTimeMin", 30.0f}, {".Parts.Mouth.OpenMouthTimeMax", 30.0f},
                    {".Parts.Mouth.MaxAngleSpeed", 40.0f}});
    ASSERT_TRUE(flock.manager);
    Unit& unit = flock[0];
    Ogre::Bone* jaw = unit.GetEntity()->getSkeleton()->getBone("Dolphin01Bone_Jaw01");
    const Ogre::Quaternion rest = jaw->getOrientation();
    for (int step = 0; step < 300; ++step)
        unit.UpdateMouth(0.01f);
    EXPECT_NEAR(12.0f, unit.GetJaw().Value, 1e-3f);
    Ogre::Quaternion open = rest;
    open = open * Ogre::Quaternion(Ogre::Degree(-unit.GetJaw().Value), Ogre::Vector3::UNIT_Z);
    EXPECT_TRUE(jaw->getOrientation().equals(open, Ogre::Radian(1e-5f)));
}

TEST(UnitTest, OnlyAnAnimatedStepMovesTheBones)
{
    Flock flock(0, {{".Parts.Head02.Strength.y", 0.1f}, {".Parts.Head02.Frequency.y", 1.0f}});
    ASSERT_TRUE(flock.manager);
    Unit& unit = flock[0];
    const std::vector<Ogre::Node*> bones = AnimatedBones(unit);
    for (int step = 0; step < 5; ++step)
        flock.manager->Update(0.1f, 0.0f, nullptr);
    const std::vector<Ogre::Quaternion> before = Orientations(bones);
    for (int step = 0; step < 50; ++step)
    {
        AdvanceEngineClock(0.1f);
        flock.manager->Update(0.1f, 0.0f, nullptr);
    }
    EXPECT_EQ(before, Orientations(bones)) << "animTime 0 leaves the bones";

    DrawnFrame(flock.scene->sceneManager);
    AdvanceEngineClock(0.1f);
    flock.manager->Update(0.1f, 0.1f, nullptr);
    const std::vector<Ogre::Quaternion> after = Orientations(bones);
    const size_t body = unit.GetBodySegments().size();
    size_t bent = 0;
    for (size_t i = 0; i < bones.size(); ++i)
    {
        const bool moved = !before[i].equals(after[i], Ogre::Radian(1e-4f));
        if (i >= body)
            EXPECT_TRUE(moved) << "fins and head: " << bones[i]->getName();
        bent += moved && i < body ? 1 : 0;
    }
    EXPECT_GE(bent, body / 2) << "the body bends and waves";
}

// The whole flock over 30 s of seeded 0.01 s steps, animated every tenth.
TEST(UnitTest, EighteenUnitsSwimThirtySecondsOnTheirPlanesWithinTheirSpeeds)
{
    Flock flock(17);
    ASSERT_TRUE(flock.manager);
    const Unit& first = flock[0];
    const float lowest = first.m_SpeedPhases.minSpeed;
    const float highest = first.m_SpeedPhases.maxSpeed;
    bool accelerated = false;
    for (int step = 1; step <= 3000; ++step)
    {
        const bool animated = step % 10 == 0;
        if (animated)
            AdvanceEngineClock(0.1f);
        flock.manager->Update(0.01f, animated ? 0.1f : 0.0f, nullptr);
        if (animated)
            DrawnFrame(flock.scene->sceneManager);
        // Until a unit has swum its body's length its tail finds no path
        // behind it; from then on every body lies along its own path.
        if (step == 500)
            flock.harness->Log().Clear();
        for (const std::unique_ptr<Unit>& unit : flock.manager->GetUnits())
        {
            ASSERT_TRUE(IsFinite(unit->GetPosition())) << unit->GetName() << " at step " << step;
            ASSERT_EQ(static_cast<float>(unit->GetLevel() * 25) + 5.0f, unit->GetPosition().z);
            ASSERT_GE(unit->GetSpeed(), lowest);
            ASSERT_LE(unit->GetSpeed(), highest);
            accelerated = accelerated || unit->GetAnimationSpeedFactor() > 2.0f;
        }
    }
    EXPECT_TRUE(accelerated) << "a fast phase speeds the body's wave up";
    EXPECT_FALSE(flock.harness->Log().Contains("failed to get position"));
    for (const std::unique_ptr<Unit>& unit : flock.manager->GetUnits())
    {
        // The flock keeps to its area (600 x 500 around the origin), give or take a turn.
        EXPECT_LT(std::fabs(unit->GetPosition().x), 450.0f) << unit->GetName();
        EXPECT_LT(std::fabs(unit->GetPosition().y), 400.0f) << unit->GetName();
        EXPECT_TRUE(IsFinite(unit->GetNode()->getPosition()));
        for (Ogre::Node* bone : AnimatedBones(*unit))
            EXPECT_FALSE(std::isnan(bone->getOrientation().w)) << bone->getName();
    }
}

// An empty speed range or head-noise range gives no NaN (they divide).
TEST(UnitTest, EqualSpeedLimitsKeepTheUnitsFinite)
{
    Flock flock(3, {{".Speeds.m_MinSpeed", 20.0f}, {".Speeds.m_MaxSpeed", 20.0f}, {".Parts.HeadNoiseSpeedFactor", 0.0f},
                    {".Parts.Head02.Strength.y", 0.2f}});
    ASSERT_TRUE(flock.manager);
    for (int step = 1; step <= 200; ++step)
    {
        AdvanceEngineClock(0.05f);
        flock.manager->Update(0.05f, 0.05f, nullptr);
        DrawnFrame(flock.scene->sceneManager);
    }
    for (const std::unique_ptr<Unit>& unit : flock.manager->GetUnits())
    {
        EXPECT_EQ(20.0f, unit->GetSpeed());
        EXPECT_TRUE(IsFinite(unit->GetPosition()));
        for (Ogre::Node* bone : AnimatedBones(*unit))
            EXPECT_FALSE(std::isnan(bone->getOrientation().w)) << bone->getName();
    }
}
