#pragma once

#include "RegionAtlas.h"

#include <ImageFiles.h>

#include <array>
#include <functional>

// Pictures of the Earth painted pixel by pixel from the places under them.
namespace RegionImage
{
// A colour (red, green, blue, alpha in 0..1) at a longitude and latitude.
using Painter = std::function<std::array<float, 4>(float longitude, float latitude)>;

// The whole Earth, columns east from longitude -180, rows south from the north pole.
RgbaImage WholeEarth(int width, int height, const Painter& colour);
// The atlas's texture; the pixels beside its narrower stretches stay clear.
RgbaImage Region(const RegionAtlas& atlas, const Painter& colour);
}
