#pragma once

#include <string>

// The woodland's sounds as tones, written into a kit's "Sounds" folder:
// "music01.ogg", "ambient01.ogg", "river_flow_mono.ogg", "woodpecker01.ogg"
// to "woodpecker04.ogg", "cuckoo01.ogg", "bird_1.ogg" to "bird_8.ogg" and
// "cricket_1.ogg" to "cricket_6.ogg". Each sample has a pitch of its own, so
// that a recording tells them apart.
namespace WoodlandSounds
{
// The pitch of a bird song, n from 1 to 8.
double BirdHz(int n);

bool Write(const std::string& folder);

// The values of the woodpeckers', the cuckoo's and the birds' groups
// ("Sounds.Woodpecker.*", "Sounds.Cuckoo.*", "Sounds.Birds.*"): lines of a values file.
extern const char* const kBirdValues;
}
