#include "EarthMaps.h"

#include <QImage>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace
{
QImage ReadImage(const std::string& path)
{
    const QImage image(QString::fromStdString(path));
    if (image.isNull())
        throw std::runtime_error(path + " cannot be read: install the package \"" +
                                 EarthData::EarthPackage::kPackageName + "\" again");
    return image.convertToFormat(QImage::Format_RGB888);
}

// A height of the relief tiles: a signed 16-bit count of metres in the
// green (high byte) and blue (low byte) of a pixel.
float TileHeight(const uint8_t* pixel)
{
    return static_cast<float>(static_cast<int16_t>(static_cast<uint16_t>((pixel[1] << 8) | pixel[2])));
}
}

EarthMaps::EarthMaps(const EarthData::EarthPackage& package)
{
    // The tiles of the relief's coarsest level, the western and eastern halves.
    const auto half = [&package](const char* column) {
        return package.File(std::string("maps/earth/srtm2/0/000000/000000_00000") + column + ".png").string();
    };
    ReadColours(package.File("maps/earth/bluemarble/bluemarble.jpg").string(), m_Day);
    ClassifyLand();
    FillSouthernBlock();
    LightenWater();
    ReadColours(package.File("maps/earth/citylights/citylights.jpg").string(), m_Lights);
    KeepCities(m_Lights);
    ReadHeights(half("0"), half("1"));
    FillVoids();
}

const EarthMaps* EarthMaps::Shared()
{
    static const std::unique_ptr<EarthMaps> maps = []() -> std::unique_ptr<EarthMaps> {
        try
        {
            return std::make_unique<EarthMaps>(EarthData::EarthPackage());
        }
        catch (const std::runtime_error& error)
        {
            std::fprintf(stderr, "%s\n", error.what());
            return nullptr;
        }
    }();
    return maps.get();
}

void EarthMaps::ReadColours(const std::string& path, GeoRaster& raster)
{
    const QImage image = ReadImage(path);
    raster = GeoRaster(image.width(), image.height(), 3);
    for (int y = 0; y < image.height(); ++y)
    {
        const uint8_t* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            for (int channel = 0; channel < 3; ++channel)
                raster.At(x, y, channel) = static_cast<float>(row[x * 3 + channel]) / 255.0f;
    }
}

// The night map shows the land in a dim blue and the cities in white and
// yellow: the cities alone are kept, in a warm light as bright as their red
// and green.
void EarthMaps::KeepCities(GeoRaster& raster)
{
    constexpr float kLand = 0.1f;
    for (int y = 0; y < raster.Height(); ++y)
        for (int x = 0; x < raster.Width(); ++x)
        {
            const float level =
                std::max(0.0f, std::min(raster.At(x, y, 0), raster.At(x, y, 1)) - kLand) / (1.0f - kLand);
            raster.At(x, y, 0) = level;
            raster.At(x, y, 1) = level * 0.9f;
            raster.At(x, y, 2) = level * 0.7f;
        }
}

// The package keeps the relief as two square tiles, the western and the
// eastern half of the Earth.
void EarthMaps::ReadHeights(const std::string& west, const std::string& east)
{
    const QImage halves[2] = {ReadImage(west), ReadImage(east)};
    if (halves[1].size() != halves[0].size())
        throw std::runtime_error(east + " is not the size of " + west + ": install the package \"" +
                                 EarthData::EarthPackage::kPackageName + "\" again");
    const int side = halves[0].width();
    m_Heights = GeoRaster(side * 2, halves[0].height(), 1);
    for (int half = 0; half < 2; ++half)
        for (int y = 0; y < halves[half].height(); ++y)
        {
            const uint8_t* row = halves[half].constScanLine(y);
            for (int x = 0; x < side; ++x)
                m_Heights.At(half * side + x, y, 0) = TileHeight(row + x * 3);
        }
}

// The relief's tiles mark the places without a measured height with the
// lowest height, and around those gaps lie heights no ground has (below the
// Dead Sea or above Everest), spikes far above or below all their
// neighbours, or the sea's 0 inland. Each such place takes the mean of its
// measured neighbours, growing in from the edges of the gap.
void EarthMaps::FillVoids()
{
    constexpr float kLowest = -450.0f;
    constexpr float kHighest = 8900.0f;
    constexpr float kSpike = 1200.0f;
    constexpr float kVoid = -32768.0f;
    GeoRaster& heights = m_Heights;
    const int width = heights.Width();
    const int height = heights.Height();
    const auto neighbours = [&](const GeoRaster& from, int x, int y) {
        std::vector<float> found;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
            {
                const float value = from.At((x + dx + width) % width, std::clamp(y + dy, 0, height - 1), 0);
                if ((dx != 0 || dy != 0) && value > kVoid)
                    found.push_back(value);
            }
        return found;
    };

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const float value = heights.At(x, y, 0);
            const float longitude = (static_cast<float>(x) + 0.5f) * 360.0f / static_cast<float>(width) - 180.0f;
            const float latitude = 90.0f - (static_cast<float>(y) + 0.5f) * 180.0f / static_cast<float>(height);
            if (value < kLowest || value > kHighest || (value == 0.0f && Land(longitude, latitude) >= 1.0f))
                heights.At(x, y, 0) = kVoid;
        }
    GeoRaster measured = heights;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            std::vector<float> around = neighbours(measured, x, y);
            if (around.size() < 3 || measured.At(x, y, 0) <= kVoid)
                continue;
            std::nth_element(around.begin(), around.begin() + static_cast<long>(around.size() / 2), around.end());
            if (std::fabs(measured.At(x, y, 0) - around[around.size() / 2]) > kSpike)
                heights.At(x, y, 0) = kVoid;
        }

    for (bool filling = true; filling;)
    {
        filling = false;
        GeoRaster filled = heights;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                if (heights.At(x, y, 0) > kVoid)
                    continue;
                const std::vector<float> around = neighbours(heights, x, y);
                if (around.empty())
                    continue;
                float sum = 0.0f;
                for (float value : around)
                    sum += value;
                filled.At(x, y, 0) = sum / static_cast<float>(around.size());
                filling = true;
            }
        heights = std::move(filled);
    }
}

// Water in the day map is dark blue, the shallows lighter blue and green-blue,
// a few patches of the southern ocean black; land is green, brown or, under
// ice, white.
void EarthMaps::ClassifyLand()
{
    m_Land = GeoRaster(m_Day.Width(), m_Day.Height(), 1);
    for (int y = 0; y < m_Day.Height(); ++y)
        for (int x = 0; x < m_Day.Width(); ++x)
        {
            const float r = m_Day.At(x, y, 0);
            const float g = m_Day.At(x, y, 1);
            const float b = m_Day.At(x, y, 2);
            const bool water = (b > g && b > r + 0.03f && r < 0.3f) || std::max({r, g, b}) < 0.06f;
            m_Land.At(x, y, 0) = water ? 0.0f : 1.0f;
        }
}

// The day map leaves a block of the Southern Ocean, off Antarctica, in one
// flat dark blue: its pixels, and the few as dark around it, take the mean
// colour of the true deep sea between the block's latitudes and 50 degrees
// south.
void EarthMaps::FillSouthernBlock()
{
    constexpr float kNorthEdge = 50.0f;
    // The shallows' lighter blues are left out of the mean.
    constexpr float kDeep = 70.0f / 255.0f;
    const auto dark = [this](int x, int y) {
        return m_Day.At(x, y, 0) <= 10.0f / 255.0f && m_Day.At(x, y, 1) <= 10.0f / 255.0f &&
               m_Day.At(x, y, 2) <= 32.0f / 255.0f;
    };
    const int top = static_cast<int>((90.0f + kNorthEdge) / 180.0f * static_cast<float>(m_Day.Height()));
    const int bottom = static_cast<int>((90.0f + 70.0f) / 180.0f * static_cast<float>(m_Day.Height()));
    std::array<double, 3> sum{};
    long count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < m_Day.Width(); ++x)
            if (m_Land.At(x, y, 0) == 0.0f && !dark(x, y) && m_Day.At(x, y, 2) <= kDeep)
            {
                for (int channel = 0; channel < 3; ++channel)
                    sum[static_cast<size_t>(channel)] += m_Day.At(x, y, channel);
                ++count;
            }
    if (count == 0)
        return;
    for (int y = top; y < m_Day.Height(); ++y)
        for (int x = 0; x < m_Day.Width(); ++x)
            if (m_Land.At(x, y, 0) == 0.0f && dark(x, y))
                for (int channel = 0; channel < 3; ++channel)
                    m_Day.At(x, y, channel) = static_cast<float>(sum[static_cast<size_t>(channel)] / count);
}

// The day map's deep sea is all but black: lifted toward a navy blue, the
// oceans read as water from the orbit and under the night's shade, and the
// shallows keep their lighter blues.
void EarthMaps::LightenWater()
{
    constexpr float kNavy[3] = {0.03f, 0.10f, 0.28f};
    for (int y = 0; y < m_Day.Height(); ++y)
        for (int x = 0; x < m_Day.Width(); ++x)
            if (m_Land.At(x, y, 0) == 0.0f)
                for (int channel = 0; channel < 3; ++channel)
                {
                    float& value = m_Day.At(x, y, channel);
                    value += (1.0f - value) * kNavy[channel];
                }
}
