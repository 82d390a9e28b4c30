#include "GeoRaster.h"

#include <algorithm>
#include <cmath>

GeoRaster::GeoRaster(int width, int height, int channels)
    : m_Width(width)
    , m_Height(height)
    , m_Channels(channels)
    , m_Values(static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels), 0.0f)
{
}

std::array<float, 3> GeoRaster::Sample(float longitude, float latitude) const
{
    std::array<float, 3> result = {0.0f, 0.0f, 0.0f};
    if (m_Values.empty())
        return result;
    const float x = (longitude + 180.0f) / 360.0f * static_cast<float>(m_Width) - 0.5f;
    const float y = std::clamp((90.0f - latitude) / 180.0f * static_cast<float>(m_Height) - 0.5f, 0.0f,
                               static_cast<float>(m_Height - 1));
    const float left = std::floor(x);
    const float top = std::floor(y);
    const float across = x - left;
    const float down = y - top;
    const auto column = [this](float c) {
        const int wrapped = static_cast<int>(std::fmod(c, static_cast<float>(m_Width)));
        return wrapped < 0 ? wrapped + m_Width : wrapped;
    };
    const int x0 = column(left);
    const int x1 = column(left + 1.0f);
    const int y0 = static_cast<int>(top);
    const int y1 = std::min(y0 + 1, m_Height - 1);
    for (int channel = 0; channel < std::min(m_Channels, 3); ++channel)
    {
        const float upper = At(x0, y0, channel) + (At(x1, y0, channel) - At(x0, y0, channel)) * across;
        const float lower = At(x0, y1, channel) + (At(x1, y1, channel) - At(x0, y1, channel)) * across;
        result[static_cast<size_t>(channel)] = upper + (lower - upper) * down;
    }
    return result;
}
