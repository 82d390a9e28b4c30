// The globe kit's lines on the real Earth: the highlight point files trace the
// map package's borders, rivers and coasts, and the path captions' curves run
// through the middle of the real sea, peninsula and lake and along the real
// river.
#include "KitPlaces.h"

#include <EarthPackage.h>
#include <HeadlessSceneRoot.h>
#include <LandMask.h>
#include <Pn2File.h>

#include <CSceneLoader.h>

#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreVector.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
using EarthData::GeoPoint;

using KitPlaces::Apart;
using KitPlaces::KitFolder;
using KitPlaces::PlaceOf;

float NearestOf(const std::vector<GeoPoint>& points, const GeoPoint& place)
{
    float nearest = 180.0f;
    for (const GeoPoint& point : points)
        nearest = std::min(nearest, Apart(point, place));
    return nearest;
}

// A ".hlt" file's points, checked against its header.
std::vector<Ogre::Vector3> HighlightPoints(const std::string& type)
{
    std::ifstream file(KitFolder() + "/" + type + ".hlt", std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    uint32_t header[3] = {};
    if (bytes.size() < sizeof(header))
        return {};
    std::memcpy(header, bytes.data(), sizeof(header));
    EXPECT_EQ(2u, header[0]) << type;
    EXPECT_EQ(12u + 12u * header[1], bytes.size()) << type;
    std::vector<Ogre::Vector3> points(header[1]);
    std::memcpy(points.data(), bytes.data() + 12, std::min<size_t>(bytes.size() - 12, 12u * points.size()));
    return points;
}
}

// Each file holds segments (point pairs) on the globe's surface, over the
// borders, rivers, coasts and parallels of the real Earth and nowhere else.
TEST(GlobeGeographyTest, TheHighlightFilesTraceTheRealLines)
{
    const struct
    {
        const char* type;
        std::vector<GeoPoint> on;
        GeoPoint awayFrom;
    } cases[] = {
        // The Rhine between Strasbourg and Kehl, the 49th parallel.
        {"COUNTRY", {{7.8, 48.58}, {-100.0, 49.0}}, {-40.0, 30.0}},
        // The Nile at Khartoum, the Volga at Volgograd.
        {"RIVER", {{32.53, 15.6}, {44.5, 48.7}}, {-40.0, 30.0}},
        // The coasts of Iceland by Reykjavik and of Madagascar by Toamasina.
        {"ISLAND", {{-21.9, 64.15}, {49.4, -18.15}}, {20.0, 10.0}},
        // Maui's coast by Kahului.
        {"ARCHIPELAGO", {{-156.47, 20.9}}, {20.0, 10.0}},
        {"LINE", {{-30.0, 0.0}, {100.0, 23.438}, {10.0, -66.562}}, {10.0, 10.0}},
    };
    for (const auto& c : cases)
    {
        const std::vector<Ogre::Vector3> points = HighlightPoints(c.type);
        ASSERT_GT(points.size(), 100u) << c.type;
        EXPECT_EQ(0u, points.size() % 2) << c.type << ": segments as point pairs";
        std::vector<GeoPoint> places;
        for (const Ogre::Vector3& point : points)
        {
            ASSERT_NEAR(18600.0f, point.length(), 1.0f) << c.type;
            places.push_back(PlaceOf(point));
        }
        for (const GeoPoint& place : c.on)
            EXPECT_LT(NearestOf(places, place), 0.3f) << c.type << " at " << place.latitude << " " << place.longitude;
        EXPECT_GT(NearestOf(places, c.awayFrom), 5.0f) << c.type;
    }
}

namespace
{
// The curve of a caption: the places of its dummies "Dummy_<name>01_<k>".
std::vector<GeoPoint> CurveOf(const std::string& pack, const std::string& name)
{
    HeadlessSceneRoot root;
    root.AddFolder(KitFolder());
    CSceneLoader loader;
    loader.Load(pack.c_str(), root.GetSceneManager());
    std::vector<GeoPoint> places;
    for (int k = 1; root.GetSceneManager()->hasSceneNode("Dummy_" + name + "01_" + std::to_string(k)); ++k)
        places.push_back(
            PlaceOf(root.GetSceneManager()->getSceneNode("Dummy_" + name + "01_" + std::to_string(k))->getPosition()));
    return places;
}

// How far from a place the land (or the water) ends, walking one way.
double ReachFrom(const GeoPoint& place, double east, double north, bool land)
{
    const EarthData::LandMask& mask = EarthData::LandMask::Earth();
    const double scale = std::cos(place.latitude * 3.14159265358979 / 180.0);
    double reach = 0.0;
    while (reach < 10.0 && (mask.LandAt(place.longitude + reach * east / scale, place.latitude + reach * north) > 0.5f) ==
                               land)
        reach += 0.01;
    return reach;
}
}

// The Black Sea's name runs between its northern and southern coasts, the
// Kamchatka peninsula's between its eastern and western ones, Lake Geneva's
// along the lake: each inner point of a curve lies in the middle of the
// stretch across the curve there (capes and spits make the stretches a
// little uneven).
TEST(GlobeGeographyTest, TheCaptionCurvesRunThroughTheMiddleOfTheirPlaces)
{
    const struct
    {
        const char* pack;
        const char* name;
        bool land;
    } cases[] = {
        {"Seas.SSS", "Black Sea", false},
        {"Peninsulas.SSS", "Kamchatka", true},
        {"Lakes.SSS", "Lake", false},
    };
    for (const auto& c : cases)
    {
        const std::vector<GeoPoint> curve = CurveOf(c.pack, c.name);
        ASSERT_GE(curve.size(), 3u) << c.name;
        for (size_t i = 1; i + 1 < curve.size(); ++i)
        {
            const double scale = std::cos(curve[i].latitude * 3.14159265358979 / 180.0);
            const double along = (curve[i + 1].longitude - curve[i - 1].longitude) * scale;
            const double up = curve[i + 1].latitude - curve[i - 1].latitude;
            const double length = std::hypot(along, up);
            const double one = ReachFrom(curve[i], -up / length, along / length, c.land);
            const double other = ReachFrom(curve[i], up / length, -along / length, c.land);
            EXPECT_GT(std::min(one, other), 0.0) << c.name << " " << i << ": inside";
            // A narrow lake is a few cells of the land mask across.
            EXPECT_LE(std::abs(one - other), std::max(0.4 * (one + other), 0.06))
                << c.name << " " << i << " at " << curve[i].latitude << " " << curve[i].longitude;
        }
    }
}

// The Rhine's name follows the river from Basel to the Dutch border.
TEST(GlobeGeographyTest, TheRiverCaptionFollowsTheRealRiver)
{
    std::vector<GeoPoint> river;
    for (const EarthData::Pn2Feature& feature :
         EarthData::Pn2File::Load(EarthData::EarthPackage().Vectors("ne_50m_rivers_lake_centerlines")))
        for (const EarthData::Pn2Shape& shape : feature.shapes)
            river.insert(river.end(), shape.points.begin(), shape.points.end());
    const std::vector<GeoPoint> curve = CurveOf("Rivers.SSS", "SPL_Rhine_1");
    ASSERT_GE(curve.size(), 4u);
    for (const GeoPoint& place : curve)
        EXPECT_LT(NearestOf(river, place), 0.02f) << place.latitude << " " << place.longitude;
    EXPECT_LT(Apart(curve.front(), {7.59, 47.56}), 0.3f) << "Basel";
    EXPECT_LT(Apart(curve.back(), {6.15, 51.85}), 0.3f) << "the Dutch border";
    for (size_t i = 1; i < curve.size(); ++i)
        EXPECT_LT(Apart(curve[i - 1], curve[i]), 2.0f) << "evenly along the way";
}
