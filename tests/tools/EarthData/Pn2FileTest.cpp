#include "EarthPackage.h"
#include "Pn2File.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using EarthData::Pn2Feature;
using EarthData::Pn2File;
using EarthData::Pn2Kind;

void Put16(std::vector<uint8_t>& bytes, int value)
{
    bytes.push_back(static_cast<uint8_t>((value >> 8) & 0xff));
    bytes.push_back(static_cast<uint8_t>(value & 0xff));
}

void Put32(std::vector<uint8_t>& bytes, uint32_t value)
{
    Put16(bytes, static_cast<int>(value >> 16));
    Put16(bytes, static_cast<int>(value & 0xffff));
}

// A coloured file of three shapes: a line (feature 7, colour 3) of one
// absolute node at 10 N 20 E with two relative nodes; feature 9 (colour 5)
// of two parts, a polygon and its hole; and feature 9's second hole as a
// record of its own.
std::vector<uint8_t> SmallFile()
{
    std::vector<uint8_t> bytes{2};
    Put32(bytes, 4);
    bytes.push_back(1);
    bytes.push_back(0);
    Put32(bytes, 7);
    bytes.push_back(3);
    Put32(bytes, 1);
    Put16(bytes, 1200);
    Put16(bytes, 2400);
    Put16(bytes, 2);
    bytes.insert(bytes.end(), {0x06, 0xfa, 0xf4, 0x0c});
    bytes.push_back(4);
    Put32(bytes, 9);
    bytes.push_back(5);
    bytes.push_back(2);
    for (const uint8_t kind : {2, 3})
    {
        bytes.push_back(kind);
        Put32(bytes, 9);
        Put32(bytes, 1);
        Put16(bytes, -10800);
        Put16(bytes, -21600);
        Put16(bytes, 0);
    }
    bytes.push_back(3);
    Put32(bytes, 9);
    bytes.push_back(5);
    Put32(bytes, 1);
    Put16(bytes, 10800);
    Put16(bytes, 21600);
    Put16(bytes, 0);
    return bytes;
}

// Absolute nodes are in half arc minutes, relative ones are steps from their
// absolute node (not from each other), parts and split records of one id
// make one feature, and the colour index comes with the feature.
TEST(Pn2FileTest, ReadsNodesPartsAndColours)
{
    const std::vector<uint8_t> bytes = SmallFile();
    const std::vector<Pn2Feature> features = Pn2File::Parse(bytes.data(), bytes.size(), "small");
    ASSERT_EQ(features.size(), 2u);
    EXPECT_EQ(features[0].id, 7u);
    EXPECT_EQ(features[0].colour, 3);
    ASSERT_EQ(features[0].shapes.size(), 1u);
    EXPECT_EQ(features[0].shapes[0].kind, Pn2Kind::LineString);
    const auto& line = features[0].shapes[0].points;
    ASSERT_EQ(line.size(), 3u);
    const double expected[3][2] = {{20.0, 10.0}, {20.0 - 6 / 120.0, 10.0 + 6 / 120.0}, {20.1, 9.9}};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_DOUBLE_EQ(line[i].longitude, expected[i][0]) << i;
        EXPECT_DOUBLE_EQ(line[i].latitude, expected[i][1]) << i;
    }
    EXPECT_EQ(features[1].id, 9u);
    EXPECT_EQ(features[1].colour, 5);
    ASSERT_EQ(features[1].shapes.size(), 3u);
    EXPECT_EQ(features[1].shapes[0].kind, Pn2Kind::OuterBoundary);
    EXPECT_EQ(features[1].shapes[1].kind, Pn2Kind::InnerBoundary);
    EXPECT_EQ(features[1].shapes[2].kind, Pn2Kind::InnerBoundary);
    EXPECT_DOUBLE_EQ(features[1].shapes[0].points[0].longitude, -180.0);
    EXPECT_DOUBLE_EQ(features[1].shapes[0].points[0].latitude, -90.0);
    EXPECT_DOUBLE_EQ(features[1].shapes[2].points[0].longitude, 180.0);
    EXPECT_DOUBLE_EQ(features[1].shapes[2].points[0].latitude, 90.0);
}

// Every cut of a file is refused with an error naming the source, never
// read past its end (the fuzz target runs these under the sanitizers too).
TEST(Pn2FileTest, RefusesEveryTruncation)
{
    const std::vector<uint8_t> bytes = SmallFile();
    for (size_t size = 0; size < bytes.size(); ++size)
    {
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
        try
        {
            Pn2File::Parse(cut.data(), cut.size(), "cut.pn2");
            ADD_FAILURE() << "a file cut at " << size << " bytes was read";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_NE(std::string(error.what()).find("cut.pn2"), std::string::npos) << error.what();
        }
    }
}

TEST(Pn2FileTest, RefusesGarbledFiles)
{
    const struct
    {
        size_t offset;
        std::vector<uint8_t> bytes;
        const char* says;
    } cases[] = {
        {0, {1}, "version"},
        {5, {2}, "colour flag"},
        {1, {0, 0, 0, 5}, "header says 5"},
        {6, {5}, "unknown shape flag 5"},
        // A part that claims to be parts of its own.
        {33, {4}, "unknown shape flag 4"},
        {16, {0x7f, 0xff}, "node out of range"},
        {18, {0xa0, 0x00}, "node out of range"},
        {12, {0x10, 0, 0, 0}, "cut short"},
        {20, {0x40, 0}, "cut short"},
    };
    for (const auto& c : cases)
    {
        std::vector<uint8_t> bytes = SmallFile();
        std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(c.offset));
        try
        {
            Pn2File::Parse(bytes.data(), bytes.size(), "garbled");
            ADD_FAILURE() << c.says << ": read";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
        }
    }
}

// The package's layers all read whole, with the shapes their kinds promise.
TEST(Pn2FileTest, ReadsThePackageLayers)
{
    const EarthData::EarthPackage package;
    const struct
    {
        const char* layer;
        size_t features;
        Pn2Kind kind;
    } cases[] = {
        {"ne_50m_land", 1420, Pn2Kind::OuterBoundary},
        {"ne_50m_admin_0_countries", 241, Pn2Kind::OuterBoundary},
        {"ne_50m_admin_0_boundary_lines_land", 360, Pn2Kind::LineString},
        {"ne_50m_rivers_lake_centerlines", 458, Pn2Kind::LineString},
        {"ne_50m_lakes", 398, Pn2Kind::OuterBoundary},
        {"ne_50m_coastline", 1428, Pn2Kind::LineString},
    };
    for (const auto& c : cases)
    {
        const std::vector<Pn2Feature> features = Pn2File::Load(package.Vectors(c.layer));
        EXPECT_EQ(features.size(), c.features) << c.layer;
        for (const Pn2Feature& feature : features)
        {
            ASSERT_FALSE(feature.shapes.empty()) << c.layer;
            EXPECT_EQ(feature.shapes[0].kind, c.kind) << c.layer << " " << feature.id;
        }
    }
}

TEST(Pn2FileTest, AMissingOrUnreadableFileNamesItself)
{
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "Pn2FileTestMissing";
    std::filesystem::create_directories(folder);
    for (const std::filesystem::path& path : {folder / "absent.pn2", folder})
    {
        try
        {
            Pn2File::Load(path);
            ADD_FAILURE() << path << " was read";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
        }
    }
}
}
