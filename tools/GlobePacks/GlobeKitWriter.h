#pragma once

#include <string>

// The planet globe's content: the globe pack with its day map and the
// space textures, laid out as the program folder's "Resources/OrbellineLite"
// (the hand-written materials are staged beside them), and the test content
// the globe's tests load.
namespace GlobeKit
{
// The globe's radius in the packs' units.
constexpr float kGlobeRadius = 1000.0f;

bool Write(const std::string& folder);
bool WriteTestContent(const std::string& folder);
}
