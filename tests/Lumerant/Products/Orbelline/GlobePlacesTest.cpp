// Everything the globe kit places by latitude and longitude agrees with the
// real map: the ships sail at sea along their whole routes, the currents
// flow at sea, what stands on the ground (animals, trees, people, buildings,
// airports) stands on land, and the named real places are where they are on
// the Earth.
#include "KitPlaces.h"

#include <HeadlessSceneRoot.h>
#include <LandMask.h>

#include <CSceneLoader.h>

#include <OgreSceneManager.h>
#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreSceneNode.h>
#include <OgreSubMesh.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using EarthData::GeoPoint;
using KitPlaces::Apart;
using KitPlaces::DirectionOf;
using KitPlaces::KitFolder;
using KitPlaces::PlaceOf;

bool IsLand(const GeoPoint& place)
{
    return EarthData::LandMask::Earth().LandAt(place.longitude, place.latitude) > 0.5f;
}

// Whether land (or water) lies within a radius (degrees of latitude) of a
// place: a landmark on a small island or a quay is on land for the map.
bool Within(const GeoPoint& place, double radius, bool land)
{
    const double scale = std::max(0.05, std::cos(place.latitude * 3.14159265358979 / 180.0));
    const int steps = static_cast<int>(std::ceil(radius / 0.01));
    const double step = steps > 0 ? radius / steps : 0.0;
    for (int i = -steps; i <= steps; ++i)
        for (int j = -steps; j <= steps; ++j)
            if (std::hypot(i, j) <= steps &&
                IsLand({place.longitude + j * step / scale, place.latitude + i * step}) == land)
                return true;
    return false;
}

std::string Describe(const std::string& name, const GeoPoint& place)
{
    std::ostringstream text;
    text << name << " at " << place.latitude << " " << place.longitude;
    return text.str();
}

// The places of a pack's nodes whose names start with a prefix, by name.
std::map<std::string, GeoPoint> NodePlaces(const std::string& pack, const std::string& prefix)
{
    HeadlessSceneRoot root;
    root.AddFolder(KitFolder());
    CSceneLoader loader;
    loader.Load(pack.c_str(), root.GetSceneManager());
    std::map<std::string, GeoPoint> places;
    std::vector<Ogre::SceneNode*> nodes{root.GetSceneManager()->getRootSceneNode()};
    while (!nodes.empty())
    {
        Ogre::SceneNode* node = nodes.back();
        nodes.pop_back();
        // A ribbon's or a group's node stands at the globe's centre: its
        // place is its mesh's.
        const Ogre::Vector3 at = node->_getDerivedPosition();
        if (node->getName().rfind(prefix, 0) == 0 && at.length() > 1000.0f)
            places[node->getName()] = PlaceOf(at);
        for (Ogre::Node* child : node->getChildren())
            nodes.push_back(static_cast<Ogre::SceneNode*>(child));
    }
    return places;
}

// The points of a route in their order: "<prefix>_01", "<prefix>_02", ...
std::vector<GeoPoint> RoutePoints(const std::string& prefix)
{
    std::vector<GeoPoint> points;
    for (const auto& [name, place] : NodePlaces("ships.SSS", prefix + "_"))
        points.push_back(place);
    return points;
}

// The course of a ribbon lying on the globe: the middles of its vertex pairs
// across it.
std::vector<GeoPoint> RibbonCourse(const std::string& pack, const std::string& name)
{
    HeadlessSceneRoot root;
    root.AddFolder(KitFolder());
    CSceneLoader loader;
    loader.Load(pack.c_str(), root.GetSceneManager());
    const Ogre::SubMesh* mesh = root.GetSceneManager()->getEntity(name)->getMesh()->getSubMesh(0);
    const Ogre::VertexData* data = mesh->useSharedVertices ? mesh->parent->sharedVertexData : mesh->vertexData;
    const Ogre::VertexElement* position = data->vertexDeclaration->findElementBySemantic(Ogre::VES_POSITION);
    const Ogre::HardwareVertexBufferSharedPtr& buffer = data->vertexBufferBinding->getBuffer(position->getSource());
    std::vector<unsigned char> bytes(buffer->getSizeInBytes());
    buffer->readData(0, bytes.size(), bytes.data());
    std::vector<GeoPoint> course;
    for (size_t k = 0; k + 1 < data->vertexCount; k += 2)
    {
        Ogre::Vector3 across[2];
        for (size_t side = 0; side < 2; ++side)
            std::memcpy(across[side].ptr(), bytes.data() + (k + side) * buffer->getVertexSize() + position->getOffset(),
                        sizeof(float) * 3);
        course.push_back(PlaceOf(across[0] + across[1]));
    }
    return course;
}

// The places every few kilometres along the great circle between two places.
std::vector<GeoPoint> Along(const GeoPoint& from, const GeoPoint& to)
{
    const Ogre::Vector3 a = DirectionOf(from);
    const Ogre::Vector3 b = DirectionOf(to);
    const int steps = std::max(1, static_cast<int>(Apart(from, to) / 0.02f));
    std::vector<GeoPoint> places;
    for (int k = 0; k <= steps; ++k)
        places.push_back(PlaceOf(a + (b - a) * (static_cast<float>(k) / static_cast<float>(steps))));
    return places;
}
}

// The two ships' routes and the icebreaker's run at sea from point to point,
// around islands and through no strait too narrow for the map to show; the
// ships, the icebreaker and the currents' name markers float on the sea.
TEST(GlobePlacesTest, ShipsAndCurrentsAreAtSea)
{
    for (const char* prefix : {"Ship_Route01", "Ship_Route02", "Icebreaker_Route01"})
    {
        const std::vector<GeoPoint> route = RoutePoints(prefix);
        ASSERT_GE(route.size(), 4u) << prefix;
        // A route is a loop: its last point leads back to its first.
        for (size_t k = 0; k < route.size(); ++k)
            for (const GeoPoint& place : Along(route[k], route[(k + 1) % route.size()]))
                ASSERT_FALSE(IsLand(place)) << prefix << " leg " << k + 1 << ": " << Describe("land", place);
    }
    const std::pair<const char*, const char*> afloat[] = {
        {"ships.SSS", "Ship0"}, {"ships.SSS", "Icebreaker01"}, {"currents.SSS", "Dummy_"}};
    for (const auto& [pack, prefix] : afloat)
    {
        const std::map<std::string, GeoPoint> places = NodePlaces(pack, prefix);
        ASSERT_FALSE(places.empty()) << prefix;
        for (const auto& [name, place] : places)
            EXPECT_FALSE(IsLand(place)) << Describe(name, place);
    }
}

// The currents' ribbons flow at sea from end to end, and the Marvessa
// edition's roads and railways run over land (ending on the coast at
// Vladivostok and Istanbul).
TEST(GlobePlacesTest, CurrentsFlowAtSeaAndLandRoutesRunOverLand)
{
    const auto expectCourse = [](const char* pack, const char* ribbon, bool land, double reach)
    {
        const std::vector<GeoPoint> course = RibbonCourse(pack, ribbon);
        ASSERT_GE(course.size(), 3u) << ribbon;
        for (size_t k = 1; k < course.size(); ++k)
            for (const GeoPoint& place : Along(course[k - 1], course[k]))
                ASSERT_TRUE(Within(place, reach, land)) << ribbon << " leg " << k << ": " << Describe("", place);
    };
    for (const char* current : {"Current_Gulf", "Current_Kuroshio", "HCUR_North Pacific"})
        expectCourse("currents.SSS", current, false, 0.0);
    // The route and how near the map's land must be.
    const std::pair<const char*, double> routes[] = {{"Build_Route 66", 0.0},
                                                     {"Build_Baikal-Amur Mainline", 0.05},
                                                     {"Build_Trans-Siberian Railway", 0.05},
                                                     {"Route_Silk Road", 0.05}};
    for (const auto& [route, reach] : routes)
        expectCourse("buildings_LOD.SSS", route, true, reach);
}

// Every animal, tree, walker and building of the editions stands on land
// (a landmark on an island or a quay within a few kilometres of the map's
// coast), and every coral reef lies in the sea.
TEST(GlobePlacesTest, WhatStandsOnTheGroundIsOnLand)
{
    const auto expectAll = [](const char* pack, const char* prefix, bool land, double reach)
    {
        const std::map<std::string, GeoPoint> places = NodePlaces(pack, prefix);
        ASSERT_FALSE(places.empty()) << prefix;
        for (const auto& [name, place] : places)
            EXPECT_TRUE(Within(place, reach, land))
                << Describe(name, place) << (land ? " is not on land" : " is not at sea");
    };
    // The pack, the objects' name prefix and how near the map's land must be.
    const std::tuple<const char*, const char*, double> ground[] = {
        {"faunelle_LOD.SSS", "Faunelle_Bear", 0.0}, {"faunelle_LOD.SSS", "HA_", 0.0},
        {"faunelle_LOD.SSS", "HPLT_", 0.0},         {"trees.SSS", "Trees_branches", 0.0},
        {"people_LOD.SSS", "People_Walker", 0.0},   {"people_LOD.SSS", "HPPL_", 0.0},
        {"buildings_LOD.SSS", "Build_", 0.1},       {"buildings_LOD.SSS", "Pump_Dummy", 0.0},
    };
    for (const auto& [pack, prefix, reach] : ground)
        expectAll(pack, prefix, true, reach);
    for (const char* prefix : {"Coralreefs_", "HCRL_"})
        expectAll("faunelle_LOD.SSS", prefix, false, 0.0);
}

namespace
{
struct Zone
{
    GeoPoint corner;
    double side;
};

}

// Each airport zone covers its city (and is mostly land), whatever the
// blob-era map had there.
TEST(GlobePlacesTest, AirportZonesCoverTheirCities)
{
    std::ifstream file(KitFolder() + "/PlaneZones.txt");
    const std::map<std::string, GeoPoint> cities = {
        {"London", {-0.13, 51.51}},   {"Paris", {2.35, 48.86}},       {"Frankfurt", {8.68, 50.11}},
        {"Madrid", {-3.70, 40.42}},   {"Rome", {12.50, 41.90}},       {"Moscow", {37.62, 55.76}},
        {"New York", {-74.0, 40.71}}, {"Chicago", {-87.63, 41.88}},   {"Dubai", {55.27, 25.20}},
        {"Delhi", {77.21, 28.61}},    {"Tokyo", {139.69, 35.69}},     {"Sao Paulo", {-46.63, -23.55}},
    };
    std::string line;
    size_t zones = 0;
    while (std::getline(file, line))
    {
        if (line.rfind("Z:\t", 0) != 0)
            continue;
        const std::string city = line.substr(3);
        Zone zone{};
        // Then the longitude, latitude and side of its south-western corner.
        ASSERT_TRUE(std::getline(file, line)) << city;
        std::istringstream(line) >> zone.corner.longitude >> zone.corner.latitude >> zone.side;
        ++zones;
        ASSERT_EQ(1u, cities.count(city)) << city;
        const GeoPoint& at = cities.at(city);
        EXPECT_GE(at.longitude, zone.corner.longitude) << city;
        EXPECT_LE(at.longitude, zone.corner.longitude + zone.side) << city;
        EXPECT_GE(at.latitude, zone.corner.latitude) << city;
        EXPECT_LE(at.latitude, zone.corner.latitude + zone.side) << city;
        // A harbour city on the map's coast.
        EXPECT_TRUE(Within(at, 0.05, true)) << city;
        EXPECT_TRUE(IsLand({zone.corner.longitude + zone.side / 2, zone.corner.latitude + zone.side / 2})) << city;
    }
    EXPECT_EQ(cities.size(), zones);
}

namespace
{
// The place the objects database gives the object of an English label.
bool DatabasePlace(sqlite3* db, const std::string& label, GeoPoint& place)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT o.longitude, o.latitude FROM objects o JOIN objectLabels l ON l.objectID = o.id "
                       "WHERE l.lang = 'en' AND l.label = ?",
                       -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, label.c_str(), -1, SQLITE_TRANSIENT);
    const bool found = sqlite3_step(statement) == SQLITE_ROW;
    if (found)
        place = {sqlite3_column_double(statement, 0), sqlite3_column_double(statement, 1)};
    sqlite3_finalize(statement);
    return found;
}
}

// The objects database's real places (and the pick helpers standing for
// them) lie near their true coordinates, on land or on the water as they
// are on the map.
TEST(GlobePlacesTest, NamedPlacesAreWhereTheyAreOnTheEarth)
{
    const struct
    {
        const char* label;
        GeoPoint truly;
        float tolerance;
        bool land;
        // How near the map's land (or water) must be: a landmark on a quay
        // or an island a little smaller than the map's.
        double reach;
    } cases[] = {
        {"Great Barrier Reef", {147.7, -18.3}, 1.5f, false, 0.0},
        {"Seychelles reefs", {55.5, -4.6}, 1.0f, false, 0.0},
        {"Amazon rainforest", {-62.0, -5.0}, 6.0f, true, 0.1},
        {"Congo rainforest", {22.0, 0.0}, 4.0f, true, 0.1},
        {"Appalachian forests", {-80.5, 37.5}, 3.0f, true, 0.1},
        {"Statue of Liberty", {-74.045, 40.689}, 0.05f, true, 0.1},
        {"Eiffel Tower", {2.294, 48.858}, 0.05f, true, 0.1},
        {"Colosseum", {12.492, 41.890}, 0.05f, true, 0.1},
        {"Tokyo", {139.69, 35.69}, 0.1f, true, 0.1},
        {"Washington", {-77.04, 38.91}, 0.1f, true, 0.1},
        {"Canberra", {149.13, -35.28}, 0.1f, true, 0.1},
        {"Cape Horn", {-67.27, -55.98}, 0.1f, true, 0.2},
        {"Angel Falls", {-62.54, 5.97}, 0.1f, true, 0.1},
        {"McMurdo Station", {166.67, -77.85}, 0.1f, true, 0.1},
        {"Kamchatka", {159.0, 56.0}, 2.0f, true, 0.1},
        {"Black Sea", {34.5, 43.2}, 2.0f, false, 0.0},
        {"Lake Geneva", {6.5, 46.45}, 0.2f, false, 0.0},
        {"Mariana Trench", {142.2, 11.35}, 0.5f, false, 0.0},
    };
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open_v2((KitFolder() + "/objects.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr));
    for (const auto& c : cases)
    {
        GeoPoint place{};
        EXPECT_TRUE(DatabasePlace(db, c.label, place)) << c.label;
        EXPECT_LT(Apart(place, c.truly), c.tolerance) << Describe(c.label, place);
        EXPECT_TRUE(Within(place, c.reach, c.land)) << Describe(c.label, place);
    }
    sqlite3_close(db);
    const std::map<std::string, GeoPoint> reef = NodePlaces("faunelle_LOD.SSS", "HCRL_Great Barrier Reef");
    ASSERT_EQ(1u, reef.size());
    EXPECT_LT(Apart(reef.begin()->second, {147.7, -18.3}), 1.5f) << Describe("the reef's helper", reef.begin()->second);
}
