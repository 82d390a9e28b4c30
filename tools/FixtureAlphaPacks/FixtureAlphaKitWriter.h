#pragma once

#include <string>

// The FixtureAlpha kit: a beacon tower on the sea at dusk, written into one
// folder laid out as hosted content:
//   FixtureAlpha.SSS          the sky, the sea, the lighthouse (tower, band,
//                             gallery, lamp "Beacon", roof, cap), the lamp's
//                             halo (materials "FixtureAlpha/...", from the
//                             family's Materials/FixtureAlpha.material) and
//                             the lamp's light;
//   Textures/Flame_0..3.png   the frames of the lamp's flame;
//   Sounds/Horn.ogg           the foghorn, a 440 Hz tone.
// The engine's scene camera sits at the origin looking along +Y (Z up); the
// lamp stands in the middle of its view.
namespace FixtureAlphaKit
{
// Where the lamp's centre stands.
constexpr float kLampDistance = 6000.0f;
constexpr float kHornFrequency = 440.0f;

bool Write(const std::string& folder);
}
