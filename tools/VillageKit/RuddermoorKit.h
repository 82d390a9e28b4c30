#pragma once

#include "WatermillPieces.h"

#include <string>

class SceneFileBuilder;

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

// What another mill on the same river keeps of this one: the mill's scene by
// day (everything of "Ruddermoor.SSS"), the script of the two walkers
// "Unit01" and "Unit02" ("Units.lua"), and the files around them (the sky,
// the walking surface, the water and shadow lists, the daylit pictures and
// the tones).
void AddMillScene(SceneFileBuilder& builder);
std::string UnitsScript();
bool WriteMillFiles(const std::string& folder);
// The two women ("units.SSS") and their script ("Units.lua").
bool WriteWalkers(const std::string& folder);
// "UnitSurface.bin" over the meadow they walk.
bool WriteWalkSurface(const std::string& folder);

// The values file, for tests that write a variant.
const std::string& Values();

// Where the two waters lie (their surfaces' heights) and where the units walk.
using WatermillPieces::kHighWater;
using WatermillPieces::kLowFar;
using WatermillPieces::kLowNear;
using WatermillPieces::kLowWater;
}
