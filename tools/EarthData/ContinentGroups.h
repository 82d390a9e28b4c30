#pragma once

#include "GeoPoint.h"

#include <vector>

namespace EarthData
{
// The globe's continent groups: which group's textures the land at a place
// wears. Africa and Eurasia meet at Suez and the Red Sea, the Americas at the
// Colombian border; South America shares its group with the European and
// Japanese islands, the ice of Antarctica and Greenland is "Ocean_Poles" and
// Crimea is a group of its own.
class ContinentGroups
{
public:
    static constexpr int kCount = 7;
    // "Africa", "Australia", "Eurasia", "North_America", "S_Am_Euro_Islands",
    // "Ocean_Poles", "Crimea": the globe pack's order.
    static const char* const kNames[kCount];

    // The group of land at a place by the regions' borders alone.
    static int RegionAt(const GeoPoint& place);

    // An island (or ice sheet) whose land is wholly one group wherever its
    // coast runs: a place inside it and its group.
    struct Island
    {
        GeoPoint inside;
        int group;
    };
    static const std::vector<Island>& Islands();
};
}
