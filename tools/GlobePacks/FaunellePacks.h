#pragma once

#include <string>

// The Faunelle mode's content: "faunelle_LOD.SSS" with bears standing on the
// continents and coral reefs rising from the seas, each in three levels of
// detail, the pick helpers of the animals, plants and reefs and an empty
// group node; "poles_letters.SSS" with an N and an S standing over the
// poles (every edition mode shows them); their textures; and the mode's
// level distances appended to "Faunelle.txt".
namespace FaunellePacks
{
bool Write(const std::string& folder);
}
