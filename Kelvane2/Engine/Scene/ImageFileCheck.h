#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Checks an ordinary image file before the engine's image decoder reads it:
// that decoder allocates for the size a header claims before it reads a
// pixel, and reads past a file's end as black. PNG, JPEG and BMP files are
// known by their signatures and TGA files by a header the decoder would take;
// the engine decodes no other kind. Raises the engine's invalid-parameters
// exception, naming the image, for any other file, for sides of 0 or above
// 65536, for more than 1 GiB of decoded pixels (16384 x 16384 at four bytes a
// pixel, the largest image the texture loader keeps whole), and for a file
// too short to hold the pixels it claims (PNG: its compressed data, at most
// 1032 bytes a byte; JPEG: one bit a block of 8 x 8 pixels; BMP: its uncoded
// rows; TGA: its pixel bytes, or 128 pixels a packet when run-length coded).
void CheckImageFile(const uint8_t* data, size_t size, const std::string& imageName);
