#include "Sample.h"

#include "bass.h"

#include <limits>

namespace bass
{
namespace
{
std::vector<int16_t> MixToMono(const std::vector<int16_t>& stereo)
{
    std::vector<int16_t> mono(stereo.size() / 2);
    for (size_t frame = 0; frame < mono.size(); ++frame)
        mono[frame] = static_cast<int16_t>((stereo[2 * frame] + stereo[2 * frame + 1]) / 2);
    return mono;
}
}

std::unique_ptr<Sample> Sample::Load(uint32_t handle, SoundDecoder& decoder, uint32_t maxChannels, uint32_t flags,
                                     int& error)
{
    std::unique_ptr<Sample> sample(new Sample(handle, maxChannels, flags));
    sample->m_format = decoder.Format();
    sample->m_pcm = decoder.ReadAll();
    // OpenAL places only mono sources in space.
    if ((flags & BASS_SAMPLE_3D) && sample->m_format.channels == 2)
    {
        sample->m_pcm = MixToMono(sample->m_pcm);
        sample->m_format.channels = 1;
    }
    const size_t bytes = sample->m_pcm.size() * sizeof(int16_t);
    if (bytes > static_cast<size_t>(std::numeric_limits<ALsizei>::max()))
    {
        error = BASS_ERROR_MEM;
        return nullptr;
    }
    alGetError();
    alGenBuffers(1, &sample->m_buffer);
    if (alGetError() != AL_NO_ERROR)
    {
        sample->m_buffer = 0;
        error = BASS_ERROR_MEM;
        return nullptr;
    }
    const ALenum format = sample->m_format.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    alBufferData(sample->m_buffer, format, sample->m_pcm.data(), static_cast<ALsizei>(bytes),
                 static_cast<ALsizei>(sample->m_format.rate));
    if (alGetError() != AL_NO_ERROR)
    {
        error = BASS_ERROR_MEM;
        return nullptr;
    }
    return sample;
}

Sample::Sample(uint32_t handle, uint32_t maxChannels, uint32_t flags)
    : m_handle(handle), m_maxChannels(maxChannels), m_flags(flags)
{
}

Sample::~Sample()
{
    if (m_buffer)
        alDeleteBuffers(1, &m_buffer);
}
}
