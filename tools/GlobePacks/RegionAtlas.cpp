#include "RegionAtlas.h"

#include <algorithm>
#include <cmath>

namespace
{
// The detail of the day map (pixels per degree), and the sides the globe's
// textures keep to: the larger side at least the smaller, at most the larger.
constexpr float kMapDetail = 7.5f;
constexpr float kSmallestSide = 512.0f;
constexpr float kLargestSide = 2048.0f;
}

bool RegionAtlas::Holds(const GeoBox& box, float longitude, float latitude)
{
    if (latitude < box.south || latitude > box.north)
        return false;
    return longitude - 360.0f * std::floor((longitude - box.west) / 360.0f) <= box.east;
}

RegionAtlas::RegionAtlas(std::vector<GeoBox> boxes, float margin)
{
    float widest = 0.0f;
    float tallest = 0.0f;
    for (const GeoBox& box : boxes)
    {
        GeoBox shown = box;
        if (box.east - box.west < 360.0f)
        {
            shown.west -= margin;
            shown.east += margin;
        }
        shown.south = std::max(-90.0f, box.south - margin);
        shown.north = std::min(90.0f, box.north + margin);
        m_Stretches.push_back({box, shown, 0, 0, 0});
        widest = std::max(widest, shown.east - shown.west);
        tallest += shown.north - shown.south;
    }
    const float largest = std::max(widest, tallest);
    const float detail = std::clamp(kMapDetail, kSmallestSide / largest, kLargestSide / largest);
    for (Stretch& stretch : m_Stretches)
    {
        stretch.top = m_Height;
        stretch.width = static_cast<int>(std::ceil((stretch.shown.east - stretch.shown.west) * detail));
        stretch.height = static_cast<int>(std::ceil((stretch.shown.north - stretch.shown.south) * detail));
        m_Width = std::max(m_Width, stretch.width);
        m_Height += stretch.height;
    }
}

int RegionAtlas::BoxAt(float longitude, float latitude) const
{
    for (size_t box = 0; box < m_Stretches.size(); ++box)
        if (Holds(m_Stretches[box].box, longitude, latitude))
            return static_cast<int>(box);
    return -1;
}

float RegionAtlas::Unwrapped(int box, float longitude) const
{
    const float west = m_Stretches[static_cast<size_t>(box)].shown.west;
    return longitude - 360.0f * std::floor((longitude - west) / 360.0f);
}

std::array<float, 2> RegionAtlas::Uv(int box, float longitude, float latitude) const
{
    const Stretch& stretch = m_Stretches[static_cast<size_t>(box)];
    const GeoBox& shown = stretch.shown;
    const float x = (longitude - shown.west) / (shown.east - shown.west) * static_cast<float>(stretch.width);
    const float y = static_cast<float>(stretch.top) +
                    (shown.north - latitude) / (shown.north - shown.south) * static_cast<float>(stretch.height);
    return {x / static_cast<float>(m_Width), y / static_cast<float>(m_Height)};
}

bool RegionAtlas::PlaceAt(int x, int y, float& longitude, float& latitude) const
{
    for (const Stretch& stretch : m_Stretches)
    {
        if (y < stretch.top || y >= stretch.top + stretch.height || x >= stretch.width)
            continue;
        const GeoBox& shown = stretch.shown;
        longitude =
            shown.west + (static_cast<float>(x) + 0.5f) / static_cast<float>(stretch.width) * (shown.east - shown.west);
        latitude = shown.north - (static_cast<float>(y - stretch.top) + 0.5f) / static_cast<float>(stretch.height) *
                                     (shown.north - shown.south);
        return true;
    }
    return false;
}
