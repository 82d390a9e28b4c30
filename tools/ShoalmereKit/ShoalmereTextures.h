#pragma once

#include <string>

// The pictures of the Shoalmere kit, drawn from tileable noise and waves:
// sand, sea floor, caustic and water-bump frames, foam, sky, sun, palm,
// grass, driftwood, shell, glass, the sand shadow and the environment map.
namespace ShoalmereTextures
{
// The number of caustic frames ("Caustic_<n>.png") and water-bump frames ("WaterBump_<n>.png").
constexpr int kCausticFrames = 50;
constexpr int kWaterBumpFrames = 8;

// Writes every picture into the folder; false when one cannot be written.
bool Write(const std::string& folder);
}
