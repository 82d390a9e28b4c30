#pragma once

#include <string>

class SceneFileBuilder;

// The Tarnwick kit: the valley "Tarnwick.SSS" with its sky, the units'
// pack "units.SSS" (a roe deer and the meadow it walks), "Units.lua",
// the meadow's navigation surface "UnitSurface.bin", the values, the
// pictures and the tones.
namespace TarnwickKit
{
// Where the roe walks to and fro, along x at kRoeY.
constexpr float kRoeFromX = -700.0f;
constexpr float kRoeToX = 700.0f;
constexpr float kRoeY = 700.0f;

bool Write(const std::string& folder);
// The units' part of the kit, which the woodland walks share: "units.SSS",
// "Units.lua" and "UnitSurface.bin".
bool WriteUnits(const std::string& folder);
// The pieces of "units.SSS" (the roe, its material and its meadow), for a
// walk that carries its units in its own pack.
void AddUnitPieces(SceneFileBuilder& builder);
// "Units.lua" and "UnitSurface.bin" alone.
bool WriteUnitScript(const std::string& folder);
}
