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

// The bytes of an uncompressed 32-bit Targa file of the picture.
std::vector<uint8_t> TargaBytes(const RgbaImage& image);
// That Targa file; false when it cannot be written.
bool WriteTarga(const std::string& path, const RgbaImage& image);
// A PNG file (8-bit RGBA, stored deflate blocks); false when it cannot be written.
bool WritePng(const std::string& path, const RgbaImage& image);
