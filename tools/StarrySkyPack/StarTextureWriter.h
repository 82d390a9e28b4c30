#pragma once

#include <string>

namespace StarTextureWriter
{
// Writes an uncompressed 32-bit DDS of size x size pixels: a white disc that
// fades out towards its rim, alpha with it. False when it cannot be written.
bool Write(const std::string& path, unsigned int size = 32);
}
