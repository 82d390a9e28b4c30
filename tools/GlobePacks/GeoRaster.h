#pragma once

#include <array>
#include <cstddef>
#include <vector>

// A map of the whole Earth in the plate carrée projection: columns east from
// longitude -180, rows south from the north pole, each pixel a few values
// (a colour's red, green and blue, or one height). Read between pixels.
class GeoRaster
{
public:
    GeoRaster() = default;
    GeoRaster(int width, int height, int channels);

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    bool Empty() const { return m_Values.empty(); }

    float& At(int x, int y, int channel) { return m_Values[Index(x, y, channel)]; }
    float At(int x, int y, int channel) const { return m_Values[Index(x, y, channel)]; }

    // The values at a place (degrees), blended from the four nearest pixels;
    // the longitude wraps around, the latitude stops at the poles.
    std::array<float, 3> Sample(float longitude, float latitude) const;

private:
    std::size_t Index(int x, int y, int channel) const
    {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_Width) + static_cast<std::size_t>(x)) *
                   static_cast<std::size_t>(m_Channels) +
               static_cast<std::size_t>(channel);
    }

    int m_Width = 0;
    int m_Height = 0;
    int m_Channels = 0;
    std::vector<float> m_Values;
};
