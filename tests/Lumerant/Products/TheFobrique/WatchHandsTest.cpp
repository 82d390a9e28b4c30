#include "TheFobrique/Clock/WatchHands.h"

#include <HeadlessSceneRoot.h>

#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using TheFobrique3D::WatchHands;

namespace
{
std::tm Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int weekday = 0)
{
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    time.tm_wday = weekday;
    return time;
}

float Degrees(float radians)
{
    return Ogre::Radian(radians).valueDegrees();
}

const char* const HandNames[] = {"Arrow_hour01",       "Arrow_min01",        "Arrow_sec01",        "Arrow_data01",
                                 "Arrow_day01",        "Arrow_hour01shadow", "Arrow_min01shadow",  "Arrow_sec_shadow01",
                                 "Arrow_data01shadow", "Arrow_day01shadow",  "W_moondisk01",       "Balancewheel_01shadow"};

// The watch's twelve nodes, each tilted, less the ones a test leaves out.
void MakeHands(Ogre::SceneManager* sceneManager, const std::string& without = "")
{
    for (const char* name : HandNames)
    {
        if (name != without)
            sceneManager->getRootSceneNode()->createChildSceneNode(name)->pitch(Ogre::Degree(20));
    }
}

// How far a node turned about its own z axis from the tilted rest pose, degrees.
float WatchHandsTurnOf(Ogre::SceneManager* sceneManager, const char* name)
{
    const Ogre::Quaternion rest(Ogre::Degree(20), Ogre::Vector3::UNIT_X);
    const Ogre::Vector3 x = (rest.Inverse() * sceneManager->getSceneNode(name)->getOrientation()) * Ogre::Vector3::UNIT_X;
    return Ogre::Radian(std::atan2(x.y, x.x)).valueDegrees();
}
}

TEST(WatchHandsTest, TheSecondHandStepsByFifthsAndShowsFiftyNineEightBeforeZero)
{
    const std::tm noon = Date(2024, 3, 5, 12);
    const struct
    {
        float seconds;
        float shown;
    } cases[] = {{0.0f, 0.0f}, {0.19f, 0.0f}, {0.21f, 0.2f}, {30.5f, 30.4f}, {59.79f, 59.6f}, {59.9f, 59.8f}};
    for (const auto& c : cases)
        EXPECT_NEAR(-c.shown * 6.0f, Degrees(WatchHands::AnglesAt(noon, c.seconds).second), 1e-3f) << c.seconds;
}

TEST(WatchHandsTest, DateWeekdayAndMoonFollowTheCalendar)
{
    // Day 31 is a full turn; Saturday six sevenths of one, backwards.
    const WatchHands::Angles last = WatchHands::AnglesAt(Date(2024, 1, 31, 0, 0, 0, 6), 0.0f);
    EXPECT_NEAR(-360.0f, Degrees(last.date), 1e-3f);
    EXPECT_NEAR(-360.0f * 6.0f / 7.0f, Degrees(last.weekday), 1e-3f);
    const struct
    {
        int year, month, day;
        float moon;
    } cases[] = {{2024, 1, 1, 114.0f}, {1995, 1, 1, -6.0f}, {1994, 1, 1, 102.0f}, {1990, 3, 10, 84.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(c.moon, Degrees(WatchHands::AnglesAt(Date(c.year, c.month, c.day), 0.0f).moon), 1e-3f) << c.year;
    // 3:30 with the small offsets the dial is printed with.
    const WatchHands::Angles half = WatchHands::AnglesAt(Date(2024, 1, 1, 3, 30), 0.0f);
    EXPECT_NEAR(-(105.0f + Degrees(0.04f)), Degrees(half.hour), 1e-3f);
    EXPECT_NEAR(-(180.0f + Degrees(0.03f)), Degrees(half.minute), 1e-3f);
}

TEST(WatchHandsTest, TheSecondHandRunsAheadOnceTheWallClockSecondChanges)
{
    HeadlessSceneRoot root;
    Ogre::SceneManager* scene = root.GetSceneManager();
    MakeHands(scene);
    WatchHands hands;
    hands.SetUp(scene, Date(2024, 1, 1, 10, 0, 20), 100.0);
    ASSERT_TRUE(hands.IsReady());
    // Counting from the whole second of the set-up.
    hands.Update(Date(2024, 1, 1, 10, 0, 20), 100.5);
    EXPECT_NEAR(20.5f, hands.SecondsAt(100.5), 1e-3f);
    EXPECT_NEAR(-20.4f * 6.0f, WatchHandsTurnOf(scene, "Arrow_sec01"), 1e-2f);
    EXPECT_NEAR(WatchHandsTurnOf(scene, "Arrow_sec01"), WatchHandsTurnOf(scene, "Arrow_sec_shadow01"), 1e-3f);
    // The wall clock shows 21 at engine time 100.7: from now on 0.05 s ahead.
    hands.Update(Date(2024, 1, 1, 10, 0, 21), 100.7);
    EXPECT_NEAR(21.05f, hands.SecondsAt(100.7), 1e-3f);
    EXPECT_NEAR(22.05f, hands.SecondsAt(101.7), 1e-3f);
    hands.Update(Date(2024, 1, 1, 10, 0, 22), 102.0);
    EXPECT_NEAR(22.35f, hands.SecondsAt(102.0), 1e-3f);
    EXPECT_NEAR(-22.2f * 6.0f, WatchHandsTurnOf(scene, "Arrow_sec01"), 1e-2f);
    EXPECT_NEAR(114.0f, WatchHandsTurnOf(scene, "W_moondisk01"), 1e-2f);
    EXPECT_NEAR(-360.0f / 31.0f, WatchHandsTurnOf(scene, "Arrow_data01shadow"), 1e-2f);
}

TEST(WatchHandsTest, WithoutOneOfItsNodesTheWatchStandsStill)
{
    HeadlessSceneRoot root;
    Ogre::SceneManager* scene = root.GetSceneManager();
    MakeHands(scene, "Arrow_hour01");
    WatchHands hands;
    hands.SetUp(scene, Date(2024, 1, 1, 10, 0, 20), 0.0);
    EXPECT_FALSE(hands.IsReady());
    hands.Update(Date(2024, 1, 1, 10, 40, 20), 30.0);
    for (const char* name : {"Arrow_min01", "Arrow_sec01", "W_moondisk01"})
        EXPECT_NEAR(0.0f, WatchHandsTurnOf(scene, name), 1e-3f) << name;
}
