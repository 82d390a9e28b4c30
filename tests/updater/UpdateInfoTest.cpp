#include "UpdateInfo.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
struct InfoCase
{
    const char* json;
    // Expected after Read (also when it throws: what was read before stays).
    std::string version;
    std::uint32_t build;
    std::uint32_t crc;
    bool force;
    int checkIntervalHours;
    // Part of the exception's text; empty when Read must not throw.
    std::string error;
};

const std::vector<InfoCase> kCases = {
    {R"({"version":"1.7.0","url":"https://h/S.sh","build":540,"crc":"1a2B","args":"/S","force":true,"check_interval":12,"other":[1]})",
     "1.7.0", 540, 0x1a2b, true, 12, ""},
    // "build": numbers of every kind and booleans.
    {R"({"build":540.9})", "", 540, 0, false, 24, ""},
    {R"({"build":true})", "", 1, 0, false, 24, ""},
    {R"({"build":4294967295})", "", 4294967295u, 0, false, 24, ""},
    {R"({"build":-0.5})", "", 0, 0, false, 24, ""},
    // Outside 32 bits a build is a malformed reply, not some newer build.
    {R"({"version":"1.7.0","build":-1})", "1.7.0", 0, 0, false, 24, "\"build\" is no 32-bit build number: -1"},
    {R"({"build":4294967836})", "", 0, 0, false, 24, "\"build\" is no 32-bit build number"},
    {R"({"build":1e300})", "", 0, 0, false, 24, "\"build\" is no 32-bit build number: 1e+300"},
    {R"({"build":-1e300})", "", 0, 0, false, 24, "\"build\" is no 32-bit build number"},
    {R"({"build":4294967296.0})", "", 0, 0, false, 24, "\"build\" is no 32-bit build number"},
    {R"({"version":"1.7.0","build":"540"})", "1.7.0", 0, 0, false, 24, "type must be number, but is string"},
    // "crc": hexadecimal text as the C library reads it.
    {R"({"crc":"ff"})", "", 0, 255, false, 24, ""},
    {R"({"crc":"0xff"})", "", 0, 255, false, 24, ""},
    {R"({"crc":"  +0XFF"})", "", 0, 255, false, 24, ""},
    {R"({"crc":"ffffffff"})", "", 0, 0xffffffffu, false, 24, ""},
    {R"({"crc":"-1"})", "", 0, 0xffffffffu, false, 24, ""},
    {R"({"crc":"12zz"})", "", 0, 0x12, false, 24, ""},
    {R"({"version":"1","crc":""})", "1", 0, 0, false, 24, "invalid stoul argument"},
    {R"({"crc":"x1"})", "", 0, 0, false, 24, "invalid stoul argument"},
    {R"({"crc":"100000000"})", "", 0, 0, false, 24, "stoul argument out of range"},
    {R"({"crc":255})", "", 0, 0, false, 24, "type must be string, but is number"},
    // "check_interval": hours, clamped to 1 ... 720.
    {R"({"check_interval":0})", "", 0, 0, false, 1, ""},
    {R"({"check_interval":-3})", "", 0, 0, false, 1, ""},
    {R"({"check_interval":true})", "", 0, 0, false, 1, ""},
    {R"({"check_interval":1000})", "", 0, 0, false, 720, ""},
    {R"({"check_interval":2.9})", "", 0, 0, false, 2, ""},
    {R"({"check_interval":1e300})", "", 0, 0, false, 1, ""},
    {R"({"version":"1.7.0","build":541,"force":true,"check_interval":"5"})", "1.7.0", 541, 0, true, 24,
     "type must be number, but is string"},
    // Other types and shapes.
    {R"({"version":5})", "", 0, 0, false, 24, "type must be string, but is number"},
    {R"({"force":"yes"})", "", 0, 0, false, 24, "type must be boolean, but is string"},
    {R"({"Version":"1.7.0","BUILD":540})", "", 0, 0, false, 24, ""},
    {R"([{"version":"1.7.0","build":540}])", "", 0, 0, false, 24, ""},
    {R"(<html>not found</html>)", "", 0, 0, false, 24, "parse error"},
    {"", "", 0, 0, false, 24, "parse error"},
};
}

TEST(UpdateInfo, ReadsEachKeyByItsRulesAndStopsAtTheFirstBadOne)
{
    for (const InfoCase& entry : kCases)
    {
        SCOPED_TRACE(entry.json);
        UpdateInfo info;
        if (entry.error.empty())
        {
            EXPECT_NO_THROW(info.Read(entry.json));
        }
        else
        {
            try
            {
                info.Read(entry.json);
                ADD_FAILURE() << "no exception";
            }
            catch (const std::exception& error)
            {
                EXPECT_NE(std::string(error.what()).find(entry.error), std::string::npos) << error.what();
            }
        }
        EXPECT_EQ(info.version, entry.version);
        EXPECT_EQ(info.build, entry.build);
        EXPECT_EQ(info.crc, entry.crc);
        EXPECT_EQ(info.force, entry.force);
        EXPECT_EQ(info.checkIntervalHours, entry.checkIntervalHours);
    }
}

// The limits are used by reference (std::clamp): they need a definition, or
// an unoptimised build of the updater does not link.
TEST(UpdateInfo, IntervalLimitsAreDefined)
{
    const int* volatile limits[] = {&UpdateInfo::kMinCheckIntervalHours, &UpdateInfo::kMaxCheckIntervalHours,
                                    &UpdateInfo::kDefaultCheckIntervalHours};
    EXPECT_EQ(*limits[0], 1);
    EXPECT_EQ(*limits[1], 720);
    EXPECT_EQ(*limits[2], 24);
}

TEST(UpdateInfo, ClearKeepsTheUrlAndTheInterval)
{
    UpdateInfo info;
    info.Read(R"({"version":"1.7.0","url":"https://h/S.sh","build":540,"crc":"ff","args":"/S","force":true,"check_interval":3})");
    EXPECT_EQ(info.url, "https://h/S.sh");
    EXPECT_EQ(info.args, "/S");
    info.Clear();
    EXPECT_EQ(info.version, "");
    EXPECT_EQ(info.build, 0u);
    EXPECT_EQ(info.crc, 0u);
    EXPECT_EQ(info.args, "");
    EXPECT_FALSE(info.force);
    EXPECT_EQ(info.url, "https://h/S.sh");
    EXPECT_EQ(info.checkIntervalHours, 3);
}
