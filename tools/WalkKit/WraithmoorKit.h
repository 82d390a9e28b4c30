#pragma once

#include <array>
#include <string>

// The Wraithmoor kit: the haunted walk "wraithmoor.SSS" at night (the moor
// and its path, dead oaks, a gallows whose swinging arm holds a chain of
// physics parts and a post with a second chain, two houses whose windows
// glow room by room, the hidden ghost plane, three witches and imps with
// their bones and "Animation.txt", three skeletons by their graves and the
// tombstone the third one lifts, three big spiders on webs, the baby spider
// and its two walk paths, the cauldron with its steam dummy, brew and open
// fire, a torch with its flame and halo, leaf falls, fireflies, the raven and
// its perches, three cameras), its night sky, the woodland's units, the
// values, the glow lists, the pictures and the tones.
namespace WraithmoorKit
{
using Vec = std::array<float, 3>;

// The cameras, shown 40, 10 and 8 seconds: the walker's (its group is
// shown first), one from the side of the path and one looking back.
constexpr const char* kWalkerCamera = "Camera01_40";
constexpr const char* kSideCamera = "Camera02_10";
constexpr const char* kBackCamera = "Camera03_08";
// Where the walker stands and looks.
constexpr Vec kCameraEye = {0.0f, -1800.0f, 170.0f};
constexpr Vec kCameraTarget = {0.0f, 600.0f, 150.0f};
// The second camera, from the side of the path.
constexpr Vec kSideEye = {700.0f, -1300.0f, 260.0f};
constexpr Vec kSideTarget = {-200.0f, 400.0f, 100.0f};
// The third looks back down the path, where no perch is.
constexpr Vec kBackTarget = {0.0f, -4000.0f, 150.0f};
// The swinging arm's end, where the first chain hangs from.
constexpr Vec kChainTop = {-300.0f, 200.0f, 380.0f};
// The skeletons' graves (their root bones rest there, under a node at the origin).
constexpr std::array<Vec, 3> kGraves = {{{500.0f, 100.0f, 0.0f}, {650.0f, 250.0f, 0.0f}, {800.0f, 100.0f, 0.0f}}};
// The trigger distance the values give every skeleton.
constexpr float kTriggerDistance = 1500.0f;

bool Write(const std::string& folder);
}
