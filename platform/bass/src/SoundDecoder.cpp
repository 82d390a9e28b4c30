#include "SoundDecoder.h"

#include "bass.h"

#include <algorithm>
#include <cmath>

namespace bass
{
namespace
{
ByteSource& SourceOf(void* user)
{
    return *static_cast<ByteSource*>(user);
}

sf_count_t VirtualLength(void* user)
{
    return static_cast<sf_count_t>(SourceOf(user).Length());
}

sf_count_t VirtualSeek(sf_count_t offset, int whence, void* user)
{
    ByteSource& source = SourceOf(user);
    sf_count_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<sf_count_t>(source.Tell());
    else if (whence == SEEK_END)
        base = static_cast<sf_count_t>(source.Length());
    const sf_count_t target = base + offset;
    if (target < 0 || !source.Seek(static_cast<uint64_t>(target)))
        return -1;
    return target;
}

sf_count_t VirtualRead(void* buffer, sf_count_t count, void* user)
{
    return count <= 0 ? 0 : static_cast<sf_count_t>(SourceOf(user).Read(buffer, static_cast<size_t>(count)));
}

sf_count_t VirtualWrite(const void*, sf_count_t, void*)
{
    return 0;
}

sf_count_t VirtualTell(void* user)
{
    return static_cast<sf_count_t>(SourceOf(user).Tell());
}

SF_VIRTUAL_IO s_virtualIo = {VirtualLength, VirtualSeek, VirtualRead, VirtualWrite, VirtualTell};

int16_t ToPcm16(float value)
{
    const float scaled = std::nearbyint(value * 32767.0f);
    if (!(scaled > -32768.0f))
        return -32768;
    return static_cast<int16_t>(std::min(scaled, 32767.0f));
}

const size_t kReadAllBlock = 16384;
}

std::unique_ptr<SoundDecoder> SoundDecoder::Open(std::unique_ptr<ByteSource> source, int& error)
{
    std::unique_ptr<SoundDecoder> decoder(new SoundDecoder(std::move(source)));
    SF_INFO info = {};
    decoder->m_file = sf_open_virtual(&s_virtualIo, SFM_READ, &info, decoder->m_source.get());
    if (!decoder->m_file || info.samplerate <= 0 || info.channels <= 0)
    {
        error = BASS_ERROR_FILEFORM;
        return nullptr;
    }
    if (info.channels > 2)
    {
        error = BASS_ERROR_FORMAT;
        return nullptr;
    }
    decoder->m_format.rate = static_cast<uint32_t>(info.samplerate);
    decoder->m_format.channels = static_cast<uint32_t>(info.channels);
    decoder->m_frames = info.frames >= 0 && info.frames < SF_COUNT_MAX ? info.frames : -1;
    return decoder;
}

SoundDecoder::SoundDecoder(std::unique_ptr<ByteSource> source) : m_source(std::move(source)) {}

SoundDecoder::~SoundDecoder()
{
    if (m_file)
        sf_close(m_file);
}

size_t SoundDecoder::Read(int16_t* out, size_t frames)
{
    m_scratch.resize(frames * m_format.channels);
    const sf_count_t read = sf_readf_float(m_file, m_scratch.data(), static_cast<sf_count_t>(frames));
    if (read <= 0)
        return 0;
    const size_t values = static_cast<size_t>(read) * m_format.channels;
    std::transform(m_scratch.begin(), m_scratch.begin() + static_cast<std::ptrdiff_t>(values), out, ToPcm16);
    return static_cast<size_t>(read);
}

bool SoundDecoder::Seek(uint64_t frame)
{
    return sf_seek(m_file, static_cast<sf_count_t>(frame), SEEK_SET) >= 0;
}

std::vector<int16_t> SoundDecoder::ReadAll()
{
    std::vector<int16_t> pcm;
    if (m_frames > 0)
        pcm.reserve(static_cast<size_t>(m_frames) * m_format.channels);
    std::vector<int16_t> block(kReadAllBlock * m_format.channels);
    for (;;)
    {
        const size_t read = Read(block.data(), kReadAllBlock);
        if (read == 0)
            break;
        pcm.insert(pcm.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(read * m_format.channels));
    }
    return pcm;
}
}
