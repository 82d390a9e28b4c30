#include "PathCaptionPacks.h"

#include "OrbellinePackWriter.h"

#include <EarthPackage.h>
#include <LandMask.h>
#include <Pn2File.h>
#include <SceneFileBuilder.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <queue>
#include <stdexcept>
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

// A river's course between two places on it: the shortest way along the
// rivers of the map package near them (their lines joined where they meet),
// as kCurvePoints places evenly along it.
std::vector<GeoPoint> RiverCourse(const GeoPoint& from, const GeoPoint& to)
{
    const double margin = 1.0;
    const auto near = [&](const GeoPoint& point) {
        return point.longitude >= std::min(from.longitude, to.longitude) - margin &&
               point.longitude <= std::max(from.longitude, to.longitude) + margin &&
               point.latitude >= std::min(from.latitude, to.latitude) - margin &&
               point.latitude <= std::max(from.latitude, to.latitude) + margin;
    };
    const auto apart = [](const GeoPoint& a, const GeoPoint& b) {
        return std::hypot((b.longitude - a.longitude) * std::cos(a.latitude * 3.14159265358979 / 180.0),
                          b.latitude - a.latitude);
    };
    std::vector<GeoPoint> nodes;
    std::vector<std::vector<size_t>> links;
    const auto link = [&](size_t a, size_t b) {
        links[a].push_back(b);
        links[b].push_back(a);
    };
    for (const EarthData::Pn2Feature& feature :
         EarthData::Pn2File::Load(EarthData::EarthPackage().Vectors("ne_50m_rivers_lake_centerlines")))
        for (const EarthData::Pn2Shape& shape : feature.shapes)
        {
            bool previous = false;
            for (const GeoPoint& point : shape.points)
            {
                const bool kept = near(point);
                if (kept)
                {
                    nodes.push_back(point);
                    links.emplace_back();
                    if (previous)
                        link(nodes.size() - 2, nodes.size() - 1);
                }
                previous = kept;
            }
        }
    // Lines meet where their points (nearly) coincide.
    for (size_t a = 0; a < nodes.size(); ++a)
        for (size_t b = a + 1; b < nodes.size(); ++b)
            if (apart(nodes[a], nodes[b]) < 0.02)
                link(a, b);
    const auto nearest = [&](const GeoPoint& place) {
        size_t best = 0;
        for (size_t i = 1; i < nodes.size(); ++i)
            if (apart(nodes[i], place) < apart(nodes[best], place))
                best = i;
        return best;
    };
    if (nodes.empty())
        throw std::runtime_error("no river runs near the caption's places");
    const size_t start = nearest(from);
    const size_t goal = nearest(to);
    // Dijkstra from the start.
    std::vector<double> distance(nodes.size(), std::numeric_limits<double>::infinity());
    std::vector<size_t> before(nodes.size(), nodes.size());
    using Entry = std::pair<double, size_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    distance[start] = 0.0;
    open.push({0.0, start});
    while (!open.empty())
    {
        const auto [reached, node] = open.top();
        open.pop();
        if (reached > distance[node])
            continue;
        for (const size_t next : links[node])
        {
            const double through = reached + apart(nodes[node], nodes[next]);
            if (through < distance[next])
            {
                distance[next] = through;
                before[next] = node;
                open.push({through, next});
            }
        }
    }
    if (!std::isfinite(distance[goal]))
        throw std::runtime_error("no river joins the caption's places");
    std::vector<size_t> path{goal};
    while (path.back() != start)
        path.push_back(before[path.back()]);
    std::reverse(path.begin(), path.end());
    std::vector<GeoPoint> points;
    size_t at = 0;
    for (int i = 0; i < kCurvePoints; ++i)
    {
        const double wanted = distance[goal] * i / (kCurvePoints - 1);
        while (at + 1 < path.size() && distance[path[at]] < wanted)
            ++at;
        points.push_back(nodes[path[at]]);
    }
    return points;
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
