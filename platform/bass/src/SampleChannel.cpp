#include "SampleChannel.h"

#include "PeakLevel.h"

#include <algorithm>

namespace bass
{
std::unique_ptr<SampleChannel> SampleChannel::Create(uint32_t handle, Sample& sample)
{
    std::unique_ptr<SampleChannel> channel(new SampleChannel(handle, sample));
    if (!channel->HasSource())
        return nullptr;
    alSourcei(channel->m_source, AL_BUFFER, static_cast<ALint>(sample.Buffer()));
    channel->LoopChanged((sample.Flags() & BASS_SAMPLE_LOOP) != 0);
    channel->Settings3D() = sample.Defaults3D();
    return channel;
}

SampleChannel::SampleChannel(uint32_t handle, Sample& sample)
    : Channel(handle, sample.Format(), sample.Flags(), (sample.Flags() & BASS_SAMPLE_3D) != 0), m_sample(sample)
{
}

void SampleChannel::UpdatePlayback(bool outputPaused)
{
    if (GetState() == State::Playing && !outputPaused && SourceState() == AL_STOPPED)
        Ended();
}

int64_t SampleChannel::Length() const
{
    return static_cast<int64_t>(m_sample.Frames());
}

void SampleChannel::PrepareStart(uint64_t frame)
{
    alSourceStop(m_source);
    alSourceRewind(m_source);
    SeekStarted(frame, true);
}

bool SampleChannel::SeekStarted(uint64_t frame, bool)
{
    // OpenAL keeps the offset of a source that has not started until it plays.
    alSourcei(m_source, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
    m_startFrame = frame;
    return true;
}

uint64_t SampleChannel::StartedPosition()
{
    if (SourceState() == AL_INITIAL)
        return m_startFrame;
    ALint offset = 0;
    alGetSourcei(m_source, AL_SAMPLE_OFFSET, &offset);
    return static_cast<uint64_t>(std::max(offset, 0));
}

void SampleChannel::LoopChanged(bool loop)
{
    alSourcei(m_source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

uint32_t SampleChannel::MeasureLevel(uint64_t frame, uint64_t count) const
{
    const uint64_t frames = m_sample.Frames();
    PeakLevel level;
    if (frame < frames)
    {
        const uint32_t channels = m_sample.Format().channels;
        level.Add(m_sample.Pcm().data() + frame * channels, static_cast<size_t>(std::min(count, frames - frame)),
                  channels);
    }
    return level.Packed();
}
}
