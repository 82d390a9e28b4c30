#pragma once

#include <ImageFiles.h>

#include <string>

// The globe's map textures as compressed PNG files: photographs of the
// Earth are too large for the stored blocks of the plain writer.
namespace MapPng
{
// Writes the picture, its shades rounded to 64 levels a channel, without
// its alpha unless kept; false when it cannot be written.
bool Write(const std::string& path, const RgbaImage& image, bool keepAlpha = false);
}
