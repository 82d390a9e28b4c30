#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A picture of red, green, blue, alpha bytes, rows from the top.
struct RgbaImage
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// A picture of the size with every byte set to fill (0: transparent black,
// 255: opaque white).
RgbaImage BlankImage(int width, int height, uint8_t fill);
// Sets a pixel from colour components in 0..1 (clamped).
void PutPixel(RgbaImage& image, int x, int y, float r, float g, float b, float a = 1.0f);

// The bytes of an uncompressed 32-bit Targa file of the picture.
std::vector<uint8_t> TargaBytes(const RgbaImage& image);
// That Targa file; false when it cannot be written.
bool WriteTarga(const std::string& path, const RgbaImage& image);
// A PNG file (8-bit RGBA, stored deflate blocks); false when it cannot be written.
bool WritePng(const std::string& path, const RgbaImage& image);
