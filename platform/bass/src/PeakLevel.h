#pragma once

#include <cstddef>
#include <cstdint>

namespace bass
{
// Peaks of interleaved 16-bit frames (0 to 32768): left in the low word, right
// in the high word; a mono sound gives the same peak to both.
struct PeakLevel
{
    uint32_t left = 0;
    uint32_t right = 0;

    void Add(const int16_t* pcm, size_t frames, uint32_t channels);
    uint32_t Packed() const { return left | (right << 16); }
};
}
