#pragma once

#include "SoundDecoder.h"
#include "SoundFormat.h"
#include "Sound3D.h"

#include <AL/al.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace bass
{
// A sound decoded whole into one OpenAL buffer, with the defaults of the
// channels it plays on. Its channels must be freed before it.
class Sample
{
public:
    // Decodes everything the decoder gives; a 3D sample is mixed down to mono.
    // Null with error set when OpenAL cannot hold it.
    static std::unique_ptr<Sample> Load(uint32_t handle, SoundDecoder& decoder, uint32_t maxChannels, uint32_t flags,
                                        int& error);
    ~Sample();

    uint32_t Handle() const { return m_handle; }
    const SoundFormat& Format() const { return m_format; }
    uint64_t Frames() const { return m_pcm.size() / m_format.channels; }
    const std::vector<int16_t>& Pcm() const { return m_pcm; }
    ALuint Buffer() const { return m_buffer; }
    uint32_t Flags() const { return m_flags; }
    uint32_t MaxChannels() const { return m_maxChannels; }
    Sound3D& Defaults3D() { return m_defaults3D; }
    // Handles of its channels, oldest first.
    std::vector<uint32_t>& Channels() { return m_channels; }

private:
    Sample(uint32_t handle, uint32_t maxChannels, uint32_t flags);

    uint32_t m_handle;
    uint32_t m_maxChannels;
    uint32_t m_flags;
    SoundFormat m_format;
    std::vector<int16_t> m_pcm;
    ALuint m_buffer = 0;
    Sound3D m_defaults3D;
    std::vector<uint32_t> m_channels;
};
}
