// One settable wall clock for everything a scene reads: the scene's own, the
// sky's and every process-wide clock registered with the seams; local time
// by "TZ"; set between frames or moving with the engine clock.
#include "FixtureAlphaScene.h"

#include <Common/Effects/Astronomy/AstronomicalTime.h>
#include <TestRerun.h>
#include <WallClockSeams.h>

#include <ScopedEnvironment.h>

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace
{
int64_t Milliseconds(std::chrono::system_clock::time_point at)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
}

// A process-wide clock of a scene's own, as the globe's time record registers.
WallClockSeams::Source& RegisteredClock()
{
    static WallClockSeams::Source source;
    static const bool registered = (WallClockSeams::Register(&source), true);
    static_cast<void>(registered);
    return source;
}

bool NearTheSystemClock(std::chrono::system_clock::time_point at)
{
    const auto now = std::chrono::system_clock::now();
    return at > now - 1min && at < now + 1min;
}
}

TEST(SceneClockTest, TheSceneTheSkyAndRegisteredClocksReadOneInstant)
{
    ScopedEnvironment zone;
    zone.Set("TZ", "Asia/Kolkata");
    SceneHarnessOptions options;
    options.date = UtcTime(1992, 10, 12, 23, 58, 52, 816);
    const std::unique_ptr<SceneHarness> harness = LoadFixtureAlpha(options);
    ASSERT_TRUE(harness);
    harness->Frame();

    const int64_t expected = Milliseconds(options.date);
    EXPECT_EQ(expected, Milliseconds(harness->App()->WallClockNow()));
    EXPECT_EQ(expected, Milliseconds(WallClockSeams::Now(GetAstronomicalTime().wallClock)));
    EXPECT_EQ(expected, Milliseconds(WallClockSeams::Now(RegisteredClock())));
    const std::tm& local = harness->App()->localTime;
    EXPECT_EQ(13, local.tm_mday);
    EXPECT_EQ(5, local.tm_hour);
    EXPECT_EQ(28, local.tm_min);
    EXPECT_EQ(52, local.tm_sec);
}

TEST(SceneClockTest, TheDateMovesWhenSetOrWithTheStep)
{
    SceneHarnessOptions options;
    std::unique_ptr<SceneHarness> standing = LoadFixtureAlpha(options);
    ASSERT_TRUE(standing);
    standing->Frame(5);
    EXPECT_EQ(Milliseconds(options.date), Milliseconds(standing->App()->WallClockNow())) << "it stands unless set";
    const std::tm before = standing->App()->localTime;
    standing->SetDate(options.date + 90min);
    standing->Frame();
    EXPECT_EQ((before.tm_hour * 60 + before.tm_min + 90) % (24 * 60),
              standing->App()->localTime.tm_hour * 60 + standing->App()->localTime.tm_min);
    standing.reset();

    options.step = 0.1f;
    options.advanceDate = true;
    const std::unique_ptr<SceneHarness> moving = LoadFixtureAlpha(options);
    ASSERT_TRUE(moving);
    for (int frame = 1; frame <= 3; ++frame)
    {
        moving->Frame();
        EXPECT_EQ(Milliseconds(options.date) + 100 * frame, Milliseconds(moving->App()->WallClockNow()));
        EXPECT_EQ(Milliseconds(moving->App()->WallClockNow()), Milliseconds(WallClockSeams::Now(RegisteredClock())));
    }
}

// A process-wide clock made while a harness runs reads its date; after the
// harness every one reads the system clock again. The sky's record is made
// once per process: a new one shows it.
TEST(SceneClockTest, ClocksMadeDuringAHarnessFollowItAndAllReturnAfterIt)
{
    if (TestRerun::InANewProcess())
        return;
    SceneHarnessOptions options;
    options.date = UtcTime(2001, 2, 3, 4, 5, 6, 7);
    {
        const std::unique_ptr<SceneHarness> harness = LoadFixtureAlpha(options);
        ASSERT_TRUE(harness);
        EXPECT_EQ(Milliseconds(options.date), Milliseconds(WallClockSeams::Now(GetAstronomicalTime().wallClock)));
    }
    EXPECT_TRUE(NearTheSystemClock(WallClockSeams::Now(GetAstronomicalTime().wallClock)));
    EXPECT_TRUE(NearTheSystemClock(WallClockSeams::Now(RegisteredClock())));
}
