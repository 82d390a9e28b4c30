#pragma once

#include <string>

// The harbour village Hathercombe's kit: the village by its pond with the
// harbour and the sea behind it ("hathercombe.SSS": houses, church with two
// clock faces, bank, post office with its door, school, lighthouse, flag,
// chimney smoke, the sun and its highlight on the sea, two yachts, the
// pond with what lies in and above it), the units' scenes ("units.SSS":
// people, a hat carrier, a hand cart; "Swans&ducks.SSS": a swan and a duck),
// their script and walking surface, the sky, the values, the pond's object
// lists, textures, flare sprites and the sounds as tones.
namespace HathercombeKit
{
bool Write(const std::string& folder);

// The village's values file, for tests that write a variant.
const std::string& Values();

// Where the pond lies: its water surface, the dinghy sunk under it and the
// bale standing on its far bank.
constexpr float kPondX = 0.0f;
constexpr float kPondY = -1000.0f;
constexpr float kPondHalfX = 700.0f;
constexpr float kPondHalfY = 400.0f;
constexpr float kPondDepth = 120.0f;
}
