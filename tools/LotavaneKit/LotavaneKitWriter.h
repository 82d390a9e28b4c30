#pragma once

#include <string>

// The pond's content kit: the koi units scenes, the seven ponds of the pond
// table with their cameras, light and obstacle box, the values and mip-map
// files, a prepared water file of the kit's grid and the textures.
namespace LotavaneKit
{
// The kit's water grid: visible rows and the margin on every side.
constexpr int kWaterRows = 64;
constexpr int kWaterMargin = 2;
constexpr int kPondCount = 7;

bool Write(const std::string& folder);
}
