// The globe's scene time: the Julian date from the wall clock, the tuning
// keys that move it, one record per process and the harness's date.
#include "TestGlobeScene.h"

#include "SceneTimeTest.h"

#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>
#include <TestRerun.h>

#include <TuningControl.h>

#include <gtest/gtest.h>

#include <thread>

using Orbelline3D::CTimeSettings;
using Orbelline3D::GetTimeSettings;
using TimeSettingsTest = SceneTimeTest;

TEST_F(TimeSettingsTest, TheJulianDateFollowsTheWallClockInTicks)
{
    const CTimeSettings time;
    EXPECT_DOUBLE_EQ(2440587.5, time.JulianDateAt(0));
    EXPECT_DOUBLE_EQ(2451545.0, time.JulianDateAt(Orbelline3D::UtcTicksSince1970(UtcTime(2000, 1, 1, 12))));
    EXPECT_EQ(10000, Orbelline3D::UtcTicksSince1970(UtcTime(1970, 1, 1, 0, 0, 0, 1))) << "one millisecond";

    StandClockAt(UtcTime(2000, 1, 1, 12));
    EXPECT_DOUBLE_EQ(2451545.0, GetTimeSettings().GetJulianDate());
}

TEST_F(TimeSettingsTest, TheTuningKeysStartAtTheirDefaultsAndDriveTheRecord)
{
    StandClockAt(UtcTime(2000, 1, 1, 12));
    TuningControl tuning;
    Orbelline3D::RegisterTimeParameters(tuning);
    const struct
    {
        const char* name;
        float value;
    } defaults[] = {{"TimeOffset.Hours", 0}, {"TimeOffset.Days", 0}, {"TimeOffset.Months", 0}, {"TimeSpeed", 1}};
    for (const auto& key : defaults)
        EXPECT_FLOAT_EQ(key.value, tuning.GetParameterRecord(key.name).Value) << key.name;
    EXPECT_DOUBLE_EQ(0.0, GetTimeSettings().GetOffset());
    EXPECT_DOUBLE_EQ(1.0, GetTimeSettings().GetSpeed());

    tuning.SetParameter("TimeOffset.Months", 1.0f);
    tuning.SetParameter("TimeOffset.Hours", 12.0f);
    EXPECT_DOUBLE_EQ(30.5, GetTimeSettings().GetOffset());
    EXPECT_DOUBLE_EQ(2451575.5, GetTimeSettings().GetJulianDate());

    // The speed scales the time from the moment it is set, not the days since 1970.
    tuning.SetParameter("TimeSpeed", 10.0f);
    EXPECT_DOUBLE_EQ(2451575.5, GetTimeSettings().GetJulianDate()) << "no jump when the speed changes";
    StandClockAt(UtcTime(2000, 1, 1, 14, 24));
    EXPECT_NEAR(2451576.5, GetTimeSettings().GetJulianDate(), 1e-8);
}

TEST_F(TimeSettingsTest, TwoThreadsFirstCallsGetOneRecord)
{
    if (TestRerun::InANewProcess())
        return;
    CTimeSettings* seen[2] = {};
    std::thread first([&seen] { seen[0] = &GetTimeSettings(); });
    std::thread second([&seen] { seen[1] = &GetTimeSettings(); });
    first.join();
    second.join();
    EXPECT_NE(nullptr, seen[0]);
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[0], &GetTimeSettings());
}

// The record's wall clock is one of the seams: the harness's date, set to
// the millisecond, moves the scene's Julian date.
TEST_F(TimeSettingsTest, TheHarnessDateMovesTheJulianDate)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.AddContentFolder(TestPaths::BinDir() + "/TestData/Globe");
    options.AddContentFolder(TestPaths::BinDir() + "/Resources/OrbellineLite");
    options.date = UtcTime(2000, 1, 1, 12);
    SceneHarness harness(new TestGlobeScene(), options);
    ASSERT_TRUE(harness.Load());
    harness.Frame();
    EXPECT_DOUBLE_EQ(2451545.0, GetTimeSettings().GetJulianDate());

    harness.SetDate(UtcTime(2000, 1, 1, 12, 0, 0, 864));
    harness.Frame();
    EXPECT_NEAR(2451545.00001, GetTimeSettings().GetJulianDate(), 1e-9) << "864 ms are 1e-5 days";
}
