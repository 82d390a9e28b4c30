#include "SurfaceGrid.h"
#include "UnitTestScene.h"

#include <CGlobalTimer.h>
#include <CUnit.h>
#include <CUnitSurface.h>
#include <UnitController.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A walker at (5, 5) whose coroutine calls the step in "Step" every frame.
const char* const kWalker = R"(
Step = function(unit) end
function Unit:Walk()
    while true do
        Step(self)
        coroutine.yield()
    end
end
)";

class UnitMotionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Units.AddUnitNodes("Dummy", "Mesh", {5, 5, 0});
        m_Units.Start(kWalker);
        m_Units.Run("Walker = Manager:AddUnit('Dummy', 'Mesh', 'Walker', 'Walk')");
        m_Unit = m_Units.Unit("Walker");
        ASSERT_NE(nullptr, m_Unit);
    }

    UnitTestScene m_Units;
    CUnit* m_Unit = nullptr;
};
}

TEST(UnitSpeedProfileTest, RisesHoldsAndFallsOverThePath)
{
    struct Case
    {
        float travelled;
        float total;
        float expected;
    };
    // max 10, min 1, both distances 10.
    const Case cases[] = {
        {0.0f, 10.0f, 1.0f},    {4.9f, 10.0f, 5.41f}, {5.0f, 10.0f, 10.0f}, {5.1f, 10.0f, 5.41f},
        {10.0f, 10.0f, 1.0f},   {0.0f, 0.0f, 10.0f},  {5.0f, 30.0f, 5.5f},  {15.0f, 30.0f, 10.0f},
        {25.0f, 30.0f, 5.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "travelled " << c.travelled << " of " << c.total);
        EXPECT_NEAR(c.expected, EvaluateSpeedProfile(10.0f, 1.0f, 10.0f, 10.0f, c.travelled, c.total), 1e-4f);
    }
}

TEST_F(UnitMotionTest, AutomaticAccelerationRisesTowardTheMiddleOfAShortPath)
{
    m_Units.Run("Walker:SetUseAcceleration(true) Walker:SetMaxSpeed(10) Walker:SetMinSpeed(1)"
                " Step = function(u) u:MoveTo(15, 5, 0) end");
    // The first frame lays the path.
    m_Units.Frames(1);
    float previous = 0.0f;
    for (int frame = 0; frame < 100 && m_Unit->GetDistance() < 4.5f; ++frame)
    {
        m_Units.Frames(1);
        EXPECT_GE(m_Unit->GetSpeed(), previous);
        previous = m_Unit->GetSpeed();
    }
    EXPECT_GT(previous, 1.0f);
    EXPECT_LT(previous, 5.5f);
}

TEST_F(UnitMotionTest, ManualAccelerationWithEqualLimitsNeverMoves)
{
    m_Units.Run("Walker:SetUseAcceleration(true) Walker:SetAccelerationType('Manual')"
                " Walker:SetMaxSpeed(4) Walker:SetMinSpeed(4) Walker:SetSpeed(3) Walker:SetDestSpeed(8)"
                " Step = function(u) u:MoveTo(15, 5, 0) end");
    m_Units.Frames(30);
    EXPECT_FLOAT_EQ(3.0f, m_Unit->GetSpeed());

    m_Units.Run("Walker:SetMinSpeed(0)");
    m_Units.Frames(1);
    // 0.5 / 10 * 4^2 per second.
    EXPECT_NEAR(3.0f + 0.8f * UnitTestScene::kFrame, m_Unit->GetSpeed(), 1e-5f);
}

TEST_F(UnitMotionTest, AHeadingNearTwoPiTurnsUpwardAcrossIt)
{
    CGlobalTimer& clock = m_Units.Scene().GetClock();
    clock.delta = 0.1f;
    m_Unit->RotateTowards(6.2f);
    ASSERT_FLOAT_EQ(6.2f, m_Unit->GetHeading());
    // pi/2 per second for 0.1 s, the short way.
    EXPECT_NEAR(6.2f + 0.15707964f, m_Unit->RotateTowards(0.1f), 1e-5f);
    EXPECT_FLOAT_EQ(0.1f, m_Unit->RotateTowards(0.1f));
}

TEST_F(UnitMotionTest, AZeroVerticalSpeedFreezesHeightOnASlope)
{
    // Ground rising one unit per column.
    FillSurface(m_Units.Controller().GetSurface(), std::vector<std::string>(41, std::string(41, '.')), 1.0f, 1.0f,
                [](int, int column) { return static_cast<float>(column); });
    m_Units.Run("Walker:SetZPosChangeSpeed(0) Step = function(u) u:MoveTo(15, 5, 0) end");
    m_Units.Frames(20);
    EXPECT_GT(m_Unit->GetPosition().x, 8.0f);
    EXPECT_FLOAT_EQ(0.0f, m_Unit->GetPosition().z);

    m_Units.Run("Walker:SetZPosChangeSpeed(100)");
    m_Units.Frames(1);
    // Up toward the ground by at most 100 units a second.
    EXPECT_NEAR(100.0 * UnitTestScene::kFrame, m_Unit->GetPosition().z, 1e-3f);
}

TEST_F(UnitMotionTest, FollowPathToTheReachedGoalWalksAgainWhileMoveToStays)
{
    m_Units.Run("Step = function(u) u:FollowPath(15, 5, 0) end");
    m_Units.Frames(1);
    for (int frame = 0; frame < 60 && !m_Unit->IsOnPosition(); ++frame)
        m_Units.Frames(1);
    ASSERT_TRUE(m_Unit->IsOnPosition());
    EXPECT_EQ(Ogre::Vector3(15, 5, 0), m_Unit->GetPosition());
    // The same goal again: back to the start of the same path.
    m_Units.Frames(1);
    EXPECT_LT(m_Unit->GetPosition().x, 6.0f);

    m_Units.Run("Step = function(u) u:MoveTo(12, 5, 0) end");
    m_Units.Frames(60);
    ASSERT_TRUE(m_Unit->IsOnPosition());
    const Ogre::Vector3 reached = m_Unit->GetPosition();
    m_Units.Frames(5);
    EXPECT_TRUE(m_Unit->IsOnPosition());
    EXPECT_EQ(reached, m_Unit->GetPosition());
}

TEST_F(UnitMotionTest, AnUnreachableGoalCountsAsArrived)
{
    m_Units.Run("Walker:OutputDebugInfo(true) Step = function(u) u:FollowPath(500, 500, 0) end");
    m_Units.Frames(2);
    EXPECT_TRUE(m_Unit->IsOnPosition());
    EXPECT_EQ(Ogre::Vector3(5, 5, 0), m_Unit->GetPosition());
}

TEST_F(UnitMotionTest, TurnToPositionAtOnceKeepsItsHeading)
{
    m_Units.Run("Walker:TurnToPositionAtOnce(5, 15, 0)");
    const float heading = m_Unit->GetHeading();
    // Facing +Y: pi/2 from +X, plus the model's quarter turn.
    EXPECT_NEAR(3.1415927f, heading, 1e-5f);
    m_Units.Run("Walker:SetSpeed(0) Step = function(u) u:Move() end");
    m_Units.Frames(3);
    EXPECT_NEAR(heading, m_Unit->GetHeading(), 1e-5f);
}

TEST_F(UnitMotionTest, AnAnimationSetWithoutLoopIsConsumed)
{
    m_Units.Run("for _, name in ipairs({'walk', 'run', 'stop'}) do Walker:AddMatrixAnimation(name, 0, 10) end"
                " for _, name in ipairs({'walk', 'run', 'stop'}) do Walker:AddAnimationToSet(name) end"
                " Walker:SetUseAnimationSet(true)");
    // The nodes have no tracks: every animation ends between two frames.
    m_Units.Frames(2);
    m_Units.Run("Count = Walker:GetNumAnimationsInSet() Current = Walker:GetCurrentSetAnimation()");
    EXPECT_EQ(2, m_Units.Number("Count"));
    EXPECT_EQ("run", m_Units.String("Current"));
    m_Units.Frames(3);
    m_Units.Run("Count = Walker:GetNumAnimationsInSet() Current = Walker:GetCurrentSetAnimation()");
    EXPECT_EQ(0, m_Units.Number("Count"));
    EXPECT_EQ("", m_Units.String("Current"));

    m_Units.Run("Walker:AddAnimationToSet('walk') Walker:AddAnimationToSet('run') Walker:SetAnimationSetLoop(true)");
    m_Units.Frames(6);
    m_Units.Run("Count = Walker:GetNumAnimationsInSet()");
    EXPECT_EQ(2, m_Units.Number("Count"));
}

TEST_F(UnitMotionTest, AFinishedCoroutineLogsTwoLinesEveryFrame)
{
    m_Units.Run("function Unit:Once() end Walker:AddCoroutine('Once')");
    m_Units.Frames(1);
    const size_t mark = m_Units.Mark();
    m_Units.Frames(2);
    const std::vector<std::string> lines = m_Units.LinesSince(mark);
    ASSERT_EQ(4u, lines.size());
    EXPECT_EQ("Error while updating units (coroutine Walker_coroutine2).", lines[0]);
    EXPECT_EQ("LUA: cannot resume dead coroutine", lines[1]);
    EXPECT_EQ(lines[0], lines[2]);
}
