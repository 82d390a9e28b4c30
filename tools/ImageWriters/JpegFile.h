#pragma once

#include "ImageFiles.h"

#include <string>

// A baseline JPEG file of the picture's colours (alpha dropped) at the
// quality (0..100); false when it cannot be written.
bool WriteJpeg(const std::string& path, const RgbaImage& image, int quality = 92);
