#pragma once

#include <cstddef>
#include <vector>

namespace OgreBASS
{
class CSound;
}

namespace Town3D
{
// The music played at one node of a town: its sounds in the order added, one
// playing at a time, the next after it ends.
struct PositionalSource
{
    bool playing = false;
    std::size_t current = 0;
    std::vector<OgreBASS::CSound*> sounds;
};
}
