#include <CAcceleratedValue.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Segment = CAcceleratedValue::Segment;

CAcceleratedValue MakeValue()
{
    CAcceleratedValue value;
    value.MaxSpeed = 2.0f;
    value.Acceleration = 1.0f;
    value.Deceleration = 1.0f;
    return value;
}

void ExpectPlan(const std::vector<Segment>& expected, const CAcceleratedValue& value)
{
    ASSERT_EQ(expected.size(), value.GetSegments().size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].Kind, value.GetSegments()[i].Kind);
        EXPECT_NEAR(expected[i].Duration, value.GetSegments()[i].Duration, 1e-5f);
        EXPECT_EQ(expected[i].Direction, value.GetSegments()[i].Direction);
    }
}

void Advance(CAcceleratedValue& value, float seconds)
{
    const int steps = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < steps; ++i)
        value.Update(1.0f / 60.0f);
}
}

TEST(AcceleratedValue, ALongWayAcceleratesCruisesAndStopsOnTheTarget)
{
    CAcceleratedValue value = MakeValue();
    value.SetTarget(10.0f);
    ExpectPlan({{CAcceleratedValue::Accelerate, 2.0f, 1.0f},
                {CAcceleratedValue::Cruise, 3.0f, 1.0f},
                {CAcceleratedValue::Decelerate, 2.0f, 1.0f}},
               value);

    Advance(value, 2.0f);
    EXPECT_NEAR(2.0f, value.Speed, 1e-4f);
    Advance(value, 5.0f);
    EXPECT_NEAR(10.0f, value.Value, 0.001f);
    EXPECT_NEAR(0.0f, value.Speed, 1e-4f);

    value.Update(1.0f);
    EXPECT_NEAR(10.0f, value.Value, 0.001f) << "idle once the plan is done";
    EXPECT_TRUE(value.GetSegments().empty());
}

TEST(AcceleratedValue, AShortWayPeaksBelowTheMaximumSpeed)
{
    CAcceleratedValue value = MakeValue();
    value.SetTarget(1.0f);
    ExpectPlan({{CAcceleratedValue::Accelerate, 1.0f, 1.0f}, {CAcceleratedValue::Decelerate, 1.0f, 1.0f}}, value);

    float peak = 0.0f;
    for (int i = 0; i < 120; ++i)
    {
        value.Update(1.0f / 60.0f);
        peak = std::max(peak, value.Speed);
    }
    EXPECT_NEAR(1.0f, peak, 1e-4f);
    EXPECT_NEAR(1.0f, value.Value, 0.001f);
}

TEST(AcceleratedValue, TurningAroundBrakesFirst)
{
    CAcceleratedValue value = MakeValue();
    value.SetTarget(10.0f);
    Advance(value, 2.0f);
    ASSERT_NEAR(2.0f, value.Speed, 1e-4f);

    value.SetTarget(-5.0f);
    const float stop = value.Value + 2.0f;
    const float way = stop + 5.0f;
    ExpectPlan({{CAcceleratedValue::Decelerate, 2.0f, 1.0f},
                {CAcceleratedValue::Accelerate, 2.0f, -1.0f},
                {CAcceleratedValue::Cruise, (way - 4.0f) / 2.0f, -1.0f},
                {CAcceleratedValue::Decelerate, 2.0f, -1.0f}},
               value);

    // Each leg may miss by up to one frame's travel.
    const float frameTravel = 2.0f / 60.0f;
    Advance(value, 2.0f);
    EXPECT_NEAR(stop, value.Value, frameTravel);
    Advance(value, 4.0f + (way - 4.0f) / 2.0f);
    EXPECT_NEAR(-5.0f, value.Value, 2.0f * frameTravel);
}

TEST(AcceleratedValue, TheSameTargetReplansNothing)
{
    CAcceleratedValue value = MakeValue();
    value.SetTarget(10.0f);
    Advance(value, 1.0f);
    const size_t left = value.GetSegments().size();
    value.SetTarget(10.0f);
    EXPECT_EQ(left, value.GetSegments().size());
    Advance(value, 6.0f);
    EXPECT_NEAR(10.0f, value.Value, 0.01f);
}

TEST(AcceleratedValue, ATargetAheadWithRoomToStopKeepsGoing)
{
    CAcceleratedValue value = MakeValue();
    value.SetTarget(10.0f);
    Advance(value, 2.0f);
    value.SetTarget(20.0f);
    ASSERT_FALSE(value.GetSegments().empty());
    EXPECT_NE(CAcceleratedValue::Decelerate, value.GetSegments().front().Kind) << "no braking first";
    Advance(value, 10.5f);
    EXPECT_NEAR(20.0f, value.Value, 2.0f / 60.0f);
}

// Stopping mid-way holds the value where it is, at rest, with nothing planned;
// a new target then plans from there.
TEST(AcceleratedValue, StoppingHoldsTheValueWhereItIs)
{
    CAcceleratedValue value = MakeValue();
    value.SetTarget(10.0f);
    Advance(value, 1.0f);
    const float reached = value.Value;
    ASSERT_GT(reached, 0.0f);
    value.Stop();
    EXPECT_EQ(0.0f, value.Speed);
    EXPECT_TRUE(value.GetSegments().empty());
    Advance(value, 1.0f);
    EXPECT_EQ(reached, value.Value);
    value.SetTarget(reached + 1.0f);
    Advance(value, 5.0f);
    EXPECT_NEAR(reached + 1.0f, value.Value, 1e-4f);
}
