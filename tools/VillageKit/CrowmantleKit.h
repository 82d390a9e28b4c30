#pragma once

#include <array>
#include <string>

// The haunted watermill's kit: the watermill at night under a sky gradient
// and a moon ("Crowmantle.SSS"), with dark hills and woods drawn behind
// everything ("Backgrounds.txt"), a graveyard with its tombstones and four
// skeletons (three on rigs that loop, the fourth without one), two witches
// and an imp at a bubbling cauldron with its fire and steam dummy, a cook,
// two spiders on their webs (only the first one scripted in
// "UnitAnimations.txt"), a lantern with its flame and halo, fireflies, and
// the places the frogs, ravens, owls and wolves call from; the bat
// ("Bat01.SSS"), the fish ("Fish01.SSS"), the watermill's people, the
// values, the water lists, pictures and tones.
namespace CrowmantleKit
{
using Vec = std::array<float, 3>;

bool Write(const std::string& folder);

// The values file, for tests that write a variant.
const std::string& Values();

// The camera that looks over the river at the mill (shown first), where it stands and looks.
constexpr const char* kMillCamera = "Camera1_20";
constexpr Vec kMillEye = {-200.0f, -3200.0f, 700.0f};
constexpr Vec kMillTarget = {-600.0f, 2200.0f, 500.0f};
// The graveyard's camera, close to the skeletons.
constexpr const char* kGraveCamera = "Camera2_15";
// Where the skeletons stand (their feet).
constexpr std::array<Vec, 4> kSkeletons = {{{-3000.0f, -200.0f, 0.0f},
                                            {-2700.0f, -100.0f, 0.0f},
                                            {-2400.0f, -250.0f, 0.0f},
                                            {-3300.0f, -350.0f, 0.0f}}};
// The cauldron, where its steam rises and the torch is heard.
constexpr Vec kCauldron = {600.0f, -900.0f, 0.0f};
}
