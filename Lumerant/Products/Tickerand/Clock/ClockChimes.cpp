#include "Tickerand/Clock/ClockChimes.h"

#include <BASSSoundManager.h>
#include <BaseApplication.h>

namespace Tickerand3D
{
namespace
{
const char* const kMelody = "Music";
const char* const kStroke = "Stroke";

bool IsPlaying(OgreBASS::CSound* sound)
{
    return sound && sound->IsPlaying();
}
}

ClockChimes::ClockChimes(BaseApplication& app)
    : m_App(app)
{
}

OgreBASS::CSound* ClockChimes::Sound(const char* name) const
{
    return m_App.soundManager ? m_App.soundManager->GetSound(name) : nullptr;
}

void ClockChimes::Update(const std::tm& localTime, const std::tm& previousLocalTime)
{
    OgreBASS::CSound* melody = Sound(kMelody);
    OgreBASS::CSound* stroke = Sound(kStroke);
    if (!m_chimesEnabled || !melody || !stroke)
        return;
    if (localTime.tm_hour != previousLocalTime.tm_hour)
    {
        const int hour = localTime.tm_hour % 12;
        m_strokesLeft = hour == 0 ? 12 : hour;
        melody->Play(true);
    }
    if (!melody->IsPlaying() && !stroke->IsPlaying() && TakeStroke(m_strokesLeft))
        stroke->Play(true);
    if (previousLocalTime.tm_min == 29 && localTime.tm_min == 30)
        stroke->Play(true);
}

bool ClockChimes::TakeStroke(std::atomic<int>& strokesLeft)
{
    int left = strokesLeft.load();
    while (left > 0)
    {
        if (strokesLeft.compare_exchange_weak(left, left - 1))
            return true;
    }
    return false;
}

void ClockChimes::SetEnabled(bool enabled)
{
    m_chimesEnabled = enabled;
    if (enabled || !m_App.soundManager)
        return;
    for (OgreBASS::CSound* sound : {Sound(kMelody), Sound(kStroke)})
    {
        if (IsPlaying(sound))
            sound->Pause();
    }
    m_strokesLeft = 0;
}

void ClockChimes::SetVolume(float volume)
{
    m_volume = volume;
    ApplyVolume();
}

void ClockChimes::ApplyVolume()
{
    const float volume = m_volume;
    if (volume < 0.0f)
        return;
    for (OgreBASS::CSound* sound : {Sound(kMelody), Sound(kStroke)})
    {
        if (sound)
            sound->SetVolume(volume);
    }
}
}
