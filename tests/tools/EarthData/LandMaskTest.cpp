#include "EarthPackage.h"
#include "LandMask.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace
{
using EarthData::LandMask;

// Places on the real Earth: land and its continent group, or sea (null).
TEST(LandMaskTest, KnownPlaces)
{
    const LandMask& mask = LandMask::Earth();
    const struct
    {
        const char* place;
        double longitude;
        double latitude;
        const char* group;
    } cases[] = {
        {"Sahara", 10.0, 23.0, "Africa"},
        {"Cairo", 31.2, 30.0, "Africa"},
        {"Madagascar", 46.9, -19.0, "Africa"},
        {"mid-Atlantic", -35.0, 30.0, nullptr},
        {"Paris", 2.35, 48.85, "Eurasia"},
        {"Paris, a turn further east", 362.35, 48.85, "Eurasia"},
        {"Riyadh", 46.7, 24.7, "Eurasia"},
        {"Lake Victoria", 33.0, -1.0, nullptr},
        {"Lake Superior", -87.5, 47.7, nullptr},
        {"Caspian Sea", 51.0, 42.0, nullptr},
        {"Sydney's west", 150.9, -33.8, "Australia"},
        {"Simferopol", 34.1, 44.95, "Crimea"},
        {"north of the isthmus", 33.8, 46.5, "Eurasia"},
        {"Kansas", -98.0, 38.0, "North_America"},
        {"Panama", -80.0, 8.5, "North_America"},
        {"Brasilia", -47.9, -15.8, "S_Am_Euro_Islands"},
        {"Birmingham", -1.9, 52.5, "S_Am_Euro_Islands"},
        {"Tokyo's west", 139.4, 35.7, "S_Am_Euro_Islands"},
        {"Antarctic plateau", 0.0, -80.0, "Ocean_Poles"},
        {"Greenland's ice", -40.0, 75.0, "Ocean_Poles"},
        {"south of the pole", 120.0, -90.0, "Ocean_Poles"},
        {"north pole", 0.0, 90.0, nullptr},
    };
    for (const auto& c : cases)
    {
        const char* group = mask.GroupAt(c.longitude, c.latitude);
        EXPECT_EQ(mask.LandAt(c.longitude, c.latitude), c.group ? 1.0f : 0.0f) << c.place;
        EXPECT_EQ(std::string(group ? group : "sea"), std::string(c.group ? c.group : "sea")) << c.place;
    }
}

// Without the package's files the mask is not built from anything else: the
// error names the missing file and the package to install.
TEST(LandMaskTest, AMissingPackageIsNamed)
{
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "LandMaskTestNoPackage";
    std::filesystem::create_directories(folder);
    try
    {
        LandMask mask{EarthData::EarthPackage(folder)};
        ADD_FAILURE() << "a mask was built without the package";
    }
    catch (const std::runtime_error& error)
    {
        const std::string message = error.what();
        EXPECT_NE(message.find("marble-qt-data"), std::string::npos) << message;
        EXPECT_NE(message.find("ne_50m_land.pn2"), std::string::npos) << message;
    }
}
}
