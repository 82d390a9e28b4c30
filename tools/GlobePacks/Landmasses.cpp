#include "Landmasses.h"

#include <algorithm>
#include <cmath>

namespace Landmasses
{
namespace
{
const float kPi = 3.14159265358979f;

const Landmass kLandmasses[] = {
    {20, 50, 18, "Eurasia"},   {60, 55, 25, "Eurasia"},   {100, 60, 22, "Eurasia"},  {100, 35, 20, "Eurasia"},
    {80, 22, 10, "Eurasia"},   {20, 10, 20, "Africa"},    {25, -15, 16, "Africa"},   {35, 5, 12, "Africa"},
    {-100, 50, 24, "North_America"}, {-95, 30, 14, "North_America"}, {-120, 62, 16, "North_America"},
    {-45, 72, 12, "North_America"},  {-60, -12, 18, "S_Am_Euro_Islands"}, {-65, -35, 10, "S_Am_Euro_Islands"},
    {-3, 54, 4, "S_Am_Euro_Islands"}, {138, 37, 4, "S_Am_Euro_Islands"}, {135, -25, 15, "Australia"},
    {34, 45, 2.5f, "Crimea"},
};

// How far inside one blob a point lies: 1 well inside, 0 outside.
float InsideOf(const Landmass& mass, float longitude, float latitude)
{
    float dx = std::fabs(longitude - mass.longitude);
    dx = std::min(dx, 360.0f - dx) * std::cos(latitude * kPi / 180.0f);
    const float dy = latitude - mass.latitude;
    const float distance = std::sqrt(dx * dx + dy * dy) / mass.radius;
    return std::clamp((1.2f - distance) * 4.0f, 0.0f, 1.0f);
}
}

float LandAt(float longitude, float latitude)
{
    float land = 0.0f;
    for (const Landmass& mass : kLandmasses)
        land = std::max(land, InsideOf(mass, longitude, latitude));
    return land;
}

const char* GroupAt(float longitude, float latitude)
{
    // The smallest blob that covers the point wins, so islands and the
    // peninsula keep their own group inside a continent's blob.
    const Landmass* found = nullptr;
    for (const Landmass& mass : kLandmasses)
        if (InsideOf(mass, longitude, latitude) >= 0.5f && (!found || mass.radius < found->radius))
            found = &mass;
    return found ? found->group : nullptr;
}
}
