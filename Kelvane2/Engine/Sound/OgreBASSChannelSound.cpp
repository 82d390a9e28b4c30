#include "OgreBASSChannelSound.h"

namespace OgreBASS
{
namespace
{
const uint32_t kFadeOutMilliseconds = 250;
}

CBASSChannelSound::CBASSChannelSound(const std::string& name) : m_name(name) {}

float CBASSChannelSound::VolumeFactor() const
{
    return 1.0f;
}

void CBASSChannelSound::AdoptChannel(bool loop)
{
    m_loop = loop;
    if (loop)
        BASS_ChannelFlags(Channel(), BASS_SAMPLE_LOOP, BASS_SAMPLE_LOOP);
    float volume = 0.0f;
    BASS_ChannelGetAttribute(Channel(), BASS_ATTRIB_VOL, &volume);
    m_volume = volume;
}

void CBASSChannelSound::SaveState()
{
    m_wasPlaying = IsPlaying();
    m_savedPosition = BASS_ChannelGetPosition(Channel(), BASS_POS_BYTE);
}

bool CBASSChannelSound::PlayLoops(int count)
{
    m_loopsLeft = count;
    return Play(false);
}

bool CBASSChannelSound::Play(bool restart)
{
    const uint32_t channel = Channel();
    if (!channel)
        return false;
    m_wasPlaying = true;
    const bool accepted = BASS_ChannelPlay(channel, restart ? 1 : 0) != 0;
    // A negative count keeps restarting; it is left as it is so that it cannot run out.
    if (m_loopsLeft > 0)
        --m_loopsLeft;
    return accepted;
}

void CBASSChannelSound::ContinueLoops()
{
    if (m_loopsLeft != 0 && !IsPlaying())
        Play(true);
}

void CBASSChannelSound::Pause()
{
    const uint32_t channel = Channel();
    if (!channel)
        return;
    m_wasPlaying = false;
    BASS_ChannelPause(channel);
}

bool CBASSChannelSound::IsPlaying()
{
    const uint32_t channel = Channel();
    return channel && BASS_ChannelIsActive(channel) == BASS_ACTIVE_PLAYING;
}

float CBASSChannelSound::GetVolume()
{
    return m_volume;
}

bool CBASSChannelSound::SetVolume(float volume)
{
    const uint32_t channel = Channel();
    if (!channel)
        return false;
    m_volume = volume;
    return BASS_ChannelSetAttribute(channel, BASS_ATTRIB_VOL, volume * m_masterVolume * VolumeFactor()) != 0;
}

void CBASSChannelSound::SetMasterVolume(float masterVolume)
{
    m_masterVolume = masterVolume;
    SetVolume(m_volume);
}

float CBASSChannelSound::GetMasterVolume()
{
    return m_masterVolume;
}

bool CBASSChannelSound::SetPosition(float seconds)
{
    const uint32_t channel = Channel();
    const uint64_t bytes = BASS_ChannelSeconds2Bytes(channel, seconds);
    // A position the sound does not have is a failure even though the buffer update succeeds.
    const bool moved = BASS_ChannelSetPosition(channel, bytes, BASS_POS_BYTE) != 0;
    return BASS_ChannelUpdate(channel, 0) != 0 && moved;
}

float CBASSChannelSound::GetPosition()
{
    const uint32_t channel = Channel();
    return static_cast<float>(BASS_ChannelBytes2Seconds(channel, BASS_ChannelGetPosition(channel, BASS_POS_BYTE)));
}

float CBASSChannelSound::GetLength()
{
    const uint32_t channel = Channel();
    return static_cast<float>(BASS_ChannelBytes2Seconds(channel, BASS_ChannelGetLength(channel, BASS_POS_BYTE)));
}

void CBASSChannelSound::FadeOutAndPause()
{
    const uint32_t channel = Channel();
    if (!channel)
        return;
    BASS_ChannelSlideAttribute(channel, BASS_ATTRIB_VOL, 0.0f, kFadeOutMilliseconds);
    BASS_ChannelSetSync(channel, BASS_SYNC_SLIDE | BASS_SYNC_ONETIME, 0, &CBASSChannelSound::FadeEndProc, this);
}

void CBASSChannelSound::FadeEndProc(HSYNC, uint32_t, uint32_t, void* user)
{
    static_cast<CBASSChannelSound*>(user)->FadeEnded();
}

const std::string& CBASSChannelSound::GetName()
{
    return m_name;
}
}
