#include "UnitTestScene.h"

#include <CGlobalTimer.h>
#include <CUnit.h>
#include <SimpleCollision.h>
#include <UnitManager.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Two walkers, A and B (radius 1), whose coroutines call StepA and StepB.
const char* const kPair = R"(
StepA = function(unit) end
StepB = function(unit) end
function Unit:WalkA() while true do StepA(self) coroutine.yield() end end
function Unit:WalkB() while true do StepB(self) coroutine.yield() end end
)";

class UnitCollisionTest : public ::testing::Test
{
protected:
    void Start(const Ogre::Vector3& a, const Ogre::Vector3& b)
    {
        m_Units.AddUnitNodes("DummyA", "MeshA", a);
        m_Units.AddUnitNodes("DummyB", "MeshB", b);
        m_Units.Start(kPair);
        m_Units.Run("A = Manager:AddUnit('DummyA', 'MeshA', 'A', 'WalkA')"
                    " B = Manager:AddUnit('DummyB', 'MeshB', 'B', 'WalkB')");
        m_A = m_Units.Unit("A");
        m_B = m_Units.Unit("B");
        ASSERT_TRUE(m_A && m_B);
    }

    UnitTestScene m_Units;
    CUnit* m_A = nullptr;
    CUnit* m_B = nullptr;
};

Ogre::Vector3 Heading(float degrees)
{
    const float radians = degrees * 0.017453292f;
    return {std::cos(radians), std::sin(radians), 0.0f};
}
}

TEST_F(UnitCollisionTest, OverlapAndNearnessFollowTheRadii)
{
    Start({5, 5, 0}, {5, 5, 0});
    ASSERT_FLOAT_EQ(1.0f, m_A->GetRadius());
    struct Case
    {
        float distance;
        bool collides;
        bool near;
    };
    const Case cases[] = {{1.5f, true, true}, {3.9f, false, true}, {4.0f, false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "distance " << c.distance);
        m_Units.Run("B:ForceSetPosition(" + std::to_string(5.0f + c.distance) + ", 5, 0) A:ForceSetPosition(5, 5, 0)");
        // Nearness is kept until a FollowPath step clears it.
        m_Units.Run("A:FollowPath(5, 20, 0)");
        EXPECT_EQ(c.collides, m_A->DetectCollisions());
        EXPECT_EQ(c.near, m_A->IsNear());
        EXPECT_EQ(c.collides, m_A->WasCollisionDetected());
    }
}

TEST_F(UnitCollisionTest, OnlyAHeadOnUnitWithinTwentyDegreesIsAvoided)
{
    Start({5, 5, 0}, {10, 5, 0});
    m_Units.Run("A:AllowAvoidingCollisions(true) B:AllowAvoidingCollisions(true)");
    m_A->SetDirection(Heading(0));
    struct Case
    {
        float otherHeading;
        bool avoided;
    };
    const Case cases[] = {{180.0f, true}, {160.0f, true}, {200.0f, true}, {159.0f, false}, {90.0f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "other heading " << c.otherHeading);
        m_B->SetDirection(Heading(c.otherHeading));
        EXPECT_EQ(c.avoided ? m_B : nullptr, m_A->FindUnitToAvoid());
    }
    m_B->SetDirection(Heading(180));
    m_Units.Run("B:AllowAvoidingCollisions(false)");
    EXPECT_EQ(nullptr, m_A->FindUnitToAvoid());
}

TEST_F(UnitCollisionTest, ACrowdedUnitShrinksItsRadiusThenSlowsDown)
{
    // Near (3 apart) but not touching.
    Start({5, 5, 0}, {8, 5, 0});
    CGlobalTimer& clock = m_Units.Scene().GetClock();
    const auto step = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 10)); ++i)
        {
            clock.total += 0.1;
            clock.delta = 0.1f;
            m_A->UpdateCongestion();
            m_A->DetectCollisions();
        }
    };
    step(2.0);
    EXPECT_NEAR(0.5f, m_A->GetCollisionFactor(), 0.03f);
    step(2.0);
    EXPECT_NEAR(0.0f, m_A->GetCollisionFactor(), 0.03f);
    EXPECT_FALSE(m_A->IsSlowed());
    step(1.0);
    ASSERT_TRUE(m_A->IsSlowed());
    EXPECT_GE(m_A->GetSpeed(), 5.0f);
    EXPECT_LE(m_A->GetSpeed(), 7.5f);
}

TEST_F(UnitCollisionTest, CrossingWalkersBothArriveWithoutPassingThroughEachOther)
{
    Start({5, 15, 0}, {15, 5, 0});
    m_Units.Run("StepA = function(u) u:FollowPath(25, 15, 0) end StepB = function(u) u:FollowPath(15, 25, 0) end"
                " A:SetSpeed(5) B:SetSpeed(5)");
    float closest = 100.0f;
    for (int frame = 0; frame < 300; ++frame)
    {
        m_Units.Frames(1);
        const Ogre::Vector3 a = m_A->GetPosition();
        const Ogre::Vector3 b = m_B->GetPosition();
        closest = std::min(closest, std::hypot(a.x - b.x, a.y - b.y));
    }
    EXPECT_TRUE(m_A->IsOnPosition());
    EXPECT_TRUE(m_B->IsOnPosition());
    EXPECT_GT(closest, 1.0f);
}

TEST_F(UnitCollisionTest, AHeadOnPairThatMayAvoidTurnsAside)
{
    Start({5, 10, 0}, {25, 10, 0});
    m_Units.Run("A:AllowAvoidingCollisions(true) B:AllowAvoidingCollisions(true)"
                " StepA = function(u) u:FollowPath(30, 10, 0) State = u:GetUnitState() end"
                " StepB = function(u) u:FollowPath(0, 10, 0) end");
    bool avoided = false;
    for (int frame = 0; frame < 120 && !avoided; ++frame)
    {
        m_Units.Frames(1);
        avoided = m_Units.String("State") == "Avoid";
    }
    EXPECT_TRUE(avoided);
}

TEST_F(UnitCollisionTest, AnArcOfAStandingUnitEnds)
{
    Start({5, 5, 0}, {6.5, 5, 0});
    m_Units.Run("A:SetSpeed(0) A:FollowPath(20, 5, 0)");
    ASSERT_TRUE(m_A->DetectCollisions());
    m_A->ResolveCollision(0.0f);
    EXPECT_EQ(CUnit::Resolve, m_A->GetState());
    EXPECT_TRUE(std::isfinite(m_A->GetResolveTimer()));
}

TEST_F(UnitCollisionTest, TheManagerSendsOneOfAHeadOnPairAside)
{
    UnitAltCollisionMode = true;
    Start({5, 10, 0}, {13, 10, 0});
    m_A->SetDirection(Ogre::Vector3::UNIT_X);
    m_B->SetDirection(Ogre::Vector3::NEGATIVE_UNIT_X);
    m_Units.Run("StepA = function(u) u:FollowPath(30, 10, 0) end StepB = function(u) u:FollowPath(0, 10, 0) end");
    int detours = 0;
    for (int frame = 0; frame < 30; ++frame)
    {
        m_Units.Frames(1);
        detours = static_cast<int>(m_A->IsOnDetour()) + static_cast<int>(m_B->IsOnDetour());
        if (detours > 0)
            break;
    }
    EXPECT_EQ(1, detours);
    // A is first and not slower: it steps to its right (-y while heading +x).
    ASSERT_TRUE(m_A->IsOnDetour());
    EXPECT_EQ(CUnit::Resolve, m_A->GetState());
    m_Units.Frames(10);
    EXPECT_LT(m_A->GetPosition().y, 10.0f);
}

TEST_F(UnitCollisionTest, TheManagerSlowsTheLaterOfACrossingPairToHalfSpeed)
{
    UnitAltCollisionMode = true;
    // B reaches the crossing at (10, 10) later.
    Start({7, 10, 0}, {10, 5, 0});
    // Straight lines: the pass predicts from the paths and compares the headings.
    m_A->SetDirection(Ogre::Vector3::UNIT_X);
    m_B->SetDirection(Ogre::Vector3::UNIT_Y);
    m_Units.Run("StepA = function(u) u:MoveTo(30, 10, 0) end StepB = function(u) u:MoveTo(10, 30, 0) end");
    bool slowed = false;
    for (int frame = 0; frame < 10 && !slowed; ++frame)
    {
        m_Units.Frames(1);
        slowed = m_B->IsSlowed();
    }
    ASSERT_TRUE(slowed);
    EXPECT_FALSE(m_A->IsSlowed());
    EXPECT_FLOAT_EQ(5.0f, m_B->GetSpeed());
    ASSERT_EQ(1u, m_Units.Manager().GetCollisions().size());
    const float duration = m_Units.Manager().GetCollisions().front()->Duration;

    // Over once the longer arrival time has passed, or earlier once no meeting is ahead.
    int frames = 0;
    while (m_B->IsSlowed() && frames < 300)
    {
        m_Units.Frames(1);
        ++frames;
    }
    EXPECT_FALSE(m_B->IsSlowed());
    EXPECT_FLOAT_EQ(10.0f, m_B->GetSpeed());
    EXPECT_LE(frames * UnitTestScene::kFrame, duration + 2 * UnitTestScene::kFrame);
    EXPECT_TRUE(m_Units.Manager().GetCollisions().empty());
}

TEST_F(UnitCollisionTest, DeletingAUnitDropsItsMeetings)
{
    UnitAltCollisionMode = true;
    Start({7, 10, 0}, {10, 5, 0});
    m_Units.Run("StepA = function(u) u:FollowPath(30, 10, 0) end StepB = function(u) u:FollowPath(10, 30, 0) end");
    m_Units.Frames(3);
    ASSERT_EQ(1u, m_Units.Manager().GetCollisions().size());
    m_Units.Run("Manager:DeleteUnit('B')");
    EXPECT_TRUE(m_Units.Manager().GetCollisions().empty());
    m_Units.Frames(3);
}

TEST_F(UnitCollisionTest, AHigherUnitPushesALowerOneAsideAndItWaitsHalfASecond)
{
    Start({6.5f, 5, 0}, {5, 5, 0});
    m_B->SetDirection(Ogre::Vector3::UNIT_X);
    EXPECT_FALSE(m_B->PushLowerPriority(m_A));
    m_Units.Run("B:PushLowerPriorityFromPath(true) StepA = function(u) u:FollowPath(20, 5, 0) end");
    EXPECT_FALSE(m_A->PushLowerPriority(m_B));
    ASSERT_TRUE(m_B->PushLowerPriority(m_A));
    const Ogre::Vector3 pushed = m_A->GetPosition();
    EXPECT_NEAR(2.02f, std::hypot(pushed.x - 5.0f, pushed.y - 5.0f), 1e-4f);
    EXPECT_NEAR(6.5f, pushed.x, 1e-4f);
    m_Units.Frames(14);
    EXPECT_EQ(pushed, m_A->GetPosition());
    m_Units.Frames(3);
    EXPECT_NE(pushed, m_A->GetPosition());
}
