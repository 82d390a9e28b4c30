#pragma once

#include <string>

// The weather layer's icon atlas "Weather256.png": 256 x 256 texels in
// cells 64 high, the night pictures of the sky codes 1 to 4 in the top row,
// their day pictures below, then the night pictures of codes 5 to 7 with the
// picture of no reading at the right, and their day pictures at the bottom.
namespace WeatherPacks
{
bool WriteIconAtlas(const std::string& path);
// The weather layer's content of the globe's kit folder.
bool Write(const std::string& folder);
}
