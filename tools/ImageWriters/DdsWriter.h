#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes uncompressed 32-bit DDS files (blue, green, red, alpha bytes per
// pixel, no mip maps) that the engine's image codec reads.
namespace DdsWriter
{
// One RGBA picture, rows from the top.
bool Write2D(const std::string& path, uint32_t width, uint32_t height, const std::vector<uint8_t>& rgba);
// A cube map of square faces in the order +X, -X, +Y, -Y, +Z, -Z, each RGBA.
bool WriteCube(const std::string& path, uint32_t side, const std::vector<std::vector<uint8_t>>& faces);
}
