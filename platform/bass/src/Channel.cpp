#include "Channel.h"

#include "LastError.h"

#include <algorithm>
#include <cmath>

namespace bass
{
namespace
{
// OpenAL is right-handed with -z in front; the interface's vectors are left-handed with +z in front.
void SetVector(ALuint source, ALenum parameter, const BASS_3DVECTOR& v)
{
    alSource3f(source, parameter, v.x, v.y, -v.z);
}

bool ValidAttributeValue(float value)
{
    return std::isfinite(value) && value >= 0.0f;
}

const uint32_t kLevelWindowsPerSecond = 50;
}

Channel::Channel(uint32_t handle, const SoundFormat& format, uint32_t flags, bool is3D)
    : m_handle(handle), m_format(format), m_flags(flags), m_is3D(is3D)
{
    alGetError();
    alGenSources(1, &m_source);
    if (alGetError() != AL_NO_ERROR)
    {
        m_source = 0;
        return;
    }
    if (!m_is3D)
    {
        // Plain channels play at the listener, unattenuated.
        alSourcei(m_source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(m_source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(m_source, AL_ROLLOFF_FACTOR, 0.0f);
    }
    ApplyAttribute(BASS_ATTRIB_VOL, m_volume);
}

Channel::~Channel()
{
    if (m_source)
    {
        alSourceStop(m_source);
        alSourcei(m_source, AL_BUFFER, 0);
        alDeleteSources(1, &m_source);
    }
}

ALint Channel::SourceState() const
{
    ALint state = AL_STOPPED;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    return state;
}

bool Channel::Play(bool restart, bool outputPaused)
{
    if (!restart && m_state == State::Playing)
        return true;
    if (restart || m_state == State::Stopped)
    {
        PrepareStart(restart || m_ended ? 0 : m_stoppedPosition);
        m_ended = false;
        m_stoppedPosition = 0;
    }
    m_state = State::Playing;
    if (!outputPaused)
        alSourcePlay(m_source);
    return true;
}

bool Channel::Pause()
{
    if (m_state == State::Paused)
        return Fail(BASS_ERROR_ALREADY, false);
    if (m_state != State::Playing)
        return Fail(BASS_ERROR_NOPLAY, false);
    alSourcePause(m_source);
    m_state = State::Paused;
    return true;
}

void Channel::OutputPaused()
{
    if (m_state == State::Playing)
        alSourcePause(m_source);
}

void Channel::OutputResumed()
{
    if (m_state == State::Playing)
        alSourcePlay(m_source);
}

uint32_t Channel::Activity(bool outputPaused)
{
    UpdatePlayback(outputPaused);
    switch (m_state)
    {
    case State::Playing:
        return BASS_ACTIVE_PLAYING;
    case State::Paused:
        return BASS_ACTIVE_PAUSED;
    default:
        return BASS_ACTIVE_STOPPED;
    }
}

void Channel::Ended()
{
    m_state = State::Stopped;
    m_ended = true;
}

uint64_t Channel::Position()
{
    if (m_state != State::Stopped)
        return StartedPosition();
    if (m_ended && Length() >= 0)
        return static_cast<uint64_t>(Length());
    return m_stoppedPosition;
}

bool Channel::SetPosition(uint64_t frame, bool outputPaused)
{
    if (Length() >= 0 && frame >= static_cast<uint64_t>(Length()))
        return Fail(BASS_ERROR_POSITION, false);
    if (m_state != State::Stopped)
        return SeekStarted(frame, outputPaused) || Fail(BASS_ERROR_POSITION, false);
    m_stoppedPosition = frame;
    m_ended = false;
    return true;
}

uint32_t Channel::Level(bool outputPaused)
{
    UpdatePlayback(outputPaused);
    if (m_state != State::Playing)
        return Fail(BASS_ERROR_NOPLAY, static_cast<uint32_t>(-1));
    return MeasureLevel(Position(), std::max<uint32_t>(1, m_format.rate / kLevelWindowsPerSecond));
}

uint32_t Channel::Flags(uint32_t flags, uint32_t mask)
{
    const bool wasLooping = Looping();
    const uint32_t changeable = mask & BASS_SAMPLE_LOOP;
    m_flags = (m_flags & ~changeable) | (flags & changeable);
    if (Looping() != wasLooping)
        LoopChanged(Looping());
    return m_flags;
}

float* Channel::AttributeValue(uint32_t attrib)
{
    if (attrib == BASS_ATTRIB_VOL)
        return &m_volume;
    if (attrib == BASS_ATTRIB_FREQ)
        return &m_frequency;
    return nullptr;
}

std::optional<AttributeSlide>* Channel::AttributeSlideOf(uint32_t attrib)
{
    if (attrib == BASS_ATTRIB_VOL)
        return &m_volumeSlide;
    if (attrib == BASS_ATTRIB_FREQ)
        return &m_frequencySlide;
    return nullptr;
}

bool Channel::GetAttribute(uint32_t attrib, float& value, Clock::time_point now)
{
    const float* stored = AttributeValue(attrib);
    if (!stored)
        return Fail(BASS_ERROR_ILLTYPE, false);
    const std::optional<AttributeSlide>& slide = *AttributeSlideOf(attrib);
    value = slide ? slide->ValueAt(now) : *stored;
    // A frequency of 0 stands for the sound's own rate.
    if (attrib == BASS_ATTRIB_FREQ && value <= 0.0f)
        value = static_cast<float>(m_format.rate);
    return true;
}

void Channel::ApplyAttribute(uint32_t attrib, float value)
{
    if (!m_source)
        return;
    if (attrib == BASS_ATTRIB_VOL)
    {
        alSourcef(m_source, AL_GAIN, value * m_gainScale);
        return;
    }
    const float rate = static_cast<float>(m_format.rate);
    const float pitch = (value > 0.0f ? value : rate) / rate;
    alSourcef(m_source, AL_PITCH, std::max(pitch, 1.0e-4f));
}

bool Channel::SetAttribute(uint32_t attrib, float value)
{
    float* stored = AttributeValue(attrib);
    if (!stored)
        return Fail(BASS_ERROR_ILLTYPE, false);
    if (!ValidAttributeValue(value))
        return Fail(BASS_ERROR_ILLPARAM, false);
    // Setting an attribute ends its slide; the slide's syncs wait for a slide that finishes.
    AttributeSlideOf(attrib)->reset();
    *stored = value;
    ApplyAttribute(attrib, value);
    return true;
}

bool Channel::SlideAttribute(uint32_t attrib, float value, uint32_t milliseconds, Clock::time_point now)
{
    float current = 0.0f;
    if (!GetAttribute(attrib, current, now))
        return false;
    if (!ValidAttributeValue(value))
        return Fail(BASS_ERROR_ILLPARAM, false);
    if (attrib == BASS_ATTRIB_FREQ && value == 0.0f)
        value = static_cast<float>(m_format.rate);
    AttributeSlide slide;
    slide.from = current;
    slide.to = value;
    slide.start = now;
    slide.length = std::chrono::milliseconds(milliseconds);
    *AttributeSlideOf(attrib) = slide;
    return true;
}

void Channel::SetGainScale(float scale)
{
    m_gainScale = scale;
    float volume = m_volume;
    if (m_volumeSlide)
        volume = m_volumeSlide->ValueAt(Clock::now());
    ApplyAttribute(BASS_ATTRIB_VOL, volume);
}

void Channel::AdvanceSlides(Clock::time_point now, std::vector<SyncCall>& fired)
{
    for (uint32_t attrib : {BASS_ATTRIB_FREQ, BASS_ATTRIB_VOL})
    {
        std::optional<AttributeSlide>& slide = *AttributeSlideOf(attrib);
        if (!slide)
            continue;
        const float value = slide->ValueAt(now);
        ApplyAttribute(attrib, value);
        if (!slide->FinishedAt(now))
            continue;
        *AttributeValue(attrib) = value;
        slide.reset();
        for (const Sync& sync : m_syncs)
            fired.push_back({sync.handle, m_handle, attrib, sync.proc, sync.user});
        m_syncs.erase(std::remove_if(m_syncs.begin(), m_syncs.end(), [](const Sync& sync) { return sync.oneTime; }),
                      m_syncs.end());
    }
}

HSYNC Channel::AddSync(HSYNC sync, uint32_t type, SYNCPROC* proc, void* user)
{
    m_syncs.push_back({sync, (type & BASS_SYNC_ONETIME) != 0, proc, user});
    return sync;
}

void Channel::Apply3D(float rolloff)
{
    m_3dChanged = false;
    if (!m_is3D || !m_source)
        return;
    const bool off = m_3d.mode == BASS_3DMODE_OFF;
    alSourcei(m_source, AL_SOURCE_RELATIVE, m_3d.mode != BASS_3DMODE_NORMAL ? AL_TRUE : AL_FALSE);
    SetVector(m_source, AL_POSITION, off ? BASS_3DVECTOR{0.0f, 0.0f, 0.0f} : m_3d.position);
    SetVector(m_source, AL_DIRECTION, m_3d.orientation);
    SetVector(m_source, AL_VELOCITY, m_3d.velocity);
    alSourcef(m_source, AL_REFERENCE_DISTANCE, m_3d.minDistance);
    alSourcef(m_source, AL_MAX_DISTANCE, m_3d.maxDistance);
    alSourcef(m_source, AL_ROLLOFF_FACTOR, off ? 0.0f : rolloff);
    alSourcef(m_source, AL_CONE_INNER_ANGLE, static_cast<float>(m_3d.insideAngle));
    alSourcef(m_source, AL_CONE_OUTER_ANGLE, static_cast<float>(m_3d.outsideAngle));
    alSourcef(m_source, AL_CONE_OUTER_GAIN, m_3d.outsideVolume);
}
}
