#include "SkyData.h"

#include "BoundaryFile.h"
#include "FigureFile.h"
#include "StarDataFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>

namespace SkyData
{
namespace
{
uint8_t Channel(double value)
{
    return static_cast<uint8_t>(std::clamp(value, 0.0, 255.0));
}

// The star files give places for the Hipparcos epoch 1991.25.
constexpr double kYearsToJ2000 = 2000.0 - 1991.25;
constexpr double kPi = 3.14159265358979323846;

std::string AtlasFile(const std::string& folder, const char* name)
{
    const std::string path = folder + "/" + name;
    if (!std::filesystem::is_regular_file(path))
        throw std::runtime_error(path + " is missing: the sky is written from the package kstars-data");
    return path;
}

template <typename Reader>
auto ReadText(const std::string& path, Reader read)
{
    std::ifstream file(path);
    if (!file)
        throw std::runtime_error(path + ": cannot be read");
    try
    {
        return read(file);
    }
    catch (const std::runtime_error& error)
    {
        throw std::runtime_error(path + ": " + error.what());
    }
}

// A constellation's name as the figure file may spell it: no spaces, any case.
std::string Key(const std::string& name)
{
    std::string key;
    for (const char c : name)
        if (c != ' ')
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

std::map<std::string, FigureFile::Strips> FiguresByKey(const std::vector<FigureFile::Figure>& figures)
{
    std::map<std::string, FigureFile::Strips> byKey;
    for (const FigureFile::Figure& figure : figures)
    {
        FigureFile::Strips& strips = byKey[Key(figure.first)];
        strips.insert(strips.end(), figure.second.begin(), figure.second.end());
    }
    return byKey;
}

CatalogueStar AtJ2000(const StarDataRecord& record)
{
    CatalogueStar star;
    const double years = kYearsToJ2000 / 3.6e6;
    const double declination = record.declination + record.motionInDeclination * years;
    const double cosine = std::cos(record.declination * kPi / 180.0);
    const double rightAscension =
        record.rightAscension + (cosine > 1e-9 ? record.motionInRightAscension * years / cosine : 0.0);
    star.rightAscension = static_cast<float>(std::fmod(std::fmod(rightAscension, 360.0) + 360.0, 360.0));
    star.declination = static_cast<float>(std::clamp(declination, -90.0, 90.0));
    star.magnitude = record.magnitude;
    star.colour = ColourOfIndex(record.colourIndex);
    star.number = record.hd;
    return star;
}

// HD numbers of stars the star files leave unnumbered, by their J2000 place:
// the objects database names them by these numbers.
const struct
{
    uint32_t hd;
    float rightAscension;
    float declination;
} kUnnumbered[] = {{128620, 219.9021f, -60.8340f}};

uint32_t NumberOf(const CatalogueStar& star)
{
    for (const auto& known : kUnnumbered)
        if (std::fabs(star.rightAscension - known.rightAscension) < 0.02f &&
            std::fabs(star.declination - known.declination) < 0.02f)
            return known.hd;
    return 0;
}

std::vector<CatalogueStar> Catalogue(const std::vector<StarDataRecord>& records, const std::set<uint32_t>& figureStars)
{
    // The brightest star of each HD number; the stars without one all.
    std::vector<CatalogueStar> stars;
    std::map<uint32_t, size_t> numbered;
    for (const StarDataRecord& record : records)
    {
        if (record.magnitude > kFaintestMagnitude && figureStars.count(record.hd) == 0)
            continue;
        CatalogueStar star = AtJ2000(record);
        if (star.number == 0)
            star.number = NumberOf(star);
        if (star.number == 0)
        {
            stars.push_back(star);
            continue;
        }
        const auto found = numbered.emplace(star.number, stars.size());
        if (found.second)
            stars.push_back(star);
        else if (star.magnitude < stars[found.first->second].magnitude)
            stars[found.first->second] = star;
    }
    std::stable_sort(stars.begin(), stars.end(),
                     [](const CatalogueStar& a, const CatalogueStar& b) { return a.magnitude < b.magnitude; });
    return stars;
}

std::vector<std::vector<uint32_t>> Indexed(const FigureFile::Strips& strips, const std::map<uint32_t, uint32_t>& indexOf)
{
    std::vector<std::vector<uint32_t>> indexed;
    for (const std::vector<uint32_t>& strip : strips)
    {
        std::vector<uint32_t> line;
        for (const uint32_t hd : strip)
        {
            const auto found = indexOf.find(hd);
            if (found != indexOf.end())
                line.push_back(found->second);
        }
        if (line.size() > 1)
            indexed.push_back(line);
    }
    return indexed;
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

Sky ReadSky(const std::string& folder)
{
    const std::string named = AtlasFile(folder, "namedstars.dat");
    const std::string unnamed = AtlasFile(folder, "unnamedstars.dat");
    const std::string lines = AtlasFile(folder, "clines.dat");
    const std::string bounds = AtlasFile(folder, "cbounds.dat");

    const auto figuresOf = [&lines](const char* culture) {
        return FiguresByKey(ReadText(lines, [culture](std::istream& in) { return FigureFile::Read(in, culture); }));
    };
    const std::map<std::string, FigureFile::Strips> setA = figuresOf("Western");
    const std::map<std::string, FigureFile::Strips> setB = figuresOf("Western (sternenkarten.com)");
    std::set<uint32_t> figureStars;
    for (const auto* set : {&setA, &setB})
        for (const auto& figure : *set)
            for (const std::vector<uint32_t>& strip : figure.second)
                figureStars.insert(strip.begin(), strip.end());

    std::vector<StarDataRecord> records = StarDataFile::ReadFile(named);
    const std::vector<StarDataRecord> more = StarDataFile::ReadFile(unnamed);
    records.insert(records.end(), more.begin(), more.end());

    Sky sky;
    sky.stars = Catalogue(records, figureStars);
    std::map<uint32_t, uint32_t> indexOf;
    for (size_t i = 0; i < sky.stars.size(); ++i)
        if (sky.stars[i].number != 0)
            indexOf.emplace(sky.stars[i].number, static_cast<uint32_t>(i));

    for (const BoundaryFile::Boundary& boundary : ReadText(bounds, BoundaryFile::Read))
    {
        const std::string key = Key(boundary.first);
        const auto a = setA.find(key);
        if (a == setA.end())
            throw std::runtime_error(lines + ": no figure of " + boundary.first);
        const auto b = setB.find(key);
        FigureConstellation constellation;
        constellation.name = boundary.first;
        constellation.linesA = Indexed(a->second, indexOf);
        constellation.linesB = Indexed(b != setB.end() ? b->second : a->second, indexOf);
        constellation.boundary = boundary.second;
        sky.constellations.push_back(constellation);
    }
    return sky;
}
}
