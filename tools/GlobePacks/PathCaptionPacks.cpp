#include "PathCaptionPacks.h"

#include "OrbellinePackWriter.h"

#include <EarthPackage.h>
#include <LandMask.h>
#include <Pn2File.h>
#include <RiverNetwork.h>
#include <SceneFileBuilder.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace PathCaptionPacks
{
namespace
{
struct Dummy
{
    const char* name;
    float x, y, z;
};

// Straight runs off the globe's surface along the axes, so that each
// caption's path is easy to tell: a lake on +X, its namesake on +Y, the
// current on -X and, numbered 2 and 10, on -Y, the last name on +Z.
const Dummy kDummies[] = {
    {"Dummy_Lake01_1", 1000, 0, 0},
    {"Dummy_Lake01_2", 1000, 100, 0},
    {"Dummy_Lake01_3", 1000, 200, 0},
    {"Dummy_Lake02_1", 0, 1000, 0},
    {"Dummy_Lake02_2", 0, 1000, 100},
    // A single dummy is no path: no caption.
    {"Dummy_Lake03_1", 0, 0, -1000},
    {"Dummy_Gulf_Stream01_1", -1000, 0, 0},
    {"Dummy_Gulf_Stream01_2", -1000, 0, 150},
    {"Dummy_Gulf_Stream02_2", 0, -1000, 0},
    {"Dummy_Gulf_Stream02_10", 0, -1000, 300},
    {"Dummy_Lac d'Eau01_1", 0, 0, 1000},
    {"Dummy_Lac d'Eau01_2", 100, 0, 1000},
    {"Dummy", 10, 0, 0},
    {"Dummy_Lake", 20, 0, 0},
    {"Dummy_Lake_1", 30, 0, 0},
    {"MyDummy_Lake01_1", 40, 0, 0},
};
}

namespace
{
using EarthData::GeoPoint;

// One caption's curve: the dummies "Dummy_<name>01_<k>" at the points, in order.
struct Curve
{
    const char* name;
    std::vector<GeoPoint> points;
};

// Above the land's relief, below the clouds.
constexpr float kCaptionHeight = 60.0f;
// The points of a curve laid through a region or along a river.
constexpr int kCurvePoints = 5;

bool WriteCurves(const std::string& path, const std::vector<Curve>& curves)
{
    SceneFileBuilder builder;
    for (const Curve& curve : curves)
    {
        int k = 0;
        for (const GeoPoint& point : curve.points)
        {
            char name[96];
            std::snprintf(name, sizeof(name), "Dummy_%s01_%d", curve.name, ++k);
            const auto at = OrbellinePack::Surface(static_cast<float>(point.latitude),
                                                   static_cast<float>(point.longitude), kCaptionHeight);
            builder.AddNode(name, "", SceneFileBuilder::Translation(at[0], at[1], at[2]));
        }
    }
    return builder.Write(path);
}

// A curve through the middle of the land (or the water) between two places
// inside it: at kCurvePoints places evenly from one to the other, the middle
// of the stretch of land (water) across the line that holds or lies nearest
// the place.
std::vector<GeoPoint> Midline(const GeoPoint& from, const GeoPoint& to, bool land)
{
    const EarthData::LandMask& mask = EarthData::LandMask::Earth();
    // A flat frame about the line: x east scaled to the latitude, y north.
    const double scale = std::cos((from.latitude + to.latitude) * 3.14159265358979 / 360.0);
    const double dx = (to.longitude - from.longitude) * scale;
    const double dy = to.latitude - from.latitude;
    const double length = std::hypot(dx, dy);
    const double acrossX = -dy / length;
    const double acrossY = dx / length;
    constexpr double kStep = 0.01;
    const int reach = static_cast<int>(length / 2.0 / kStep);
    std::vector<GeoPoint> points;
    for (int i = 0; i < kCurvePoints; ++i)
    {
        const double t = static_cast<double>(i) / (kCurvePoints - 1);
        const GeoPoint centre{from.longitude + t * (to.longitude - from.longitude),
                              from.latitude + t * (to.latitude - from.latitude)};
        const auto at = [&](int k) {
            return GeoPoint{centre.longitude + k * kStep * acrossX / scale, centre.latitude + k * kStep * acrossY};
        };
        const auto inside = [&](int k) {
            const GeoPoint place = at(k);
            return (mask.LandAt(place.longitude, place.latitude) > 0.5f) == land;
        };
        // The stretch that holds the place or, outside, the nearest one.
        int seed = 0;
        for (int k = 0; k <= reach && !inside(seed); ++k)
            seed = inside(k) ? k : inside(-k) ? -k : 0;
        int low = seed;
        int high = seed;
        while (low > -reach && inside(low - 1))
            --low;
        while (high < reach && inside(high + 1))
            ++high;
        points.push_back(at((low + high) / 2));
    }
    return points;
}

// A river's course between two places on it, along the map package's
// rivers near them.
std::vector<GeoPoint> RiverCourse(const GeoPoint& from, const GeoPoint& to)
{
    const double margin = 1.0;
    const EarthData::RiverNetwork rivers(
        EarthData::Pn2File::Load(EarthData::EarthPackage().Vectors("ne_50m_rivers_lake_centerlines")),
        {std::min(from.longitude, to.longitude) - margin, std::min(from.latitude, to.latitude) - margin},
        {std::max(from.longitude, to.longitude) + margin, std::max(from.latitude, to.latitude) + margin});
    return rivers.Course(from, to, kCurvePoints);
}
}

bool WriteSplineGroups(const std::string& folder)
{
    // Names of a group's prefix are looked up with it ("SS_Black Sea");
    // names with an underscore as they stand. The seas, the peninsulas, the
    // rivers and the lakes follow the real map; the equator and the current
    // their own lines.
    return WriteCurves(folder + "/Seas.SSS", {{"Black Sea", Midline({29.5, 43.5}, {40.0, 42.5}, false)}}) &&
           WriteCurves(folder + "/Peninsulas.SSS", {{"Kamchatka", Midline({157.0, 51.5}, {163.0, 60.0}, true)}}) &&
           WriteCurves(folder + "/Rivers.SSS", {{"SPL_Rhine_1", RiverCourse({7.6, 47.6}, {6.2, 51.8})}}) &&
           WriteCurves(folder + "/Lines.SSS", {{"HG_Equator", {{-40.0, 0.0}, {-30.0, 0.0}, {-20.0, 0.0}, {-10.0, 0.0}}}}) &&
           WriteCurves(folder + "/Lakes.SSS",
                       {{"Lake", Midline({6.2, 46.25}, {6.9, 46.4}, false)},
                        {"Gulf_Stream", {{-79.0, 30.0}, {-73.0, 35.0}, {-63.0, 38.5}, {-50.0, 41.5}}}});
}

bool WriteLakesTest(const std::string& path)
{
    SceneFileBuilder builder;
    for (const Dummy& dummy : kDummies)
        builder.AddNode(dummy.name, "", SceneFileBuilder::Translation(dummy.x, dummy.y, dummy.z));
    return builder.Write(path);
}
}
