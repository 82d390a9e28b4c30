#include "SoundVolumeController.h"

#include "SettingsProvider.h"
#include "util.h"

#include <cmath>
#include <limits>

namespace
{
const char* const kMusicInScreenSaverMode = "MusicInScreenSaverMode";
const char* const kMusicInWallpaperMode = "MusicInWallpaperMode";
const char* const kSoundsVolumeInScreenSaverMode = "SoundsVolumeInScreenSaverMode";
const char* const kSoundsVolumeInWallpaperMode = "SoundsVolumeInWallpaperMode";
const int kScreensaverDefaultLevel = 50;
const int kWallpaperDefaultLevel = 0;
const float kFadeRateScale = 10.0f;

enum VolumeCurve
{
    CURVE_CUBIC = 1,
    CURVE_FOURTH_POWER = 2,
    CURVE_EXPONENTIAL = 3,
};

bool IsAudible(float volume)
{
    return volume > std::numeric_limits<float>::epsilon();
}
}

SoundVolumeController::Channel::Channel(SoundVolumeController* owner, const std::string& name,
                                        const std::string& volumeKeyName, std::function<void(float)> callback)
    : owner(owner), name(name), volumeKeyName(volumeKeyName), callback(std::move(callback))
{
}

SoundVolumeController::SoundVolumeController(SettingsProvider* settings) : SettingsObserver(settings) {}

SoundVolumeController::~SoundVolumeController() = default;

std::string SoundVolumeController::MakeSettingKey(const std::string& name, bool screensaverMode) const
{
    const std::string& modeWord = screensaverMode ? m_screensaverWord : m_wallpaperWord;
    if (m_modeWordFirst)
        return FormatString(m_keyFormat.c_str(), modeWord.c_str(), name.c_str());
    return FormatString(m_keyFormat.c_str(), name.c_str(), modeWord.c_str());
}

void SoundVolumeController::AddChannel(const std::string& name, const std::string& volumeKeyName,
                                       std::function<void(float)> callback)
{
    m_channels.emplace_back(this, name, volumeKeyName, std::move(callback));
    if (!m_Settings)
        return;
    for (bool screensaverMode : {false, true})
    {
        m_Settings->AddObserver(this, MakeSettingKey(name, screensaverMode), false);
        m_Settings->AddObserver(this, MakeSettingKey(volumeKeyName, screensaverMode), false);
    }
}

void SoundVolumeController::Init()
{
    if (m_initialized || !m_Settings)
        return;
    m_initialized = true;
    for (const char* key :
         {kMusicInScreenSaverMode, kMusicInWallpaperMode, kSoundsVolumeInScreenSaverMode, kSoundsVolumeInWallpaperMode})
        m_Settings->AddObserver(this, key, false);
}

void SoundVolumeController::SettingsChanged(const std::string& key)
{
    if (key == kMusicInScreenSaverMode || key == kMusicInWallpaperMode)
    {
        RequestUpdate(false);
        return;
    }
    if (key == kSoundsVolumeInScreenSaverMode || key == kSoundsVolumeInWallpaperMode)
    {
        RequestUpdate(true);
        return;
    }
    for (const Channel& channel : m_channels)
    {
        if (key.find(channel.volumeKeyName) != std::string::npos)
        {
            RequestUpdate(true);
            return;
        }
        if (key.find(channel.name) != std::string::npos)
        {
            RequestUpdate(false);
            return;
        }
    }
}

void SoundVolumeController::RequestUpdate(bool immediate)
{
    if (m_updateRequest)
        m_updateRequest(immediate);
    else
        UpdateVolumes(immediate);
}

void SoundVolumeController::UpdateVolumes(bool immediate)
{
    if (!m_Settings || m_channels.empty())
        return;
    const bool screensaverMode = m_screensaverMode;
    const int defaultLevel = screensaverMode ? kScreensaverDefaultLevel : kWallpaperDefaultLevel;
    for (Channel& channel : m_channels)
    {
        const bool on = m_active && m_Settings->GetBool(MakeSettingKey(channel.name, screensaverMode), screensaverMode);
        float level = 0.0f;
        if (on)
        {
            const std::string levelKey =
                m_initialized ? (screensaverMode ? kSoundsVolumeInScreenSaverMode : kSoundsVolumeInWallpaperMode)
                              : MakeSettingKey(channel.volumeKeyName, screensaverMode);
            level = static_cast<float>(m_Settings->GetInt(levelKey, defaultLevel));
        }
        if (m_normalizeVolume)
            level /= m_maxVolume;
        channel.targetVolume = level;
        if (std::fabs(channel.currentVolume - level) < std::numeric_limits<float>::epsilon())
            continue;
        NotifyActivity();
        if (immediate)
        {
            channel.currentVolume = level;
            ApplyVolumeCurve(channel);
        }
        else
        {
            channel.fading = true;
        }
    }
}

void SoundVolumeController::UpdateFades(float frameTime)
{
    const float rate = frameTime * m_fadeSpeed;
    for (Channel& channel : m_channels)
    {
        if (!channel.fading)
            continue;
        const float target = channel.targetVolume;
        const float diff = target - channel.currentVolume;
        if (std::fabs(diff) < m_fadeStep)
        {
            channel.currentVolume = target;
            NotifyActivity();
            channel.fading = false;
        }
        else
        {
            float next = channel.currentVolume + std::copysign(m_fadeStep, diff) * rate * kFadeRateScale;
            // Stop at the target; the next frame finds the difference below the step and ends the fade.
            if ((diff > 0.0f && next > target) || (diff < 0.0f && next < target))
                next = target;
            channel.currentVolume = next;
        }
        ApplyVolumeCurve(channel);
    }
}

void SoundVolumeController::ApplyVolumeCurve(Channel& channel)
{
    if (!channel.callback)
        return;
    float x = m_masterVolume * channel.currentVolume / m_maxVolume;
    if (m_normalizeVolume)
    {
        switch (m_volumeCurve)
        {
        case CURVE_CUBIC:
            x = x * x * x;
            break;
        case CURVE_FOURTH_POWER:
            x = x * x * x * x;
            break;
        case CURVE_EXPONENTIAL:
            x = std::exp(6.908f * x) * 0.001f;
            break;
        default:
            break;
        }
    }
    channel.callback(x);
}

void SoundVolumeController::NotifyActivity()
{
    bool active = false;
    for (const Channel& channel : m_channels)
        active = active || IsAudible(channel.currentVolume) || IsAudible(channel.targetVolume);
    if (m_activityCallback)
        m_activityCallback(active);
}
