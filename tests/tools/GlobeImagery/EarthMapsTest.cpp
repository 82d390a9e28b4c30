// The maps of the Earth read from a package laid out as the map package's:
// a missing file names the package, the relief's gaps and spikes take their
// neighbours' heights, the deep sea is lifted from black.
#include "EarthMaps.h"

#include <TestPaths.h>

#include <QColor>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace
{
// The relief tiles' pixel for a height: its metres as a signed 16-bit count
// in green (high byte) and blue (low byte).
QColor HeightPixel(int metres)
{
    const auto bits = static_cast<uint16_t>(static_cast<int16_t>(metres));
    return QColor(0, bits >> 8, bits & 0xFF);
}

void Save(const QImage& image, const std::filesystem::path& path)
{
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(image.save(QString::fromStdString(path.string()), nullptr, 100)) << path;
}

QImage Filled(int width, int height, const QColor& colour)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(colour);
    return image;
}

// A package of tiny maps: the day map, no city lights, and the relief's two
// halves, 4 x 4 pixels each, 500 m high but for the given pixels.
std::string Package(const QImage& day, const std::vector<std::pair<QPoint, int>>& heights = {})
{
    const std::filesystem::path root = TestPaths::MakeTempDir("earthmaps");
    Save(day, root / "maps/earth/bluemarble/bluemarble.jpg");
    Save(Filled(8, 4, Qt::black), root / "maps/earth/citylights/citylights.jpg");
    for (int half = 0; half < 2; ++half)
    {
        QImage relief = Filled(4, 4, HeightPixel(500));
        for (const auto& [at, metres] : heights)
            if (at.x() / 4 == half)
                relief.setPixelColor(at.x() % 4, at.y(), HeightPixel(metres));
        Save(relief, root / ("maps/earth/srtm2/0/000000/000000_00000" + std::to_string(half) + ".png"));
    }
    return root.string();
}

// The same with a day map of one colour.
std::string Package(const QColor& day, const std::vector<std::pair<QPoint, int>>& heights)
{
    return Package(Filled(8, 4, day), heights);
}

// The middle of a relief pixel of the 8 x 4 map.
float Longitude(int x)
{
    return (static_cast<float>(x) + 0.5f) * 45.0f - 180.0f;
}

float Latitude(int y)
{
    return 90.0f - (static_cast<float>(y) + 0.5f) * 45.0f;
}
}

TEST(EarthMapsTest, AMissingMapNamesThePackage)
{
    const std::string root = TestPaths::MakeTempDir("earthmaps-none");
    try
    {
        EarthMaps maps{EarthData::EarthPackage(root)};
        FAIL() << "read without maps";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_NE(std::string::npos, std::string(error.what()).find("marble-qt-data")) << error.what();
    }
}

// A gap (the lowest height), a height no ground has, a spike far above its
// neighbours and the sea's 0 under the land each take their neighbours' 500 m;
// a real mountain among them keeps its height.
TEST(EarthMapsTest, TheReliefsGapsAndSpikesTakeTheirNeighboursHeights)
{
    const std::vector<std::pair<QPoint, int>> heights = {
        {{1, 1}, -32768}, {{6, 2}, 20000}, {{3, 2}, 3000}, {{5, 1}, 0}, {{0, 3}, 1300}};
    const EarthMaps maps{EarthData::EarthPackage(Package(QColor(140, 110, 70), heights))};
    for (const QPoint at : {QPoint(1, 1), QPoint(6, 2), QPoint(3, 2), QPoint(5, 1)})
        EXPECT_NEAR(500.0f, maps.Height(Longitude(at.x()), Latitude(at.y())), 1.0f) << at.x() << ", " << at.y();
    EXPECT_NEAR(1300.0f, maps.Height(Longitude(0), Latitude(3)), 1.0f) << "a mountain 800 m above its neighbours";
    EXPECT_NEAR(500.0f, maps.Height(Longitude(7), Latitude(0)), 1.0f);
}

// The day map's near-black ocean comes out navy; land keeps its colour.
TEST(EarthMapsTest, TheDeepSeaIsLiftedFromBlackAndTheLandKeepsItsColour)
{
    const EarthMaps sea{EarthData::EarthPackage(Package(QColor(0, 0, 14), {}))};
    const std::array<float, 3> water = sea.Day(0.0f, 0.0f);
    EXPECT_GT(water[2], 0.3f);
    EXPECT_GT(water[2], water[1] + 0.1f);
    EXPECT_GT(water[1], water[0]);

    const EarthMaps land{EarthData::EarthPackage(Package(QColor(140, 110, 70), {}))};
    const std::array<float, 3> ground = land.Day(0.0f, 0.0f);
    EXPECT_NEAR(140.0f / 255.0f, ground[0], 0.03f);
    EXPECT_NEAR(110.0f / 255.0f, ground[1], 0.03f);
    EXPECT_NEAR(70.0f / 255.0f, ground[2], 0.03f);
}

// The day map's flat dark block in the Southern Ocean takes the deep sea's
// colour around it, so that no dark rectangle shows off Antarctica; the ice
// south of it keeps its white.
TEST(EarthMapsTest, TheFlatDarkBlockOffAntarcticaTakesTheSeaAroundIt)
{
    // Ten degrees a pixel: the sea everywhere, the block at 65 degrees south
    // from longitude 0 to 110, the ice beyond 70 degrees south.
    QImage day = Filled(36, 18, QColor(0, 20, 60));
    for (int x = 18; x < 29; ++x)
        day.setPixelColor(x, 15, QColor(1, 0, 18));
    for (int y = 16; y < 18; ++y)
        for (int x = 0; x < 36; ++x)
            day.setPixelColor(x, y, QColor(240, 240, 240));
    const EarthMaps maps{EarthData::EarthPackage(Package(day))};
    const std::array<float, 3> sea = maps.Day(55.0f, -45.0f);
    for (const float longitude : {5.0f, 55.0f, 95.0f})
    {
        const std::array<float, 3> block = maps.Day(longitude, -65.0f);
        for (size_t channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(sea[channel], block[channel], 0.03f) << "longitude " << longitude << ", channel " << channel;
    }
    EXPECT_GT(maps.Day(55.0f, -85.0f)[2], 0.9f);
}
