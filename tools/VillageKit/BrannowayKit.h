#pragma once

#include <string>

// The festive lake village Brannoway's kit: Verdancy's lake village on
// "brannoway.SSS" on a snowy night (snow on the ground and roofs, lit
// windows, a night sky that the lake mirrors and moonlight), decorated with
// hearts ("Hearts01" .. "Hearts04" on the house fronts), ribbons strung
// along them ("Ribbons01", "Ribbons02", sharing one material) and a heart
// with a bow on the church tower ("Hearts_Ribbons01"), all in see-through
// materials that the scene draws opaque; the village's default music
// "music01.ogg".
namespace BrannowayKit
{
bool Write(const std::string& folder);

// The village's values file, for tests that write a variant.
const std::string& Values();
}
