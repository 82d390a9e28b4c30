#include "ContinentGroups.h"

namespace EarthData
{
const char* const ContinentGroups::kNames[kCount] = {"Africa",           "Australia",   "Eurasia", "North_America",
                                                     "S_Am_Euro_Islands", "Ocean_Poles", "Crimea"};

namespace
{
enum Group
{
    kAfrica,
    kAustralia,
    kEurasia,
    kNorthAmerica,
    kSouthAmericaAndIslands,
    kOceanPoles,
    kCrimea,
};

bool InBox(const GeoPoint& place, double west, double south, double east, double north)
{
    return place.longitude >= west && place.longitude <= east && place.latitude >= south && place.latitude <= north;
}

// The Red Sea's axis from Bab-el-Mandeb to Suez: Africa lies west of it.
double RedSeaLongitude(double latitude)
{
    return 43.4 - (latitude - 12.4) * (43.4 - 32.6) / (31.5 - 12.4);
}

bool InAfrica(const GeoPoint& place)
{
    const double lon = place.longitude;
    const double lat = place.latitude;
    if (lon < -26.0 || lon > 60.0 || lat > 37.6)
        return false;
    if (lat < 12.4)
        return true;
    if (lat < 31.5)
        return lon < RedSeaLongitude(lat);
    // The Mediterranean coast: the Maghreb up to Cap Bon (not Spain's south
    // coast), Libya and Egypt below the Greek and Italian islands.
    if (lon < 11.6)
        return !(lon < -1.0 && lat > 35.95);
    return lon < 32.6 && lat < 33.3;
}

int AmericasAt(const GeoPoint& place)
{
    // South America from the Colombian border on.
    if (place.latitude < 12.6 && place.longitude > -93.0 && (place.longitude > -77.6 || place.latitude < 7.1))
        return kSouthAmericaAndIslands;
    // Polynesia east of the date line.
    if (place.latitude < 7.0)
        return kAustralia;
    return kNorthAmerica;
}

bool InOceania(const GeoPoint& place)
{
    return (place.longitude >= 110.0 && place.latitude < -10.5) ||
           (place.longitude >= 130.8 && place.latitude < -0.5) || (place.longitude >= 160.0 && place.latitude < 30.0);
}
}

int ContinentGroups::RegionAt(const GeoPoint& place)
{
    if (place.latitude < -60.0)
        return kOceanPoles;
    if (InBox(place, 32.45, 44.35, 36.65, 46.0))
        return kCrimea;
    const bool chukotka = place.longitude < -168.5 && place.latitude > 64.0;
    const bool aleutians = place.longitude > 172.0 && place.latitude > 50.0 && place.latitude < 56.0;
    const bool azores = InBox(place, -31.5, 36.5, -24.5, 40.0);
    if ((place.longitude < -30.0 && !chukotka && !azores) || aleutians)
        return AmericasAt(place);
    if (InAfrica(place))
        return kAfrica;
    if (InOceania(place))
        return kAustralia;
    return kEurasia;
}

const std::vector<ContinentGroups::Island>& ContinentGroups::Islands()
{
    static const std::vector<Island> islands = {
        {{-42.0, 72.0}, kOceanPoles},           // Greenland
        {{-19.0, 64.8}, kSouthAmericaAndIslands}, // Iceland
        {{-1.5, 53.0}, kSouthAmericaAndIslands},  // Great Britain
        {{-8.0, 53.3}, kSouthAmericaAndIslands},  // Ireland
        {{138.5, 36.0}, kSouthAmericaAndIslands}, // Honshu
        {{142.8, 43.3}, kSouthAmericaAndIslands}, // Hokkaido
        {{131.0, 32.6}, kSouthAmericaAndIslands}, // Kyushu
        {{133.5, 33.7}, kSouthAmericaAndIslands}, // Shikoku
    };
    return islands;
}
}
