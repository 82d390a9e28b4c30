// The table of preview moments: the lines it takes, the default for a scene
// without a line, and the lines it refuses, each named by file and line.
#include "PreviewMoments.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

namespace
{
PreviewMoments ReadTable(const std::string& text)
{
    std::istringstream input(text);
    return PreviewMoments::Read(input, "Moments.txt");
}

// The refusal's message, empty when the table was taken.
std::string Refusal(const std::string& text)
{
    try
    {
        ReadTable(text);
    }
    catch (const std::runtime_error& error)
    {
        return error.what();
    }
    return {};
}
}

TEST(PreviewMomentsTest, TakesItsLinesAndGivesTheDefaultToTheOtherScenes)
{
    const PreviewMoments table = ReadTable("# code seconds [time=HH:MM]\n"
                                           "\n"
                                           "12 6.5\n"
                                           "  26\t9 time=22:30  # lights on\n"
                                           "43 0\n");
    EXPECT_DOUBLE_EQ(6.5, table.For(12).seconds);
    EXPECT_EQ(-1, table.For(12).minuteOfDay);
    EXPECT_DOUBLE_EQ(9.0, table.For(26).seconds);
    EXPECT_EQ(22 * 60 + 30, table.For(26).minuteOfDay);
    EXPECT_DOUBLE_EQ(0.0, table.For(43).seconds);
    const PreviewMoment other = table.For(5);
    EXPECT_DOUBLE_EQ(PreviewMoment::kDefaultSeconds, other.seconds);
    EXPECT_EQ(-1, other.minuteOfDay);
}

TEST(PreviewMomentsTest, RefusesABadLineNamingItsFileAndLine)
{
    const struct
    {
        const char* line;
        const char* says;
    } cases[] = {
        {"abc 4", "the catalogue code \"abc\" is not a positive number"},
        {"0 4", "the catalogue code \"0\" is not a positive number"},
        {"12x 4", "the catalogue code \"12x\""},
        {"12", "the moment \"\" is not a number of seconds"},
        {"12 soon", "the moment \"soon\""},
        {"12 -1", "the moment \"-1\""},
        {"12 121", "the moment \"121\""},
        {"12 nan", "the moment \"nan\""},
        {"12 4s", "the moment \"4s\""},
        {"12 4 time=", "\"time=\" is not time=<HH:MM>"},
        {"12 4 time=24:00", "\"time=24:00\""},
        {"12 4 time=7:30", "\"time=7:30\""},
        {"12 4 time=07:60", "\"time=07:60\""},
        {"12 4 zoom=2", "\"zoom=2\" is not time=<HH:MM>"},
        {"12 4 time=10:10 time=11:00", "\"time=11:00\" follows the time"},
        {"12 4", "the catalogue code 12 has a line already"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        const std::string refusal = Refusal(std::string("# moments\n12 3\n") + c.line + "\n");
        EXPECT_EQ(0u, refusal.find("Moments.txt:3: ")) << refusal;
        EXPECT_NE(std::string::npos, refusal.find(c.says)) << refusal;
    }
}
