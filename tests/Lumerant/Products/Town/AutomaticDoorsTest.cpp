#include "SystemsScene.h"

#include "Town/Doors/AutomaticDoorsForUnits.h"
#include "Town/Doors/CarBarrier.h"

#include <CUnit.h>
#include <Object.h>

#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Town3D::AutomaticDoors;
using Town3D::AutomaticDoorsForUnits;
using Town3D::CarBarrier;

namespace
{
const char* const kShopDoor = "Store_slide_door_01_.*";

// The square's sliding shop door, opened by one unit that the tests move.
class AutomaticDoorsTest : public ::testing::Test
{
protected:
    AutomaticDoorsTest()
    {
        m_Unit.SetPosition(Far());
        m_Units.push_back(&m_Unit);
        m_Doors = std::make_unique<AutomaticDoorsForUnits>(m_Scene.Manager(), kShopDoor, &m_Units);
        m_Doors->SetAnimationParams(0, 19, 19, 39, 1.0f);
        m_Doors->AddToTuning(m_Scene.Tuning(), "AutomaticDoors.Store_slide_door_01");
    }

    Ogre::Vector3 Far() const { return Ogre::Vector3(50, 50, 0); }
    Ogre::Vector3 LeftLeaf() const
    {
        return m_Scene.Manager()->getSceneNode("Store_slide_door_01_01")->_getDerivedPosition();
    }

    // A frame of the door logic at a fixed step of 1/30 s (one animation frame).
    void Frame()
    {
        m_Scene.Frame();
        m_Doors->Update();
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    SystemsScene m_Scene;
    CUnit m_Unit;
    std::vector<CUnit*> m_Units;
    std::unique_ptr<AutomaticDoorsForUnits> m_Doors;
};
}

TEST_F(AutomaticDoorsTest, OpensForANearUnitAndClosesBehindIt)
{
    ASSERT_EQ(m_Doors->GetLeaves().size(), 2u);
    EXPECT_TRUE(m_Doors->GetCenter().positionEquals(Ogre::Vector3(0, 2, 0)));
    const Ogre::Vector3 closed = LeftLeaf();
    Frames(3);
    EXPECT_EQ(m_Doors->GetState(), AutomaticDoors::Closed);

    m_Unit.SetPosition(Ogre::Vector3(0, 1, 0));
    Frame();
    EXPECT_EQ(m_Doors->GetState(), AutomaticDoors::Opening);
    // The callback one frame before the opening's end.
    Frames(17);
    EXPECT_EQ(m_Doors->GetState(), AutomaticDoors::Opening);
    Frames(2);
    EXPECT_EQ(m_Doors->GetState(), AutomaticDoors::Open);
    Frames(3);
    EXPECT_NEAR(LeftLeaf().x, -1.45f, 1e-3f);

    m_Unit.SetPosition(Far());
    Frame();
    EXPECT_EQ(m_Doors->GetState(), AutomaticDoors::Closing);
    Frames(22);
    EXPECT_EQ(m_Doors->GetState(), AutomaticDoors::Closed);
    EXPECT_TRUE(LeftLeaf().positionEquals(closed, 1e-3f));
}

TEST_F(AutomaticDoorsTest, AChangeOfMindReversesFromWhereTheLeavesStand)
{
    m_Unit.SetPosition(Ogre::Vector3(0, 1, 0));
    Frame();
    // 70% of the 19 opening frames.
    Frames(13);
    Ogre::Vector3 before = LeftLeaf();
    m_Unit.SetPosition(Far());
    Frame();
    EXPECT_EQ(m_Doors->GetState(), AutomaticDoors::Closing);
    // One frame's movement at most, never a jump to either end.
    EXPECT_LT(LeftLeaf().distance(before), 0.06f);
    for (int i = 0; i < 5; ++i)
    {
        before = LeftLeaf();
        Frame();
        EXPECT_LT(LeftLeaf().distance(before), 0.06f) << i;
        EXPECT_GT(LeftLeaf().x, before.x - 1e-4f) << "closing moves the left leaf back right";
    }
    // And back again, mid-closing.
    m_Unit.SetPosition(Ogre::Vector3(0, 1, 0));
    before = LeftLeaf();
    Frame();
    EXPECT_EQ(m_Doors->GetState(), AutomaticDoors::Opening);
    EXPECT_LT(LeftLeaf().distance(before), 0.06f);
    before = LeftLeaf();
    Frame();
    EXPECT_LT(LeftLeaf().x, before.x + 1e-4f);
}

TEST_F(AutomaticDoorsTest, RepeatedChangesOfMindNeverMakeTheLeavesJump)
{
    // Frames with the unit near (true) or away, each run broken off
    // part-way: every reversal after the first starts from a movement that
    // itself began part-way through its range.
    const std::pair<bool, int> runs[] = {{true, 14}, {false, 6}, {true, 4}, {false, 3}, {true, 25}};
    // The left leaf slides 0.95 over the 19 opening frames: 0.05 a frame.
    const float oneFrame = 0.95f / 19.0f;
    Ogre::Vector3 before = LeftLeaf();
    int frame = 0;
    for (const auto& [near, count] : runs)
    {
        m_Unit.SetPosition(near ? Ogre::Vector3(0, 1, 0) : Far());
        for (int i = 0; i < count; ++i, ++frame)
        {
            Frame();
            EXPECT_LT(LeftLeaf().distance(before), oneFrame * 1.2f) << "frame " << frame;
            before = LeftLeaf();
        }
    }
    EXPECT_EQ(m_Doors->GetState(), AutomaticDoors::Open);
    EXPECT_NEAR(LeftLeaf().x, -1.45f, 1e-3f);
}

TEST_F(AutomaticDoorsTest, OpensOnlyForAUnitStrictlyInsideTheRadius)
{
    struct Case
    {
        const char* what;
        float radius;
        bool withUnit;
        Ogre::Vector3 position;
        int state;
    };
    const Case cases[] = {
        {"exactly at the radius", 2.0f, true, Ogre::Vector3(2, 2, 0), AutomaticDoors::Closed},
        {"just inside", 2.0f, true, Ogre::Vector3(1.99f, 2, 0), AutomaticDoors::Opening},
        {"radius 0, unit at the centre", 0.0f, true, Ogre::Vector3(0, 2, 0), AutomaticDoors::Closed},
        {"no units", 2.0f, false, Ogre::Vector3(0, 2, 0), AutomaticDoors::Closed},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_Scene.Tuning().SetParameter("AutomaticDoors.Store_slide_door_01.CheckRadius", c.radius);
        m_Unit.SetPosition(c.position);
        std::vector<CUnit*> units;
        if (c.withUnit)
            units.push_back(&m_Unit);
        AutomaticDoorsForUnits doors(m_Scene.Manager(), kShopDoor, &units);
        doors.SetAnimationParams(0, 19, 19, 39, 1.0f);
        doors.AddToTuning(m_Scene.Tuning(), "AutomaticDoors.Store_slide_door_01");
        doors.Update();
        EXPECT_EQ(doors.GetState(), c.state);
    }
}

TEST_F(AutomaticDoorsTest, ANewSpeedDrivesTheNextMovementOnly)
{
    m_Unit.SetPosition(Ogre::Vector3(0, 1, 0));
    Frame();
    Object* leaf = m_Doors->GetLeaves().front();
    EXPECT_FLOAT_EQ(leaf->GetAnimationSpeed(), 1.0f);
    m_Scene.Tuning().SetParameter("AutomaticDoors.Store_slide_door_01.AnimationSpeed", 2.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(leaf->GetAnimationSpeed(), 1.0f);
    m_Unit.SetPosition(Far());
    Frame();
    EXPECT_FLOAT_EQ(leaf->GetAnimationSpeed(), 2.0f);
    // Twice as fast: closed in about half the 20 frames.
    Frames(11);
    EXPECT_EQ(m_Doors->GetState(), AutomaticDoors::Closed);
}

// The leaves keep the callbacks that end a movement: those of doors that
// have gone run with the leaves' animation and change nothing.
TEST_F(AutomaticDoorsTest, DoorsThatWentBeforeTheirLeavesLeaveThemHarmlessCallbacks)
{
    auto gone = std::make_unique<AutomaticDoorsForUnits>(m_Scene.Manager(), kShopDoor, &m_Units);
    gone->SetAnimationParams(0, 19, 19, 39, 1.0f);
    gone.reset();
    m_Unit.SetPosition(Ogre::Vector3(0, 1, 0));
    Frames(22);
    EXPECT_EQ(m_Doors->GetState(), AutomaticDoors::Open);
    m_Unit.SetPosition(Far());
    Frames(23);
    EXPECT_EQ(m_Doors->GetState(), AutomaticDoors::Closed);
}

TEST_F(AutomaticDoorsTest, ADoorWithoutLeavesNeverOpens)
{
    AutomaticDoorsForUnits doors(m_Scene.Manager(), "No_door_.*", &m_Units);
    doors.SetAnimationParams(0, 19, 19, 39, 1.0f);
    m_Unit.SetPosition(Ogre::Vector3(0, 0, 0));
    doors.Update();
    EXPECT_EQ(doors.GetState(), AutomaticDoors::Closed);
}

TEST_F(AutomaticDoorsTest, TheBarrierLiftsForCarsThatExistedWhenItWasMade)
{
    CarBarrier early(m_Scene.Manager(), "Lift_Barrier_01_.*");
    early.SetAnimationParams(0, 19, 19, 39, 1.0f);
    Ogre::SceneNode* car = m_Scene.Manager()->getRootSceneNode()->createChildSceneNode("Sedan_01_FA_CarClone_01");
    CarBarrier late(m_Scene.Manager(), "Lift_Barrier_01_.*");
    late.SetAnimationParams(0, 19, 19, 39, 1.0f);

    // Hidden below the town, off the road.
    car->setPosition(5, -2, -1000);
    m_Scene.Frame();
    late.Update();
    EXPECT_EQ(late.GetState(), AutomaticDoors::Closed);

    car->setPosition(5.5f, -2.5f, 0.5f);
    m_Scene.Frame();
    early.Update();
    late.Update();
    EXPECT_EQ(early.GetState(), AutomaticDoors::Closed);
    EXPECT_EQ(late.GetState(), AutomaticDoors::Opening);
}
