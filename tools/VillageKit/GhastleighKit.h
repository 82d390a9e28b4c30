#pragma once

#include <string>

// The haunted village Ghastleigh's kit: Hathercombe's village on
// "ghastleigh.SSS" at night — its plain materials shaded by the moonlight,
// the moon where the sun stood, a starry sky, the lamps "Lamp_1" to
// "Lamp_10" with their lanterns and pools of light along the street,
// pumpkins glowing by the doors, gravestones by the church, a torch flame
// "bb_Flame01" and a bonfire "bb_Flame_big" of an eight-frame flipbook (and
// "bb2_Flame01", "Flame_bb01" that are no flames), a gallows whose rope
// "Rope_01" hangs under the root and a well whose rope "Rope_02" hangs under
// the well, the raven "Raven01" on its post (a 180-frame animation: croak
// 0-55, peck 55-115, look round and stretch 115-180) with its perch
// "Raven_Dummy01", the dogs' places "Dummy_dog01/02", the birds' dummy
// "Dummy_birdsound01", an autumn bush "Tree_leaves01", the values and the
// tones of the dogs, birds and crow.
namespace GhastleighKit
{
bool Write(const std::string& folder);

// The village's values file, for tests that write a variant.
const std::string& Values();

// Where the raven's post stands and how high its perch is.
constexpr float kRavenX = -650.0f;
constexpr float kRavenY = -2450.0f;
constexpr float kPerchZ = 300.0f;
}
