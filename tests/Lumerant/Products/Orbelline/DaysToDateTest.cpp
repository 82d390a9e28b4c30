// The time-zone clock's calendar: day counts into month, day and time.
#include "Orbelline/Time/DaysToDate.h"

#include <gtest/gtest.h>

TEST(DaysToDateTest, DayCountsSplitIntoMonthDayAndTime)
{
    const struct
    {
        int32_t year;
        double day;
        int32_t month, dayOfMonth, hour, minute;
        double seconds;
    } cases[] = {
        {2001, 1.0, 1, 1, 0, 0, 0.0},      {2001, 59.75, 2, 28, 18, 0, 0.0}, {2001, 60.0, 3, 1, 0, 0, 0.0},
        {2000, 60.0, 2, 29, 0, 0, 0.0},    {2100, 60.0, 2, 29, 0, 0, 0.0},   {2001, 365.5, 12, 31, 12, 0, 0.0},
        {2001, 366.0, 12, 32, 0, 0, 0.0},  {2001, 0.5, 1, 0, 12, 0, 0.0},    {2001, 32.5, 2, 1, 12, 0, 0.0},
        {2001, 10.0 + 1.0 / 24 + 1.0 / 1440 + 30.0 / 86400, 1, 10, 1, 1, 30.0},
    };
    for (const auto& c : cases)
    {
        int32_t month = -1, dayOfMonth = -1, hour = -1, minute = -1;
        double seconds = -1;
        Orbelline3D::DaysToDate(c.year, c.day, month, dayOfMonth, hour, minute, seconds);
        const std::string what = std::to_string(c.year) + " " + std::to_string(c.day);
        EXPECT_EQ(c.month, month) << what;
        EXPECT_EQ(c.dayOfMonth, dayOfMonth) << what;
        EXPECT_EQ(c.hour, hour) << what;
        EXPECT_EQ(c.minute, minute) << what;
        EXPECT_NEAR(c.seconds, seconds, 1e-3) << what;
    }
}
