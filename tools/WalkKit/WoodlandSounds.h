#pragma once

#include <string>

// The woodland's sounds, written into a kit's "Sounds" folder: "music01.ogg"
// (a calm piece), "ambient01.ogg" (birds in a breeze), "river_flow_mono.ogg",
// "woodpecker01.ogg" to "woodpecker04.ogg" (drum rolls), "cuckoo01.ogg",
// "bird_1.ogg" to "bird_8.ogg" (songs of three kinds) and "cricket_1.ogg" to
// "cricket_6.ogg".
namespace WoodlandSounds
{
bool Write(const std::string& folder);

// The values of the woodpeckers', the cuckoo's and the birds' groups
// ("Sounds.Woodpecker.*", "Sounds.Cuckoo.*", "Sounds.Birds.*"): lines of a values file.
extern const char* const kBirdValues;
}
