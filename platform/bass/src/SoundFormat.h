#pragma once

#include <cstdint>

namespace bass
{
// The decoded form of a sound: interleaved signed 16-bit frames. Byte
// positions of the interface count bytes of this form.
struct SoundFormat
{
    uint32_t rate = 0;
    uint32_t channels = 0;

    uint32_t BytesPerFrame() const { return channels * 2; }
    uint64_t FramesToBytes(uint64_t frames) const { return frames * BytesPerFrame(); }
    uint64_t BytesToFrames(uint64_t bytes) const { return bytes / BytesPerFrame(); }
    double FramesToSeconds(uint64_t frames) const { return static_cast<double>(frames) / rate; }
};
}
