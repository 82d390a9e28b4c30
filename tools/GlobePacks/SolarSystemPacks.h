#pragma once

#include <string>

// The globe's sun and solar system: "sun.SSS" (the sun's billboard with its
// twelve rays and the test entity the sun removes), "planets.SSS" (the moon
// and the planets, rings for Saturn and Uranus) and their textures: the
// sun, the rays, the bodies and the lens flares "Flare00.jpg" ... "Flare16.jpg".
namespace SolarSystemPacks
{
// How many rays and flares the kit has.
constexpr int kRayCount = 12;
constexpr int kFlareCount = 17;
// The sun billboard's half side and the rays' distance from its centre, in
// the sun node's units (the scene scales the node by "Sun.ScaleFactor").
constexpr float kSunHalfSize = 3e6f;
constexpr float kRayDistance = 1.08e6f;

// The packs into folder and the textures into folder/Textures.
bool Write(const std::string& folder);
}
