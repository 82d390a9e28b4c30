#pragma once

#include <string>

// The snowy valley's kit: the valley, the trains, the sky, the pictures and
// every sound made from its recipe (KitSounds).
namespace CairnfellKit
{
bool Write(const std::string& folder);
}
