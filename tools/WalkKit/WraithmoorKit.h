#pragma once

#include <array>
#include <string>

// The Wraithmoor kit: the haunted walk "wraithmoor.SSS" at night (the moor
// and its path, dead oaks, a gallows whose swinging arm holds a chain of
// physics parts and a post with a second chain, two houses whose windows
// glow room by room, the hidden ghost plane, three witches and imps with
// their bones and "Animation.txt", three skeletons by their graves and the
// tombstone the third one lifts, three big spiders on webs, the baby spider
// and its two walk paths), its night sky, the woodland's units, the values
// and the pictures.
namespace WraithmoorKit
{
using Vec = std::array<float, 3>;

// Where the walker stands and looks.
constexpr Vec kCameraEye = {0.0f, -1800.0f, 170.0f};
constexpr Vec kCameraTarget = {0.0f, 600.0f, 150.0f};
// The swinging arm's end, where the first chain hangs from.
constexpr Vec kChainTop = {-300.0f, 200.0f, 380.0f};
// The skeletons' graves (their root bones rest there, under a node at the origin).
constexpr std::array<Vec, 3> kGraves = {{{500.0f, 100.0f, 0.0f}, {650.0f, 250.0f, 0.0f}, {800.0f, 100.0f, 0.0f}}};
// The trigger distance the values give every skeleton.
constexpr float kTriggerDistance = 1500.0f;

bool Write(const std::string& folder);
}
