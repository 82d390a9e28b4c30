#pragma once

#include <string>

// The Dornhallow kit: the snowy evening lane ("Dornhallow.SSS": glittering
// snow, the path, firs, three lanterns with their lights Lamp, Lamp_1 and
// Lamp_2, halos, the waterfall with what is seen through it, the river, the
// splash emitters, the sound dummies, ten groups of walking cameras and two
// still ones), the cottage with its candles ("Drifthollow.SSS"), the rabbits
// with their light, meadow and shadow camera ("Dornhallow_rabbit.SSS"), the
// lists the scene reads, the Lua units and their surface, the stars, the
// sky, the values, the pictures (the candle flame's eight frames among
// them) and the tones.
namespace DornhallowKit
{
// The rabbits' meadow: its corner, cells and the middle the shadow camera looks at.
constexpr float kMeadowX = 500.0f;
constexpr float kMeadowY = -1700.0f;
constexpr int kMeadowCells = 10;
constexpr float kMeadowCell = 100.0f;
constexpr float kMeadowMiddleX = kMeadowX + kMeadowCells * kMeadowCell * 0.5f;
constexpr float kMeadowMiddleY = kMeadowY + kMeadowCells * kMeadowCell * 0.5f;
// The camera groups with walking cameras.
constexpr int kCameraGroups = 10;

bool Write(const std::string& folder);
}
