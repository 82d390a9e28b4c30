#pragma once

#include <string>

// The Fennmarch kit: the Primrell stream dressed for a spring festival
// ("Fennmarch.SSS": a meadow by the stream, the sun's dummy, the two
// shadow cameras), rabbits in six colours ("fennmarch_rabbit.SSS") and
// chicks ("fennmarch_chicks.SSS") moved by "Units.lua" on the meadow of
// "units.SSS", the receivers of their shadows ("Shadowed.txt"), the
// backgrounds drawn without fog ("Backgrounds.txt"), the sun's and the
// units' colour pictures, a fixed-function material, values and tones.
namespace FennmarchKit
{
// The meadow the rabbits hop on, and the shadow cameras high above it.
constexpr float kMeadowX = -1000.0f;
constexpr float kMeadowY = -200.0f;

bool Write(const std::string& folder);
}
