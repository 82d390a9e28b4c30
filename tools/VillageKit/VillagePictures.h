#pragma once

#include <DdsWriter.h>
#include <SnowKitPieces.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// The pictures the village and watermill kits draw alike.
namespace VillagePictures
{
using SnowKitPieces::Rgba;

// A small picture of one colour.
inline bool Plain(const std::string& path, const Rgba& colour)
{
    return SnowKitPieces::Picture(path, 8, 8, [colour](float, float) { return colour; });
}

// A square picture by colour(u, v) as DDS bytes, rows from the top.
template <class Colour>
bool Dds(const std::string& path, int side, Colour colour)
{
    std::vector<uint8_t> rgba;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            const Rgba c = colour(static_cast<float>(x) / static_cast<float>(side), static_cast<float>(y) / static_cast<float>(side));
            for (float channel : c)
                rgba.push_back(static_cast<uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f));
        }
    return DdsWriter::Write2D(path, static_cast<uint32_t>(side), static_cast<uint32_t>(side), rgba);
}
}
