// The clock's motion under the harness on its kit: the hands on local time,
// the second hand's step, the wheels by their parameters and the tick that
// follows the pendulum.
#include "TickerandScene.h"

#include <BASSSoundManager.h>
#include <OgreBASSSound.h>
#include <ScopedEnvironment.h>
#include <TickerandKitWriter.h>

#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>

using namespace std::chrono_literals;
using Tickerand3D::ClockHand;
using Tickerand3D::HandKind;

namespace
{
const float kSixthOfAMinute = 0.10471976f; // a second's step: pi / 30

class TickerandClockTest : public ::testing::Test
{
protected:
    TickerandClockTest() { m_Zone.Set("TZ", "UTC"); }

    // The second hand's turn since its orientation in the scene file.
    static float SecondHandTurn(const Tickerand& scene)
    {
        for (const ClockHand& hand : scene.GetHands().Hands())
        {
            if (hand.node->getName() == "Arrow_sec01")
                return TurnAboutY(hand.initialOrientation, hand.node->getOrientation());
        }
        ADD_FAILURE() << "no second hand";
        return 0.0f;
    }

    ScopedEnvironment m_Zone;
};

float WheelTurn(SceneHarness& harness, const char* name)
{
    Ogre::SceneNode* node = harness.App()->sceneManager->getSceneNode(name);
    for (const Tickerand3D::ClockWheel& wheel : SceneOf(harness)->GetWheels().Wheels())
    {
        if (wheel.node == node)
            return TurnAboutY(wheel.initialOrientation, node->getOrientation());
    }
    ADD_FAILURE() << name << " is no wheel";
    return 0.0f;
}
}

TEST_F(TickerandClockTest, TheHandsShowTheLocalTime)
{
    SceneHarnessOptions options;
    options.date = UtcTime(2026, 3, 2, 3, 30, 15);
    const std::unique_ptr<SceneHarness> harness = LoadTickerand(new Tickerand(0), options);
    ASSERT_TRUE(harness);
    harness->Frame();

    const std::vector<ClockHand>& hands = SceneOf(*harness)->GetHands().Hands();
    ASSERT_EQ(12u, hands.size()) << "each hand, its shadow and the two wheels of its arbor";
    int hours = 0;
    int minutes = 0;
    for (const ClockHand& hand : hands)
    {
        SCOPED_TRACE(hand.node->getName());
        EXPECT_TRUE(hand.initialOrientation.equals(Ogre::Quaternion::IDENTITY, Ogre::Radian(1e-5f)))
            << "the kit's hands point at 12";
        const float turn = TurnAboutY(hand.initialOrientation, hand.node->getOrientation());
        if (hand.kind == HandKind::Hour)
        {
            EXPECT_NEAR(1.8325958f, turn, 1e-4f);
            ++hours;
        }
        else if (hand.kind == HandKind::Minute)
        {
            EXPECT_NEAR(3.1677727f, turn, 1e-4f);
            ++minutes;
        }
    }
    EXPECT_EQ(4, hours);
    EXPECT_EQ(4, minutes);
}

// The step's rise, its overshoot and its rest, read off the hand frame by
// frame at a millisecond a frame; and the step from 59 to 0 goes forward.
TEST_F(TickerandClockTest, TheSecondHandRisesOvershootsAndSettlesOnItsMark)
{
    struct Case
    {
        int fromSecond;
        float fromDegrees;
    };
    const Case cases[] = {{14, 84.0f}, {59, 354.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fromSecond);
        SceneHarnessOptions options;
        options.step = 0.001f;
        options.width = 64;
        options.height = 36;
        options.readPixels = false;
        options.date = UtcTime(2026, 3, 2, 3, 30, c.fromSecond);
        const std::unique_ptr<SceneHarness> harness = LoadTickerand(new Tickerand(0), options);
        ASSERT_TRUE(harness);
        harness->Frame(10);
        harness->SetDate(options.date + 1s);
        // The frame that sees the new second starts the step.
        harness->Frame();

        const std::map<int, float> expected = {{50, 0.2929f}, {100, 1.0f}, {149, 1.1183f}};
        const float from = c.fromDegrees * 0.017453293f;
        float largest = 0.0f;
        float furthestAfterRest = 0.0f;
        for (int millisecond = 1; millisecond <= 1000; ++millisecond)
        {
            harness->Frame();
            float turn = SecondHandTurn(*SceneOf(*harness));
            // The mark of 60 seconds is the 12 o'clock of a full turn.
            if (turn < from - 1.0f)
                turn += 6.2831853f;
            const float progress = (turn - from) / kSixthOfAMinute;
            largest = std::max(largest, progress);
            const auto at = expected.find(millisecond);
            if (at != expected.end())
            {
                EXPECT_NEAR(at->second, progress, 1e-3f) << millisecond << " ms";
            }
            if (millisecond >= 370)
                furthestAfterRest = std::max(furthestAfterRest, std::fabs(progress - 1.0f));
        }
        EXPECT_NEAR(1.1183f, largest, 2e-3f) << "the overshoot's peak";
        EXPECT_LT(furthestAfterRest, 0.005f);
    }
}

TEST_F(TickerandClockTest, SteppedWheelsJumpOnceASecondAndSmoothOnesTurnOnAndShadowsFollowTheirWheel)
{
    const std::string kit = CopyOfTheKit();
    std::ofstream(kit + "/values.txt", std::ios::trunc) << "Wheel01RotStep 0.10471976\nWheel01RotSpeed 0.10471976\n"
                                                           "Wheel01RotSmooth 0\n"
                                                           "Wheel03RotStep 0.10471976\nWheel03RotSpeed 0.10471976\n"
                                                           "Wheel03RotSmooth 1\n"
                                                           "WheelSmall03RotSpeed 0.5\nWheelSmall03RotSmooth 1\n"
                                                           "Wheel02RotSpeed 0.3\n";
    SceneHarnessOptions options;
    options.step = 0.1f;
    const std::unique_ptr<SceneHarness> harness = LoadTickerand(new Tickerand(0), options, kit);
    ASSERT_TRUE(harness);

    struct Sample
    {
        int frames;
        float stepped;
        float smooth;
    };
    // At 0.5 s, 1.5 s, 2.5 s and 2.9 s of the scene's clock.
    const Sample samples[] = {{5, 0.0f, 0.5f}, {10, 1.0f, 1.5f}, {10, 2.0f, 2.5f}, {4, 2.0f, 2.9f}};
    for (const Sample& sample : samples)
    {
        harness->Frame(sample.frames);
        const float seconds = harness->App()->now;
        SCOPED_TRACE(seconds);
        EXPECT_NEAR(sample.smooth, seconds, 1e-4f);
        EXPECT_NEAR(sample.stepped * kSixthOfAMinute, WheelTurn(*harness, "Wheel01"), 1e-4f);
        EXPECT_NEAR(seconds * kSixthOfAMinute, WheelTurn(*harness, "Wheel03"), 1e-4f);
        EXPECT_NEAR(seconds * kSixthOfAMinute, WheelTurn(*harness, "Wheel_shad03"), 1e-4f) << "reads Wheel03's parameters";
        EXPECT_NEAR(seconds * 0.5f, WheelTurn(*harness, "Wheel_small03"), 1e-4f) << "reads WheelSmall03's";
        EXPECT_NEAR(seconds * 0.3f, WheelTurn(*harness, "Wheel02"), 1e-4f) << "without a step a wheel turns smoothly";
    }
}

// The tick starts where the pendulum stands in its second, unless that is
// too late for the sound.
TEST_F(TickerandClockTest, TheTickStartsAtThePendulumsPlaceInItsSecond)
{
    struct Case
    {
        int frames;
        float place;
        bool starts;
    };
    const Case cases[] = {{26, 0.3f, true}, {17, 0.85f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.place);
        SceneHarnessOptions options;
        options.step = 0.05f;
        options.recordSound = true;
        options.options["EnableSounds"] = "True";
        const std::unique_ptr<SceneHarness> harness = LoadTickerand(new Tickerand(0), options);
        ASSERT_TRUE(harness);
        Tickerand* scene = SceneOf(*harness);
        ASSERT_NE(nullptr, scene->soundManager);
        OgreBASS::CSound* tick = scene->soundManager->GetSound("Pendulum");
        ASSERT_NE(nullptr, tick);
        EXPECT_NEAR(TickerandKit::kTickFileSeconds, tick->GetLength(), 0.01);

        scene->SetTickingVolume(0.0f);
        harness->Frame(c.frames);
        EXPECT_FALSE(tick->IsPlaying());
        scene->SetTickingVolume(1.0f);
        harness->Frame();
        EXPECT_EQ(c.starts, tick->IsPlaying());
        if (c.starts)
        {
            // It plays on in real time from there.
            EXPECT_GE(tick->GetPosition(), c.place - 0.01f);
            EXPECT_LT(tick->GetPosition(), c.place + 0.4f);
        }
    }
}
