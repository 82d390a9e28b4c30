#include "Landmasses.h"

#include <LandMask.h>

#include <vector>

namespace Landmasses
{
namespace
{
struct Region
{
    const char* group;
    GeoBox box;
};

// The regions in the order they are tried: the polar caps first, then the
// islands before the continents around them.
const Region kRegions[] = {
    {"Ocean_Poles", {-180, 180, 75, 90}},
    {"Ocean_Poles", {-180, 180, -90, -60}},
    {"Ocean_Poles", {-74, -10, 59, 75}},        // Greenland
    {"S_Am_Euro_Islands", {-93, -30, -57, 13}}, // South America
    {"S_Am_Euro_Islands", {-25, -13, 63, 67}},  // Iceland
    {"S_Am_Euro_Islands", {-11, 2, 49.5f, 61}}, // Britain and Ireland
    {"S_Am_Euro_Islands", {128, 146, 30, 46}},  // Japan
    {"Australia", {110, 180, -50, -0.5f}},
    {"Africa", {-26, 60, -36, 38}},
    {"North_America", {-170, -10, 7, 80}},
    {"Eurasia", {-12, 192, -12, 80}},
    {"Crimea", {30, 38, 40, 50}},
};

// The globe's largest tiles are 7.5 degrees square.
constexpr float kMargin = 3.75f;
}

float LandAt(float longitude, float latitude)
{
    return EarthData::LandMask::Earth().LandAt(longitude, latitude);
}

const char* GroupAt(float longitude, float latitude)
{
    return EarthData::LandMask::Earth().GroupAt(longitude, latitude);
}

const char* RegionAt(float longitude, float latitude)
{
    for (const Region& region : kRegions)
        if (RegionAtlas::Holds(region.box, longitude, latitude))
            return region.group;
    return nullptr;
}

RegionAtlas AtlasOf(const std::string& group)
{
    std::vector<GeoBox> boxes;
    for (const Region& region : kRegions)
        if (group == region.group)
            boxes.push_back(region.box);
    return RegionAtlas(boxes, kMargin);
}
}
