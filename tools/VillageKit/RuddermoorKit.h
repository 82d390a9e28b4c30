#pragma once

#include "WatermillPieces.h"

#include <string>

// The watermill on the moor's kit: the mill with its turning wheel in the
// river below the weir, the high water behind the weir falling over it in
// two waterfalls, the race that drives the wheel, a boat, trees, a shed and
// the sound places ("Ruddermoor.SSS"); two women walking the meadow with a
// broom and an axe ("units.SSS"), their script and walking surface; the sky,
// the values, the water and shadow lists, the wheel's lightmap flipbook and
// other pictures, and the sounds as tones.
namespace RuddermoorKit
{
bool Write(const std::string& folder);
// The two women: "units.SSS", "Units.lua" and "UnitSurface.bin" (the other watermills' people too).
bool WriteWalkers(const std::string& folder);

// The values file, for tests that write a variant.
const std::string& Values();

// Where the two waters lie (their surfaces' heights) and where the units walk.
using WatermillPieces::kHighWater;
using WatermillPieces::kLowFar;
using WatermillPieces::kLowNear;
using WatermillPieces::kLowWater;
}
