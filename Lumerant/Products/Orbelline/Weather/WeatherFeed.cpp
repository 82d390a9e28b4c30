#include "Orbelline/Weather/WeatherFeed.h"

#include <EngineLog.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Orbelline3D
{
namespace
{
// The skipped lines are logged under the layer's update, which reads the feed.
const char* const kUpdateSignature = "void __cdecl Orbelline3D::CWeather::Update(bool)";
const size_t kPlaceFields = 6;
// A reply may hold any number of bad lines: only the first few are shown.
const size_t kLoggedLines = 10;
const float kLowestTemperature = -100.0f;
const float kHighestTemperature = 70.0f;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "dddd-dd-dd dd.dd.dd", the whole line.
bool IsTimeStamp(std::string_view line)
{
    static const char kPattern[] = "dddd-dd-dd dd.dd.dd";
    if (line.size() != sizeof(kPattern) - 1)
        return false;
    for (size_t i = 0; i < line.size(); ++i)
        if (kPattern[i] == 'd' ? !IsDigit(line[i]) : line[i] != kPattern[i])
            return false;
    return true;
}

// Where the number of a field starts as the C library's readers see it:
// after leading blanks and a plus sign.
std::string_view NumberPart(std::string_view field)
{
    size_t start = 0;
    while (start < field.size() && (field[start] == ' ' || field[start] == '\r' || field[start] == '\v' ||
                                    field[start] == '\f'))
        ++start;
    if (start < field.size() && field[start] == '+' && start + 1 < field.size() && field[start + 1] != '-')
        ++start;
    return field.substr(start);
}

// The field's leading number (0 when it has none, as the C library reads
// it); false when it is too large to hold.
template <typename T>
bool LeadingNumber(std::string_view field, T& value)
{
    const std::string_view number = NumberPart(field);
    value = 0;
    const std::from_chars_result result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::invalid_argument)
    {
        value = 0;
        return true;
    }
    return result.ec == std::errc();
}

std::vector<std::string_view> SplitFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (;;)
    {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos)
            return fields;
        start = tab + 1;
    }
}

// The reading a place line gives, with its id; false for a line to skip.
bool ReadPlaceLine(std::string_view line, int32_t& id, WeatherReading& reading)
{
    if (line.find('\0') != std::string_view::npos)
        return false;
    const std::vector<std::string_view> fields = SplitFields(line);
    if (fields.size() < kPlaceFields)
        return false;
    int64_t wideID = 0;
    if (!LeadingNumber(fields[0], wideID) || wideID < 1 || wideID > std::numeric_limits<int32_t>::max())
        return false;
    double temperature = 0.0;
    double cloudiness = 0.0;
    if (!LeadingNumber(fields[1], temperature) || !LeadingNumber(fields[2], cloudiness))
        return false;
    // Written so that NaN fails both.
    if (!(temperature >= kLowestTemperature && temperature <= kHighestTemperature) ||
        !(cloudiness >= 0.0 && cloudiness <= 100.0))
        return false;
    id = static_cast<int32_t>(wideID);
    reading.temperature = static_cast<float>(temperature);
    reading.cloudiness = static_cast<float>(cloudiness);
    reading.flagA = fields[3] == "1";
    reading.flagB = fields[4] == "1";
    reading.flagC = fields[5] == "1";
    return true;
}

void LogSkippedLine(std::string_view line)
{
    // The line as far as a NUL byte.
    const std::string_view shown = line.substr(0, line.find('\0'));
    LogEngineMessage(std::string(kUpdateSignature) + ": " + std::string(shown));
}
}

bool ParseWeatherFeed(std::string_view body, std::map<int32_t, WeatherReading>& readings)
{
    const size_t firstEnd = body.find('\n');
    if (!IsTimeStamp(body.substr(0, firstEnd)))
        return false;
    if (firstEnd == std::string_view::npos)
        return true;
    size_t start = firstEnd + 1;
    size_t skipped = 0;
    while (start < body.size())
    {
        const size_t end = body.find('\n', start);
        const std::string_view line =
            body.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        int32_t id = 0;
        WeatherReading reading;
        if (ReadPlaceLine(line, id, reading))
            readings[id] = reading;
        else if (++skipped <= kLoggedLines)
            LogSkippedLine(line);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    if (skipped > kLoggedLines)
        LogEngineMessage(std::string(kUpdateSignature) + ": " + std::to_string(skipped - kLoggedLines) +
                         " more lines skipped");
    return true;
}
}
