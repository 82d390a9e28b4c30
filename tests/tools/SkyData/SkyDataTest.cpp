// The real sky the kit writers write: every naked-eye star of the atlas at
// its J2000 place, the constellations with their figures and boundaries,
// and every star and constellation the objects database names.
#include "ErrorText.h"

#include <SkyData.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

namespace
{
const SkyData::Sky& RealSky()
{
    static const SkyData::Sky sky = SkyData::ReadSky();
    return sky;
}

const CatalogueStar* Star(uint32_t hd)
{
    for (const CatalogueStar& star : RealSky().stars)
        if (star.number == hd)
            return &star;
    return nullptr;
}

// Every match of the first group of pattern in the objects database's
// sources.
std::set<std::string> DatabaseNames(const std::string& pattern)
{
    std::set<std::string> names;
    const std::regex expression(pattern);
    for (const auto& entry : std::filesystem::directory_iterator(LM_OBJECTS_DB_SOURCES))
    {
        if (entry.path().extension() != ".sql")
            continue;
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        const std::string sql = text.str();
        for (std::sregex_iterator it(sql.begin(), sql.end(), expression), end; it != end; ++it)
            names.insert((*it)[1].str());
    }
    return names;
}
}

TEST(SkyDataTest, EveryNakedEyeStarOnceBrightestFirst)
{
    const std::vector<CatalogueStar>& stars = RealSky().stars;
    EXPECT_GT(stars.size(), 8000u);
    EXPECT_LT(stars.size(), 10000u);
    EXPECT_TRUE(std::is_sorted(stars.begin(), stars.end(), [](const CatalogueStar& a, const CatalogueStar& b) {
        return a.magnitude < b.magnitude;
    }));
    std::set<uint32_t> numbers;
    size_t faint = 0;
    for (const CatalogueStar& star : stars)
    {
        EXPECT_TRUE(star.number == 0 || numbers.insert(star.number).second) << "HD " << star.number << " twice";
        faint += star.magnitude > SkyData::kFaintestMagnitude;
        EXPECT_GE(star.rightAscension, 0.0f);
        EXPECT_LT(star.rightAscension, 360.0f);
    }
    EXPECT_LT(faint, 20u) << "only a few figure stars fainter than the limit";
}

// Places at J2000 (the files' 1991.25 places moved by their proper
// motions), magnitudes and colours of stars everyone knows.
TEST(SkyDataTest, KnownStarsStandAtTheirJ2000Places)
{
    const struct
    {
        uint32_t hd;
        float rightAscension, declination, magnitude, colourIndex;
    } known[] = {{48915, 101.2872f, -16.7161f, -1.46f, 0.00f},  {39801, 88.7929f, 7.4071f, 0.50f, 1.85f},
                 {8890, 37.9546f, 89.2641f, 1.98f, 0.60f},     {37742, 85.1897f, -1.9426f, 1.77f, -0.21f},
                 {37128, 84.0534f, -1.2019f, 1.69f, -0.18f},   {36486, 83.0017f, -0.2991f, 2.23f, -0.22f},
                 {128620, 219.9021f, -60.8340f, -0.01f, 0.71f}, {95689, 165.9320f, 61.7510f, 1.79f, 1.07f}};
    for (const auto& k : known)
    {
        SCOPED_TRACE(k.hd);
        const CatalogueStar* star = Star(k.hd);
        ASSERT_NE(nullptr, star);
        EXPECT_NEAR(k.rightAscension, star->rightAscension, 0.0015f);
        EXPECT_NEAR(k.declination, star->declination, 0.0015f);
        EXPECT_NEAR(k.magnitude, star->magnitude, 0.15f);
        const uint32_t colour = SkyData::ColourOfIndex(k.colourIndex);
        const int blue = static_cast<int>(star->colour >> 16 & 0xFF);
        EXPECT_NEAR(static_cast<int>(colour >> 16 & 0xFF), blue, 40) << "the blue of its colour index";
    }
}

TEST(SkyDataTest, TheConstellationsWithFiguresAndClosedBoundaries)
{
    const SkyData::Sky& sky = RealSky();
    ASSERT_EQ(89u, sky.constellations.size()) << "88, the serpent in two halves";
    std::map<std::string, const FigureConstellation*> byName;
    for (const FigureConstellation& constellation : sky.constellations)
    {
        SCOPED_TRACE(constellation.name);
        byName[constellation.name] = &constellation;
        EXPECT_FALSE(constellation.linesA.empty());
        EXPECT_FALSE(constellation.linesB.empty());
        EXPECT_GE(constellation.boundary.size(), 4u);
        EXPECT_NE(constellation.boundary.front(), constellation.boundary.back());
        for (const auto* set : {&constellation.linesA, &constellation.linesB})
            for (const std::vector<uint32_t>& strip : *set)
            {
                EXPECT_GE(strip.size(), 2u);
                for (const uint32_t index : strip)
                    EXPECT_LT(index, sky.stars.size());
            }
    }
    ASSERT_TRUE(byName.count("Orion") && byName.count("Ursa Major") && byName.count("Leo Minor"));
    // Orion's shoulders, feet and the belt's ends, and the Big Dipper's bowl
    // and handle in the first set.
    const auto figureStars = [&sky](const FigureConstellation& constellation) {
        std::set<uint32_t> numbers;
        for (const std::vector<uint32_t>& strip : constellation.linesA)
            for (const uint32_t index : strip)
                numbers.insert(sky.stars[index].number);
        return numbers;
    };
    const std::set<uint32_t> orion = figureStars(*byName["Orion"]);
    for (const uint32_t hd : {37742u, 36486u, 39801u, 35468u, 34085u, 38771u})
        EXPECT_TRUE(orion.count(hd)) << hd;
    const std::set<uint32_t> dipper = figureStars(*byName["Ursa Major"]);
    for (const uint32_t hd : {95689u, 95418u, 103287u, 106591u, 112185u, 116656u, 120315u})
        EXPECT_TRUE(dipper.count(hd)) << hd;
    EXPECT_EQ(byName["Serpens Caput"]->linesA, byName["Serpens Caput"]->linesB);
    EXPECT_NE(byName["Orion"]->linesA, byName["Orion"]->linesB);
    // Orion's boundary surrounds Betelgeuse: its corners span 5 to 6.5 hours.
    float west = 360.0f;
    float east = 0.0f;
    for (const auto& corner : byName["Orion"]->boundary)
    {
        west = std::min(west, corner.first);
        east = std::max(east, corner.first);
    }
    EXPECT_LT(west, 88.79f);
    EXPECT_GT(east, 88.79f);
}

// The objects database names its stars by HD number and its
// constellations by name: every one of them is in the sky, and every
// constellation of the sky has its row.
TEST(SkyDataTest, EveryNameOfTheObjectsDatabaseIsInTheSky)
{
    const std::set<std::string> stars = DatabaseNames("'STAR_HD_([0-9]+)'");
    ASSERT_GE(stars.size(), 30u);
    for (const std::string& hd : stars)
        EXPECT_NE(nullptr, Star(static_cast<uint32_t>(std::stoul(hd)))) << "STAR_HD_" << hd;
    const std::set<std::string> database = DatabaseNames("'CON_([^']+)'");
    std::set<std::string> sky;
    for (const FigureConstellation& constellation : RealSky().constellations)
        sky.insert(constellation.name);
    EXPECT_EQ(sky, database);
}

TEST(SkyDataTest, AMissingAtlasNamesItsPackage)
{
    const std::string error = ErrorText([] { SkyData::ReadSky("/nonexistent"); });
    EXPECT_NE(std::string::npos, error.find("kstars-data")) << error;
    EXPECT_NE(std::string::npos, error.find("/nonexistent/")) << error;
}
