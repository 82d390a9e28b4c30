#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Pictures of how an effect looked, kept as PNG files in the source tree, and
// their comparison with what a test reads back. Needs an engine root with the
// image codecs.

// The PNG at the path below the source folder as red, green, blue, alpha
// bytes, rows from the top, converted to width x height pixels' layout; empty
// when the file is missing or of another size.
std::vector<uint8_t> LoadReferencePicture(const std::string& sourcePath, unsigned int width, unsigned int height);

// How many pixels of two pictures of one layout (red, green, blue, alpha
// bytes) differ by more than tolerance in some colour channel.
int CountDifferingPixels(const std::vector<uint8_t>& rgba, const std::vector<uint8_t>& reference, int tolerance);
