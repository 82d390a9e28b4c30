#include "StarTextureWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace
{
void AppendU32(std::vector<uint8_t>& bytes, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<uint8_t>(value >> shift));
}
}

namespace StarTextureWriter
{
bool Write(const std::string& path, unsigned int size)
{
    std::vector<uint8_t> bytes = {'D', 'D', 'S', ' '};
    const uint32_t kCaps = 0x1, kHeight = 0x2, kWidth = 0x4, kPitch = 0x8, kPixelFormat = 0x1000;
    AppendU32(bytes, 124);
    AppendU32(bytes, kCaps | kHeight | kWidth | kPitch | kPixelFormat);
    AppendU32(bytes, size);
    AppendU32(bytes, size);
    AppendU32(bytes, size * 4);
    AppendU32(bytes, 0); // depth
    AppendU32(bytes, 0); // mip-map count
    for (int i = 0; i < 11; ++i)
        AppendU32(bytes, 0);
    // Pixel format: 32-bit BGRA with alpha.
    AppendU32(bytes, 32);
    AppendU32(bytes, 0x40 | 0x1);
    AppendU32(bytes, 0);
    AppendU32(bytes, 32);
    AppendU32(bytes, 0x00FF0000);
    AppendU32(bytes, 0x0000FF00);
    AppendU32(bytes, 0x000000FF);
    AppendU32(bytes, 0xFF000000);
    AppendU32(bytes, 0x1000); // caps: texture
    for (int i = 0; i < 4; ++i)
        AppendU32(bytes, 0);

    const float centre = (static_cast<float>(size) - 1.0f) / 2.0f;
    for (unsigned int y = 0; y < size; ++y)
    {
        for (unsigned int x = 0; x < size; ++x)
        {
            const float distance = std::hypot(static_cast<float>(x) - centre, static_cast<float>(y) - centre) / centre;
            const auto level = static_cast<uint8_t>(255.0f * std::clamp(1.0f - distance, 0.0f, 1.0f));
            bytes.insert(bytes.end(), {level, level, level, level});
        }
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}
}
