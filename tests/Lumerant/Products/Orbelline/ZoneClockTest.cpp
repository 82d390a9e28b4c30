// The time-zone clock's arithmetic: how far it moves between two offsets,
// and the local time it shows.
#include "Orbelline/TimeZones/ZoneClock.h"

#include <gtest/gtest.h>

using Orbelline3D::ClockDifference;
using Orbelline3D::ClockTimeAt;

namespace
{
// The Julian date of 2024-01-15 at an hour (UTC).
double JulianDate(double hour)
{
    return 2460324.5 + hour / 24.0;
}
}

TEST(ZoneClockTest, TheDifferenceKeepsWithinTwelveHoursAndTakesTheDirection)
{
    const struct
    {
        int32_t target;
        int32_t source;
        float hours;
        float minutes;
    } cases[] = {
        {19800, -10800, 8.0f, 30.0f},   // +5:30 against -3:00
        {-10800, 19800, -8.0f, -30.0f}, // and back
        {43200, -43200, 12.0f, 0.0f},   // 24 hours apart
        {3600, 3600, 0.0f, 0.0f},
        {-12600, 0, -3.0f, -30.0f},
    };
    for (const auto& c : cases)
    {
        const auto difference = ClockDifference(c.target, c.source);
        EXPECT_EQ(c.hours, difference.hours) << c.target << " from " << c.source;
        EXPECT_EQ(c.minutes, difference.minutes) << c.target << " from " << c.source;
    }
}

TEST(ZoneClockTest, TheLocalTimeMovesByTheDifferenceAndNeverStaysNegative)
{
    EXPECT_NEAR(17.5f, ClockTimeAt(JulianDate(12.0), 0, ClockDifference(19800, 0)).hours, 1e-3f);
    // 01:30 moved back by five hours is 20:30, not -3:30.
    EXPECT_NEAR(20.5f, ClockTimeAt(JulianDate(1.5), 0, {-5.0f, 0.0f}).hours, 1e-3f);
    // The source offset decides the local date: 23:00 UTC is 04:30 the next day at +5:30.
    EXPECT_NEAR(4.5f, ClockTimeAt(JulianDate(23.0), 19800, {}).hours, 1e-3f);
    EXPECT_NEAR(30.0f, ClockTimeAt(JulianDate(23.0), 19800, {}).minutes, 1e-2f);
}
