#pragma once

#include "SettingsObserver.h"

#include <atomic>
#include <deque>
#include <functional>
#include <string>

// Turns the user's sound settings into the volumes of the running scene's
// sound channels ("Music", "Ambient", ...) and fades them when the host
// changes mode or activity. The host writes m_active and m_screensaverMode,
// then calls UpdateVolumes; UpdateFades runs every frame. The channels' and
// the activity callbacks run on the thread that calls UpdateVolumes or
// UpdateFades; a change of the settings goes through m_updateRequest when
// the host set one.
class SoundVolumeController : public SettingsObserver
{
public:
    struct Channel
    {
        Channel(SoundVolumeController* owner, const std::string& name, const std::string& volumeKeyName,
                std::function<void(float)> callback);

        SoundVolumeController* owner;
        std::string name;
        // Names the channel's own volume key, read only before Init.
        std::string volumeKeyName;
        std::function<void(float)> callback;
        std::atomic<float> currentVolume{0.0f};
        std::atomic<float> targetVolume{0.0f};
        std::atomic<bool> fading{true};
    };

    explicit SoundVolumeController(SettingsProvider* settings);
    ~SoundVolumeController() override;

    void SettingsChanged(const std::string& key) override;
    // Adds a channel and follows its on/off and volume keys in both modes.
    void AddChannel(const std::string& name, const std::string& volumeKeyName, std::function<void(float)> callback);
    // Once: switches to the global volume keys and follows them.
    void Init();
    // Reads every channel's target again; applies it at once or starts a fade.
    void UpdateVolumes(bool immediate);
    // Advances the fades by one frame of frameTime seconds (the engine clock's frame time).
    void UpdateFades(float frameTime);
    std::string MakeSettingKey(const std::string& name, bool screensaverMode) const;
    void ApplyVolumeCurve(Channel& channel);
    // Tells the activity callback whether any channel is audible or about to be.
    void NotifyActivity();

    float m_fadeSpeed = 1.0f;
    std::function<void(bool)> m_activityCallback;
    // When set, a change of a followed setting hands its UpdateVolumes
    // (immediate or not) to it instead of running it on the notifying thread.
    std::function<void(bool immediate)> m_updateRequest;
    float m_maxVolume = 100.0f;
    bool m_normalizeVolume = true;
    float m_fadeStep = 0.2f;
    // 1 cubic, 2 fourth power, 3 exponential, anything else linear.
    int m_volumeCurve = 1;
    // Two string arguments: the channel or key name and the mode word (swapped with m_modeWordFirst).
    std::string m_keyFormat = "%sIn%sMode";
    bool m_modeWordFirst = false;
    float m_masterVolume = 100.0f;
    std::atomic<bool> m_active{true};
    std::atomic<bool> m_screensaverMode{false};
    bool m_initialized = false;
    std::string m_screensaverWord = "Screensaver";
    std::string m_wallpaperWord = "Wallpaper";
    // In the order added; a deque keeps channels in place as more are added.
    std::deque<Channel> m_channels;

private:
    // UpdateVolumes through m_updateRequest, or at once without one.
    void RequestUpdate(bool immediate);
};
