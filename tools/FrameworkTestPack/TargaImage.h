#pragma once

#include <cstdint>
#include <vector>

// The bytes of an uncompressed 32-bit Targa picture of one colour (red,
// green, blue, alpha bytes), rows from the top: small textures that the scene
// files embed.
std::vector<uint8_t> SolidTarga(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
