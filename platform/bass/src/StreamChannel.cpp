#include "StreamChannel.h"

#include "PeakLevel.h"

#include <algorithm>

namespace bass
{
namespace
{
// About 280 ms at 44100 Hz, refilled every few milliseconds.
const size_t kChunkFrames = 2048;
const size_t kChunkCount = 6;
}

std::unique_ptr<StreamChannel> StreamChannel::Create(uint32_t handle, std::unique_ptr<SoundDecoder> decoder,
                                                     uint32_t flags)
{
    std::unique_ptr<StreamChannel> channel(new StreamChannel(handle, std::move(decoder), flags));
    if (!channel->HasSource())
        return nullptr;
    ALuint buffers[kChunkCount];
    alGetError();
    alGenBuffers(kChunkCount, buffers);
    if (alGetError() != AL_NO_ERROR)
        return nullptr;
    for (ALuint buffer : buffers)
    {
        Chunk chunk;
        chunk.buffer = buffer;
        channel->m_spare.push_back(std::move(chunk));
    }
    return channel;
}

StreamChannel::StreamChannel(uint32_t handle, std::unique_ptr<SoundDecoder> decoder, uint32_t flags)
    : Channel(handle, decoder->Format(), flags, false), m_decoder(std::move(decoder))
{
}

StreamChannel::~StreamChannel()
{
    if (m_source)
    {
        alSourceStop(m_source);
        alSourcei(m_source, AL_BUFFER, 0);
    }
    for (const Chunk& chunk : m_queued)
        alDeleteBuffers(1, &chunk.buffer);
    for (const Chunk& chunk : m_spare)
        alDeleteBuffers(1, &chunk.buffer);
}

int64_t StreamChannel::Length() const
{
    return m_decoder->Frames();
}

void StreamChannel::UpdatePlayback(bool outputPaused)
{
    if (GetState() != State::Playing)
        return;
    RecycleProcessed();
    Refill();
    if (outputPaused)
        return;
    if (m_queued.empty())
    {
        if (m_decoderEnded)
            Ended();
        return;
    }
    // A source that ran dry before the next refill picks up again.
    if (SourceState() != AL_PLAYING)
        alSourcePlay(m_source);
}

bool StreamChannel::Restart(uint64_t frame)
{
    alSourceStop(m_source);
    alSourcei(m_source, AL_BUFFER, 0);
    while (!m_queued.empty())
    {
        m_spare.push_back(std::move(m_queued.front()));
        m_queued.pop_front();
    }
    m_decoderEnded = false;
    if (!m_decoder->Seek(frame))
        return false;
    m_nextFrame = frame;
    Refill();
    return true;
}

void StreamChannel::PrepareStart(uint64_t frame)
{
    if (!Restart(frame))
        Restart(0);
}

bool StreamChannel::SeekStarted(uint64_t frame, bool outputPaused)
{
    const uint64_t current = StartedPosition();
    if (!Restart(frame))
    {
        Restart(current);
        return false;
    }
    if (GetState() == State::Playing && !outputPaused)
        alSourcePlay(m_source);
    return true;
}

uint64_t StreamChannel::StartedPosition()
{
    ALint offset = 0;
    alGetSourcei(m_source, AL_SAMPLE_OFFSET, &offset);
    // The offset counts from the start of the first buffer still queued.
    uint64_t remaining = static_cast<uint64_t>(std::max(offset, 0));
    for (const Chunk& chunk : m_queued)
    {
        const uint64_t frames = chunk.pcm.size() / Format().channels;
        if (remaining < frames)
            return chunk.startFrame + remaining;
        remaining -= frames;
    }
    return m_nextFrame;
}

void StreamChannel::LoopChanged(bool loop)
{
    if (loop && m_decoderEnded && m_decoder->Seek(0))
    {
        m_decoderEnded = false;
        m_nextFrame = 0;
    }
}

void StreamChannel::RecycleProcessed()
{
    ALint processed = 0;
    alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0 && !m_queued.empty(); --processed)
    {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_source, 1, &buffer);
        m_spare.push_back(std::move(m_queued.front()));
        m_queued.pop_front();
    }
}

void StreamChannel::Refill()
{
    const uint32_t channels = Format().channels;
    const ALenum format = channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    while (!m_decoderEnded && !m_spare.empty())
    {
        Chunk& chunk = m_spare.back();
        chunk.pcm.resize(kChunkFrames * channels);
        const size_t read = m_decoder->Read(chunk.pcm.data(), kChunkFrames);
        if (read == 0)
        {
            // At the end: a looping sound starts over unless it has nothing to play at all.
            if (!Looping() || m_nextFrame == 0 || !m_decoder->Seek(0))
            {
                m_decoderEnded = true;
                break;
            }
            m_nextFrame = 0;
            continue;
        }
        chunk.pcm.resize(read * channels);
        chunk.startFrame = m_nextFrame;
        m_nextFrame += read;
        alBufferData(chunk.buffer, format, chunk.pcm.data(), static_cast<ALsizei>(chunk.pcm.size() * sizeof(int16_t)),
                     static_cast<ALsizei>(Format().rate));
        alSourceQueueBuffers(m_source, 1, &chunk.buffer);
        m_queued.push_back(std::move(chunk));
        m_spare.pop_back();
    }
}

uint32_t StreamChannel::MeasureLevel(uint64_t frame, uint64_t count) const
{
    const uint32_t channels = Format().channels;
    PeakLevel level;
    for (const Chunk& chunk : m_queued)
    {
        const uint64_t frames = chunk.pcm.size() / channels;
        if (count == 0)
            break;
        if (frame < chunk.startFrame || frame >= chunk.startFrame + frames)
            continue;
        const uint64_t from = frame - chunk.startFrame;
        const uint64_t take = std::min(count, frames - from);
        level.Add(chunk.pcm.data() + from * channels, static_cast<size_t>(take), channels);
        frame += take;
        count -= take;
    }
    return level.Packed();
}
}
