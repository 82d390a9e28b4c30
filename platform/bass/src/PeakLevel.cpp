#include "PeakLevel.h"

#include <algorithm>
#include <cstdlib>

namespace bass
{
void PeakLevel::Add(const int16_t* pcm, size_t frames, uint32_t channels)
{
    for (size_t frame = 0; frame < frames; ++frame)
    {
        const int16_t* values = pcm + frame * channels;
        left = std::max<uint32_t>(left, static_cast<uint32_t>(std::abs(values[0])));
        right = std::max<uint32_t>(right, static_cast<uint32_t>(std::abs(values[channels - 1])));
    }
}
}
