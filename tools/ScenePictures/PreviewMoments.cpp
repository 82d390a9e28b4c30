#include "PreviewMoments.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace
{
// The whole word as a number, or false.
bool ParseInt(const std::string& word, int& value)
{
    size_t used = 0;
    try
    {
        value = std::stoi(word, &used);
    }
    catch (const std::exception&)
    {
        return false;
    }
    return used == word.size();
}

bool ParseSeconds(const std::string& word, double& value)
{
    size_t used = 0;
    try
    {
        value = std::stod(word, &used);
    }
    catch (const std::exception&)
    {
        return false;
    }
    return used == word.size() && std::isfinite(value) && value >= 0.0 && value <= PreviewMoment::kLatestSeconds;
}

// "HH:MM" as minutes after midnight, or false.
bool ParseTime(const std::string& word, int& minutes)
{
    const size_t colon = word.find(':');
    int hour = 0;
    int minute = 0;
    if (colon != 2 || word.size() != 5 || !ParseInt(word.substr(0, 2), hour) || !ParseInt(word.substr(3), minute) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return false;
    minutes = hour * 60 + minute;
    return true;
}

PreviewMoment ParseLine(std::istringstream& words, int& code)
{
    std::string codeWord;
    std::string secondsWord;
    words >> codeWord >> secondsWord;
    if (!ParseInt(codeWord, code) || code <= 0)
        throw std::runtime_error("the catalogue code \"" + codeWord + "\" is not a positive number");
    PreviewMoment moment;
    if (!ParseSeconds(secondsWord, moment.seconds))
        throw std::runtime_error("the moment \"" + secondsWord + "\" is not a number of seconds from 0 to 120");
    std::string option;
    if (words >> option && option[0] != '#')
    {
        if (option.rfind("time=", 0) != 0 || !ParseTime(option.substr(5), moment.minuteOfDay))
            throw std::runtime_error("\"" + option + "\" is not time=<HH:MM>");
        if (words >> option && option[0] != '#')
            throw std::runtime_error("\"" + option + "\" follows the time");
    }
    return moment;
}
}

PreviewMoments PreviewMoments::Read(std::istream& input, const std::string& source)
{
    PreviewMoments table;
    std::string line;
    for (int number = 1; std::getline(input, line); ++number)
    {
        std::istringstream words(line);
        std::string first;
        if (!(words >> first) || first[0] == '#')
            continue;
        words.seekg(0);
        try
        {
            int code = 0;
            const PreviewMoment moment = ParseLine(words, code);
            if (!table.m_Moments.emplace(code, moment).second)
                throw std::runtime_error("the catalogue code " + std::to_string(code) + " has a line already");
        }
        catch (const std::runtime_error& error)
        {
            throw std::runtime_error(source + ":" + std::to_string(number) + ": " + error.what());
        }
    }
    return table;
}

PreviewMoment PreviewMoments::For(int code) const
{
    const auto found = m_Moments.find(code);
    return found == m_Moments.end() ? PreviewMoment() : found->second;
}
