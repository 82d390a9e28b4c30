#include "RegionImage.h"

namespace RegionImage
{
RgbaImage WholeEarth(int width, int height, const Painter& colour)
{
    RgbaImage image = BlankImage(width, height, 0);
    for (int y = 0; y < height; ++y)
    {
        const float latitude = 90.0f - (static_cast<float>(y) + 0.5f) * 180.0f / static_cast<float>(height);
        for (int x = 0; x < width; ++x)
        {
            const float longitude = (static_cast<float>(x) + 0.5f) * 360.0f / static_cast<float>(width) - 180.0f;
            const std::array<float, 4> c = colour(longitude, latitude);
            PutPixel(image, x, y, c[0], c[1], c[2], c[3]);
        }
    }
    return image;
}

RgbaImage Region(const RegionAtlas& atlas, const Painter& colour)
{
    RgbaImage image = BlankImage(atlas.Width(), atlas.Height(), 0);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
        {
            float longitude = 0.0f;
            float latitude = 0.0f;
            if (!atlas.PlaceAt(x, y, longitude, latitude))
                continue;
            const std::array<float, 4> c = colour(longitude, latitude);
            PutPixel(image, x, y, c[0], c[1], c[2], c[3]);
        }
    return image;
}
}
