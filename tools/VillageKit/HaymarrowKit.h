#pragma once

#include <string>

// The watermill among the haymeadows' kit: the mill on the river of the moor
// mill's kit with haystacks on the meadow, a woodcutter splitting logs by
// his woodpile (his axe "Axe01" swings on a node animation of 240 frames and
// strikes the block at frame 210) and the bird the flock is made of
// ("Haymarrow.SSS"); a mower with his scythe and a woman with her pitchfork
// walking the meadow ("units.SSS", the moor mill's "Units.lua"); mallards
// and a swan ("Swans&ducks.SSS") whose script ("Ducks.lua") paddles the
// ducks about the river and sets the woodcutter's axe going; two river fish
// ("Fish01.SSS"); the values with the schools, the flock and the axe's
// sound, and the axe's knock as a tone ("Wood_cut03_mono.ogg").
namespace HaymarrowKit
{
bool Write(const std::string& folder);

// The two river fish the schools are cloned from ("Fish01.SSS") and their pictures (in "Textures").
bool WriteFish(const std::string& folder);

// The values file, for tests that write a variant.
const std::string& Values();
// "Fish.NumGroups" and the schools "FishGroup01".."FishGroup07": three in
// the river below the weir, two in the high water and two more for a raised
// count, each swimming a little below its surface, where the water's depth
// fog still lets them through (below about 80 units the refraction is all fog).
std::string SchoolValues();

// The ducks paddle at the low water's height; the woodcutter stands here.
constexpr float kWoodcutterX = -700.0f;
constexpr float kWoodcutterY = -250.0f;
}
