#include "NavigationImages.h"

#include <ImageFiles.h>

#include <algorithm>
#include <cmath>

namespace
{
// A white ring with soft edges on transparent black, a faint fill inside:
// it reads on the ocean and on land alike.
bool WriteMarkRing(const std::string& path)
{
    const int size = 128;
    RgbaImage image = BlankImage(size, size, 0);
    const float centre = (static_cast<float>(size) - 1.0f) * 0.5f;
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            const float r = std::hypot(static_cast<float>(x) - centre, static_cast<float>(y) - centre) / centre;
            const float ring = std::clamp(1.0f - std::fabs(r - 0.8f) / 0.12f, 0.0f, 1.0f);
            const float fill = r < 0.7f ? 0.15f : 0.0f;
            const float alpha = std::max(ring, fill);
            if (alpha > 0.0f)
                PutPixel(image, x, y, 1.0f, 0.95f, 0.6f + 0.4f * ring, alpha);
        }
    }
    return WritePng(path, image);
}

// The band: the left half (the near quad) opaque across its whole width, which
// the pointer sets in pixels, the right half (the far quad) thinning and
// fading toward its end.
bool WritePointerBand(const std::string& path)
{
    const int width = 128;
    const int height = 32;
    RgbaImage image = BlankImage(width, height, 0);
    for (int y = 0; y < height; ++y)
    {
        const float across = std::fabs((static_cast<float>(y) + 0.5f) / static_cast<float>(height) * 2.0f - 1.0f);
        for (int x = 0; x < width; ++x)
        {
            const float along = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
            const float halfWidth = 1.0f - (along - 0.5f) * 1.6f;
            const float edge = along < 0.5f ? 1.0f : std::clamp((halfWidth - across) * 8.0f, 0.0f, 1.0f);
            const float fade = along < 0.5f ? 1.0f : 1.0f - (along - 0.5f);
            PutPixel(image, x, y, 1.0f, 1.0f, 1.0f, edge * fade);
        }
    }
    return WritePng(path, image);
}
}

namespace NavigationImages
{
bool Write(const std::string& textures)
{
    return WriteMarkRing(textures + "/mark.png") && WritePointerBand(textures + "/InfoPointer.png");
}
}
