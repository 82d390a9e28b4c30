#include "SkyData.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace SkyData
{
namespace
{
uint8_t Channel(double value)
{
    return static_cast<uint8_t>(std::clamp(value, 0.0, 255.0));
}
}

uint32_t ColourOfIndex(float bv)
{
    // Colour index to temperature, then the temperature's colour on a
    // blackbody curve fitted in the 1,000-40,000 K range.
    const double index = std::clamp(static_cast<double>(bv), -0.4, 2.0);
    const double kelvin = 4600.0 * (1.0 / (0.92 * index + 1.7) + 1.0 / (0.92 * index + 0.62));
    const double t = kelvin / 100.0;
    const double red = t <= 66.0 ? 255.0 : 329.698727446 * std::pow(t - 60.0, -0.1332047592);
    const double green =
        t <= 66.0 ? 99.4708025861 * std::log(t) - 161.1195681661 : 288.1221695283 * std::pow(t - 60.0, -0.0755148492);
    const double blue = t >= 66.0 ? 255.0 : (t <= 19.0 ? 0.0 : 138.5177312231 * std::log(t - 10.0) - 305.0447927307);
    return static_cast<uint32_t>(Channel(red)) | static_cast<uint32_t>(Channel(green)) << 8 |
           static_cast<uint32_t>(Channel(blue)) << 16;
}

std::vector<CatalogueStar> ReadStars(const std::string& path)
{
    std::ifstream file(path);
    if (!file)
        throw std::runtime_error(path + ": cannot be read");
    std::vector<CatalogueStar> stars;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number)
    {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        CatalogueStar star;
        float bv = 0.0f;
        char comma[4] = {};
        if (!(fields >> star.number >> comma[0] >> star.rightAscension >> comma[1] >> star.declination >> comma[2] >>
              star.magnitude >> comma[3] >> bv) ||
            std::count(std::begin(comma), std::end(comma), ',') != 4)
            throw std::runtime_error(path + ":" + std::to_string(number) + ": not number,ra,dec,v,bv");
        star.colour = ColourOfIndex(bv);
        stars.push_back(star);
    }
    return stars;
}

namespace
{
std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::istringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);)
        parts.push_back(part);
    return parts;
}
}

std::vector<FigureConstellation> ReadConstellations(const std::string& path, const std::vector<CatalogueStar>& stars)
{
    std::map<uint32_t, uint32_t> indexOf;
    for (size_t i = 0; i < stars.size(); ++i)
        indexOf.emplace(stars[i].number, static_cast<uint32_t>(i));
    std::ifstream file(path);
    if (!file)
        throw std::runtime_error(path + ": cannot be read");
    std::vector<FigureConstellation> constellations;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number)
    {
        if (line.empty() || line[0] == '#')
            continue;
        const std::string where = path + ":" + std::to_string(number) + ": ";
        const std::vector<std::string> fields = Split(line, '|');
        if (fields.size() != 4)
            throw std::runtime_error(where + "not name | set A | set B | boundary");
        FigureConstellation constellation;
        constellation.name = Trimmed(fields[0]);
        for (int set = 0; set < 2; ++set)
            for (const std::string& text : Split(fields[1 + set], ';'))
            {
                std::vector<uint32_t> strip;
                std::istringstream numbers(text);
                for (uint32_t hd; numbers >> hd;)
                {
                    const auto found = indexOf.find(hd);
                    if (found == indexOf.end())
                        throw std::runtime_error(where + "no star " + std::to_string(hd) + " in the catalogue");
                    strip.push_back(found->second);
                }
                (set == 0 ? constellation.linesA : constellation.linesB).push_back(strip);
            }
        std::istringstream corners(fields[3]);
        for (float ra, dec; corners >> ra >> dec;)
            constellation.boundary.emplace_back(ra, dec);
        constellations.push_back(constellation);
    }
    return constellations;
}

std::vector<FigureConstellation> Constellations(const std::vector<CatalogueStar>& stars)
{
    return ReadConstellations(SKY_DATA_DIR "/constellations.txt", stars);
}

std::vector<CatalogueStar> BrightStars()
{
    return ReadStars(SKY_DATA_DIR "/stars.csv");
}
}
