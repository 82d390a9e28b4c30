#include "TargaImage.h"

#include <ImageFiles.h>

std::vector<uint8_t> SolidTarga(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    RgbaImage image{width, height, {}};
    for (int i = 0; i < width * height; ++i)
        image.pixels.insert(image.pixels.end(), {r, g, b, a});
    return TargaBytes(image);
}
