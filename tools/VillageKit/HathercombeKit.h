#pragma once

#include <functional>
#include <string>

class SceneFileBuilder;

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

// What a variant of the village adds to Hathercombe's: objects of its scene
// and of its units' scene, lines of its unit script (before the walk) and
// of the pond's list of what stands above the water.
struct Extras
{
    std::function<void(SceneFileBuilder&)> scene;
    std::function<void(SceneFileBuilder&)> units;
    std::string unitScript;
    std::string abovewater;
};
// The village on the scene file named, with the variant's additions.
bool WriteVillage(const std::string& folder, const std::string& sceneFile, const Extras& extras);

// The Lua that makes a unit (its animation "Walk" on the bone, where one is
// named) of every entry of the script's Ways table ({unit =, dummy =, mesh =,
// bone =, from =, to =}), standing at its start.
extern const char* const kAddWaysUnits;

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
