#pragma once

#include <string>

// The river valley's kit: the valley, its sky, the water's reflection shapes,
// the butterflies, the pictures and the sounds.
namespace ElowmereKit
{
bool Write(const std::string& folder);
}
