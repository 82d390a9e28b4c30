// The weather feed as the layer reads it: the time-stamp line, the place
// lines and what a bad line or reply leaves of the readings.
#include "Orbelline/Weather/WeatherFeed.h"

#include <LogCapture.h>
#include <TestPaths.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

using namespace Orbelline3D;

namespace
{
const std::string kStamp = "2024-05-17 08.30.00\n";
// What place 42 read before each case.
const WeatherReading kEarlier{5.0f, 50.0f, true, true, true};

bool SameReading(const WeatherReading& a, const WeatherReading& b)
{
    return a.temperature == b.temperature && a.cloudiness == b.cloudiness && a.flagA == b.flagA &&
           a.flagB == b.flagB && a.flagC == b.flagC;
}
}

TEST(WeatherFeedTest, APlaceLineOverwritesItsReadingOrIsLoggedAndSkipped)
{
    struct Case
    {
        const char* name;
        std::string line;
        // Empty: the line is skipped and place 42 keeps its earlier reading.
        std::optional<WeatherReading> reading;
    };
    const Case cases[] = {
        {"six fields", "42\t14.6\t40\t0\t1\t0", WeatherReading{14.6f, 40.0f, false, true, false}},
        {"a seventh field is ignored", "42\t-7.6\t90\t1\t0\t1\tstorm", WeatherReading{-7.6f, 90.0f, true, false, true}},
        {"flags other than 1 are false", "42\t3\t20\ttrue\t01\t 1", WeatherReading{3.0f, 20.0f, false, false, false}},
        {"the temperature's limits", "42\t-100\t0\t0\t0\t0", WeatherReading{-100.0f, 0.0f, false, false, false}},
        {"five fields", "42\t14.6\t40\t0\t0", std::nullopt},
        {"six empty fields", "\t\t\t\t\t", std::nullopt},
        {"a temperature no weather has", "42\t1e30\t40\t0\t0\t0", std::nullopt},
        {"a temperature too large to read", "42\t1e400\t40\t0\t0\t0", std::nullopt},
        {"a temperature above 70", "42\t70.5\t40\t0\t0\t0", std::nullopt},
        {"a temperature that is no number", "42\tnan\t40\t0\t0\t0", std::nullopt},
        {"an infinite temperature", "42\t-inf\t40\t0\t0\t0", std::nullopt},
        {"a cloudiness above 100", "42\t10\t100.5\t0\t0\t0", std::nullopt},
        {"a negative cloudiness", "42\t10\t-1\t0\t0\t0", std::nullopt},
        {"a negative id", "-5\t10\t40\t0\t0\t0", std::nullopt},
        {"an id too large for 32 bits", "2147483690\t10\t40\t0\t0\t0", std::nullopt},
        {"a NUL byte", std::string("42\t10\t40\t0\t0\t0\0", 15), std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        std::map<int32_t, WeatherReading> readings{{42, kEarlier}};
        EXPECT_TRUE(ParseWeatherFeed(kStamp + c.line, readings));
        ASSERT_EQ(1u, readings.size()) << "no other id appears";
        EXPECT_TRUE(SameReading(c.reading.value_or(kEarlier), readings.at(42)));
        const bool logged = log.Contains("void __cdecl Orbelline3D::CWeather::Update(bool): ");
        EXPECT_EQ(!c.reading.has_value(), logged);
    }
}

TEST(WeatherFeedTest, AReplyWithoutTimeStampChangesNothing)
{
    const std::string line = "\n42\t14.6\t40\t0\t0\t0\n";
    for (const std::string stamp : {"2024-05-17 08:30:00", "2024-05-17 08.30.00\r", "2024-05-17T08.30.00",
                                    "2024-5-17 08.30.00", "", " 2024-05-17 08.30.00"})
    {
        SCOPED_TRACE(stamp);
        std::map<int32_t, WeatherReading> readings{{7, kEarlier}};
        EXPECT_FALSE(ParseWeatherFeed(stamp + line, readings));
        ASSERT_EQ(1u, readings.size());
        EXPECT_TRUE(SameReading(kEarlier, readings.at(7)));
    }
    std::map<int32_t, WeatherReading> readings;
    EXPECT_FALSE(ParseWeatherFeed("2024-05-17 08.30.00\r\n42\t14.6\t40\t0\t0\t0\r\n", readings))
        << "a reply with CR LF line ends";
    EXPECT_TRUE(readings.empty());
}

TEST(WeatherFeedTest, TheLaterLineWinsAndAnAbsentPlaceKeepsItsReading)
{
    std::map<int32_t, WeatherReading> readings{{7, kEarlier}};
    ASSERT_TRUE(ParseWeatherFeed(kStamp + "42\t1\t10\t0\t0\t0\n42\t2\t20\t0\t0\t0\n", readings));
    EXPECT_EQ(2.0f, readings.at(42).temperature);
    EXPECT_EQ(20.0f, readings.at(42).cloudiness);
    EXPECT_TRUE(SameReading(kEarlier, readings.at(7)));
    EXPECT_TRUE(ParseWeatherFeed("2024-05-17 08.30.00", readings)) << "a time stamp alone is a reply";
    EXPECT_EQ(2u, readings.size());
}

TEST(WeatherFeedTest, AReplyOfManyBadLinesLogsTheFirstTenAndACount)
{
    const std::string signature = "void __cdecl Orbelline3D::CWeather::Update(bool): ";
    for (const size_t bad : {size_t{10}, size_t{100000}})
    {
        SCOPED_TRACE(bad);
        std::string body = kStamp;
        for (size_t i = 0; i < bad; ++i)
            body += "bad line " + std::to_string(i) + "\n";
        body += "42\t1\t10\t0\t0\t0";
        LogCapture log;
        std::map<int32_t, WeatherReading> readings;
        ASSERT_TRUE(ParseWeatherFeed(body, readings));
        EXPECT_EQ(1.0f, readings.at(42).temperature) << "the good line after them is read";
        const std::vector<std::string> lines = log.LinesStartingWith(signature);
        ASSERT_EQ(bad == 10 ? 10u : 11u, lines.size());
        EXPECT_EQ(signature + "bad line 9", lines[9]);
        if (bad > 10)
            EXPECT_EQ(signature + "99990 more lines skipped", lines[10]);
    }
}

namespace
{
// Makes a comma-decimal locale current for LC_NUMERIC: an installed one, or
// one compiled for the test when the machine has the sources; false when
// there is none.
bool UseCommaDecimalLocale()
{
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name) != nullptr)
            return true;
    const std::string folder = TestPaths::MakeTempDir("CommaLocale");
    // Warnings about the sources end localedef with status 1; the locale is made all the same.
    const std::string command = "localedef -c -i de_DE -f UTF-8 " + folder + "/de_DE.UTF-8 >/dev/null 2>&1";
    if (std::system(command.c_str()) == -1)
        return false;
    setenv("LOCPATH", folder.c_str(), 1);
    const bool set = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    unsetenv("LOCPATH");
    return set;
}
}

TEST(WeatherFeedTest, NumbersReadTheSameUnderACommaDecimalLocale)
{
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (!UseCommaDecimalLocale())
        GTEST_SKIP() << "no comma-decimal locale is installed";
    const double cLibraryReading = std::atof("21.7");
    std::map<int32_t, WeatherReading> readings;
    const bool read = ParseWeatherFeed(kStamp + "42\t21.7\t33.5\t0\t0\t0", readings);
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(21.0, cLibraryReading) << "the locale reads a full stop as the end of the number";
    ASSERT_TRUE(read);
    EXPECT_FLOAT_EQ(21.7f, readings.at(42).temperature);
    EXPECT_FLOAT_EQ(33.5f, readings.at(42).cloudiness);
}
