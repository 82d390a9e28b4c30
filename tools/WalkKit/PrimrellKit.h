#pragma once

#include "WoodlandUnits.h"

#include <SceneFileBuilder.h>

#include <string>

// The Primrell kit: a stream falling from a rock wall through spruces
// ("Primrell.SSS") with its sky, the bullfinch unit and its meadow
// ("units.SSS", "Units.lua", "UnitSurface.bin"), the objects seen through
// the falling water ("Underwater.txt"), the values, pictures and sounds.
namespace PrimrellKit
{
// Where the bullfinches perch, far from the walker's first view.
constexpr float kPerchX = 900.0f;
constexpr float kPerchY = 1400.0f;
constexpr float kPerchZ = 420.0f;
// The take-off distance of the kit's values.
constexpr float kTakeoffDistance = 1500.0f;

bool Write(const std::string& folder);

// The stream's scene without its units, for the walks that share it: the
// materials, ground, waterfall, spruces, perches, wildlife, sound dummies,
// the walker's camera and the sun's light.
void AddStream(SceneFileBuilder& builder);
// The meadow by the stream the units move on (units.SSS, UnitSurface.bin).
UnitMeadow Meadow();
// The light, waterfall, sound and "Units.Enable" values of the stream.
extern const char* const kStreamValues;
// The stream's sounds: the woodland's, the ambient loop, river and waterfall.
bool WriteSounds(const std::string& folder);
}
