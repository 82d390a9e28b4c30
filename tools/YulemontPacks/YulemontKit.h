#pragma once

#include <string>

// The Yulemont village kit: the scene and its sky, the values, the object
// lists, the textures and the sounds (the materials are staged beside them
// from resources/Yulemont).
namespace YulemontKit
{
// Where the red gift box stands, above the ice, listed for the reflection.
constexpr float kGiftX = 600.0f;
constexpr float kGiftY = -900.0f;

bool Write(const std::string& folder);
}
