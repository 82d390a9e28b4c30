#include "StarTextureWriter.h"

#include <DdsWriter.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace StarTextureWriter
{
bool Write(const std::string& path, unsigned int size)
{
    std::vector<uint8_t> rgba;
    const float centre = (static_cast<float>(size) - 1.0f) / 2.0f;
    for (unsigned int y = 0; y < size; ++y)
    {
        for (unsigned int x = 0; x < size; ++x)
        {
            const float distance = std::hypot(static_cast<float>(x) - centre, static_cast<float>(y) - centre) / centre;
            const auto level = static_cast<uint8_t>(255.0f * std::clamp(1.0f - distance, 0.0f, 1.0f));
            rgba.insert(rgba.end(), {level, level, level, level});
        }
    }
    return DdsWriter::Write2D(path, size, size, rgba);
}
}
