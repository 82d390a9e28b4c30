// The continent height map: computed from the kit's continents, saved and
// read back, its bilinear look-up at the seams and poles, other grid sizes,
// and files whose header does not describe their samples.
#include "GridFixture.h"

#include "Orbelline/Grid/HeightMap.h"

#include <CSceneLoader.h>
#include <SceneFileBuilder.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

using Orbelline3D::CHeightMap;

namespace
{
// Without the kit's height map among the resources.
class HeightMapTest : public GridFixture
{
protected:
    HeightMapTest()
        : GridFixture(false)
    {
    }
};

// A height-map file: the header, then value(row, column) for each sample.
template <typename Value>
std::vector<uint8_t> MapFile(uint64_t width, uint64_t height, float cell, Value value)
{
    std::vector<uint8_t> bytes(24, 0);
    std::memcpy(bytes.data(), &width, 8);
    std::memcpy(bytes.data() + 8, &height, 8);
    std::memcpy(bytes.data() + 16, &cell, 4);
    for (uint64_t row = 0; row < height; ++row)
        for (uint64_t column = 0; column < width; ++column)
            SceneFileBuilder::AppendFloats(bytes, {value(row, column)});
    return bytes;
}

float RowColumn(uint64_t row, uint64_t column)
{
    return static_cast<float>(row * 1000 + column);
}

std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
}

TEST_F(HeightMapTest, ComputedFromTheKitContinentsItSavesAndReadsBackEqual)
{
    CSceneLoader loader;
    loader.Load("GridContinents.SSS", Scene());
    CHeightMap map;
    map.Compute(Scene());
    ASSERT_EQ(360u, map.GetWidth());
    ASSERT_EQ(180u, map.GetHeightCount());
    // The ocean's facets lie a little inside its sphere between its vertices.
    EXPECT_NEAR(18550.0f, map.Sample(90, 180), 60.0f) << "the Pacific at 0, 180";
    EXPECT_NEAR(18700.0f, map.Sample(0, 0), 3.0f) << "Antarctica at the south pole";
    EXPECT_NEAR(18700.0f, map.Sample(90, 25), 3.0f) << "Africa at 0, 25";
    EXPECT_NEAR(18700.0f, map.Sample(140, 15), 3.0f) << "Europe at 50, 15";
    EXPECT_NEAR(18550.0f, map.Sample(140, 330), 60.0f) << "the Atlantic west of Europe at 50, -30";
    EXPECT_NEAR(18700.0f, map.Sample(67, 134), 3.0f) << "Australia at -23, 134";
    EXPECT_NEAR(18550.0f, map.Sample(132, 51), 60.0f) << "the Caspian Sea at 42, 51";

    // The kit's file holds the same heights.
    CHeightMap kit;
    const std::vector<uint8_t> kitBytes =
        ReadFile(TestPaths::BinDir() + "/Resources/OrbellineLite/" + Orbelline3D::COrbellineGrid::kHeightMapFile);
    ASSERT_TRUE(kit.Load(kitBytes.data(), kitBytes.size(), "kit"));
    for (uint64_t row = 0; row < 180; ++row)
        for (uint64_t column = 0; column < 360; ++column)
            ASSERT_NEAR(kit.Sample(row, column), map.Sample(row, column), 60.0f) << row << " " << column;

    ASSERT_TRUE(map.Save(m_CacheFolder, "Saved.bin"));
    const std::vector<uint8_t> saved = ReadFile(m_CacheFolder + "/Saved.bin");
    EXPECT_EQ(259224u, saved.size());
    CHeightMap again;
    ASSERT_TRUE(again.Load("Saved.bin", m_CacheFolder)) << "found in the folder it was saved to";
    EXPECT_EQ(map.Serialise(), again.Serialise());
}

TEST(HeightMapLookUpTest, PolesSeamsAndOtherGridSizes)
{
    CHeightMap map;
    const std::vector<uint8_t> bytes = MapFile(360, 180, 1.0f, RowColumn);
    ASSERT_TRUE(map.Load(bytes.data(), bytes.size(), "rows"));
    const struct
    {
        float latitude;
        float longitude;
        float height;
    } cases[] = {
        {90.0f, 10.0f, RowColumn(179, 10)},                                   // the last row alone
        {-90.0f, 10.0f, RowColumn(0, 10)},                                    // row 1 weighs nothing
        {0.0f, 360.0f, RowColumn(90, 0)},                                     // wraps to 0
        {0.0f, -360.0f, RowColumn(90, 0)},
        {0.0f, 359.5f, (RowColumn(90, 359) + RowColumn(90, 0)) / 2.0f},       // blends across the seam
        {0.5f, 20.25f, 0.5f * 0.75f * RowColumn(90, 20) + 0.5f * 0.25f * RowColumn(90, 21) +
                           0.5f * 0.75f * RowColumn(91, 20) + 0.5f * 0.25f * RowColumn(91, 21)},
        {-100.0f, 10.0f, RowColumn(0, 10)},                                   // clamped
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.height, map.GetHeight(c.latitude, c.longitude), 0.5f) << c.latitude << " " << c.longitude;

    // A file of another grid size is used as it stands.
    const std::vector<uint8_t> fine = MapFile(720, 360, 0.5f, RowColumn);
    ASSERT_TRUE(map.Load(fine.data(), fine.size(), "fine"));
    EXPECT_EQ(720u, map.GetWidth());
    EXPECT_NEAR(RowColumn(200, 101), map.GetHeight(10.0f, 50.5f), 0.5f);
    EXPECT_NEAR((RowColumn(200, 719) + RowColumn(200, 0)) / 2.0f, map.GetHeight(10.0f, 359.75f), 0.5f);

    // A cell far too small for the file's grid: every look-up past the grid
    // takes its last row, however large the quotient.
    const std::vector<uint8_t> tiny =
        MapFile(2, 2, 1e-30f, [](uint64_t row, uint64_t) { return row == 0 ? 100.0f : 200.0f; });
    ASSERT_TRUE(map.Load(tiny.data(), tiny.size(), "tiny"));
    EXPECT_FLOAT_EQ(200.0f, map.GetHeight(90.0f, 300.0f));
    EXPECT_FLOAT_EQ(200.0f, map.GetHeight(10.0f, 0.0f));
}

TEST_F(HeightMapTest, HeadersThatDoNotDescribeTheirSamplesAreRefusedAndTheGridComputes)
{
    const auto flat = [](uint64_t, uint64_t) { return 1.0f; };
    std::vector<uint8_t> cutShort = MapFile(360, 180, 1.0f, flat);
    cutShort.resize(cutShort.size() - 4);
    std::vector<uint8_t> headerCut = MapFile(1, 1, 1.0f, flat);
    headerCut.resize(20);
    std::vector<uint8_t> hugeWidth = MapFile(2, 2, 1.0f, flat);
    const uint64_t huge = 1ull << 62;
    std::memcpy(hugeWidth.data(), &huge, 8);
    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"header cut", headerCut},
        {"width 0", MapFile(0, 180, 1.0f, flat)},
        {"height 0", MapFile(360, 0, 1.0f, flat)},
        {"cell 0", MapFile(360, 180, 0.0f, flat)},
        {"cell not a number", MapFile(2, 2, std::nanf(""), flat)},
        {"too wide", MapFile(3601, 1, 1.0f, flat)},
        {"too high", MapFile(1, 1801, 1.0f, flat)},
        {"samples cut short", cutShort},
        {"width times height wraps", hugeWidth},
    };
    for (const auto& c : cases)
    {
        CHeightMap map;
        LogCapture log;
        EXPECT_FALSE(map.Load(c.bytes.data(), c.bytes.size(), "GridHeightMap.bin")) << c.name;
        EXPECT_FALSE(map.HasSamples()) << c.name;
        EXPECT_TRUE(log.Contains(": Cannot open GridHeightMap.bin.")) << c.name;
    }

    // A grid whose height map cannot be read computes it and saves it to its cache folder.
    CSceneLoader loader;
    loader.Load("GridContinents.SSS", Scene());
    std::ofstream(m_CacheFolder + "/GridHeightMap.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(cutShort.data()), static_cast<std::streamsize>(cutShort.size()));
    MakeGrid();
    EXPECT_EQ(360u, m_Grid->GetHeightMap().GetWidth());
    EXPECT_NEAR(18700.0f, m_Grid->GetHeightMap().GetHeight(0.0f, 25.0f), 3.0f);
    EXPECT_EQ(259224u, ReadFile(m_CacheFolder + "/GridHeightMap.bin").size());
}
