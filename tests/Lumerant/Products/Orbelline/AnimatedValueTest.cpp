// The eased animated value: its easings, the order of its callbacks and the
// clock speed below which it stands still.
#include "Orbelline/Animation/AnimatedValue.h"

#include <CGlobalTimer.h>

#include <OgreTimer.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using Orbelline3D::CAnimatedValue;

namespace
{
class AnimatedValueTest : public ::testing::Test
{
protected:
    AnimatedValueTest() { m_Clock.fixedStep = 0.25f; }

    // The engine clock moves by a quarter second, then the value steps.
    float Step(CAnimatedValue<float>& value)
    {
        m_Clock.Update();
        return value.Update();
    }

    Ogre::Timer m_Timer;
    CGlobalTimer m_Clock{&m_Timer};
};
}

TEST_F(AnimatedValueTest, EachEasingShapesAQuarterOfTheWay)
{
    const struct
    {
        int easing;
        float expected;
    } cases[] = {
        {0, 0.25f}, {1, 0.0625f}, {2, 0.38268343f}, {3, 0.14644662f}, {4, 0.5f},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE("easing " + std::to_string(test.easing));
        CAnimatedValue<float> value;
        value.SetEasing(test.easing);
        value.SetCustomEasing([](float p) { return std::sqrt(p); });
        value.Start(10.0f, 20.0f, 1.0f);
        EXPECT_FLOAT_EQ(10.0f, value.GetValue());
        EXPECT_NEAR(10.0f + 10.0f * test.expected, Step(value), 1e-4f);
        EXPECT_NEAR(test.expected, value.GetProgress(), 1e-5f);
    }
}

TEST_F(AnimatedValueTest, TheValueArrivesOnceAndThenHolds)
{
    CAnimatedValue<float> value;
    std::vector<float> finished;
    value.SetOnFinish([&](float& v) { finished.push_back(v); });
    value.Start(0.0f, 4.0f, 1.0f);
    for (int step = 0; step < 6; ++step)
        Step(value);
    EXPECT_FLOAT_EQ(4.0f, value.GetValue());
    EXPECT_FLOAT_EQ(1.0f, value.GetProgress());
    EXPECT_EQ(std::vector<float>{4.0f}, finished);

    value.SetReversed(true);
    value.SetValue(7.0f);
    EXPECT_FLOAT_EQ(7.0f, value.GetValue());
    EXPECT_EQ((std::vector<float>{4.0f, 0.0f}), finished) << "reversed, the target end is the start value";
}

TEST_F(AnimatedValueTest, SetValueFinishesTheRunningAnimationBeforeTheUpdate)
{
    CAnimatedValue<float> value;
    std::vector<std::string> calls;
    value.SetOnStart([&](float& v) { calls.push_back("start " + std::to_string(int(v))); });
    value.SetOnFinish([&](float& v) { calls.push_back("finish " + std::to_string(int(v))); });
    value.SetOnUpdate([&](float& v, float progress) {
        calls.push_back("update " + std::to_string(int(v)) + " " + std::to_string(int(progress)));
        return true;
    });
    value.Start(2.0f, 8.0f, 10.0f);
    value.SetValue(5.0f);
    EXPECT_EQ((std::vector<std::string>{"start 2", "finish 8", "update 5 1"}), calls);
    EXPECT_FLOAT_EQ(5.0f, value.GetValue());
    calls.clear();
    EXPECT_FLOAT_EQ(5.0f, Step(value)) << "a set value stands";
    EXPECT_TRUE(calls.empty());
}

TEST_F(AnimatedValueTest, AnUpdateCallbackSayingNoEndsAtTheTarget)
{
    CAnimatedValue<float> value;
    int finished = 0;
    value.SetOnFinish([&](float&) { ++finished; });
    value.SetOnUpdate([](float&, float) { return false; });
    value.Start(0.0f, 3.0f, 10.0f);
    EXPECT_FLOAT_EQ(3.0f, Step(value));
    EXPECT_FLOAT_EQ(1.0f, value.GetProgress());
    EXPECT_EQ(1, finished);
}

TEST_F(AnimatedValueTest, AClockAtRestHoldsTheValueStill)
{
    CAnimatedValue<float> value;
    EXPECT_FLOAT_EQ(0.0f, Step(value)) << "made paused";
    value.SetSpeed(0.001f);
    value.Start(1.0f, 2.0f, 1.0f);
    for (int step = 0; step < 8; ++step)
        EXPECT_FLOAT_EQ(1.0f, Step(value));

    CAnimatedValue<float> running;
    running.Start(1.0f, 2.0f, 1.0f);
    EXPECT_FLOAT_EQ(1.25f, Step(running));
    running.SetSpeed(2.0f);
    EXPECT_FLOAT_EQ(1.75f, Step(running)) << "twice as fast";
    running.Pause();
    EXPECT_FLOAT_EQ(1.75f, Step(running));
    running.SetSpeed(2.0f);
    EXPECT_FLOAT_EQ(1.75f, Step(running)) << "a new speed does not wake a paused value";
}
