#include "SettingsProvider.h"
#include "SoundVolumeController.h"

#include <MemorySettings.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace
{

const float kFrame = 1.0f / 60.0f;

// A controller with the channels "Music" and "Ambient" that records what their callbacks receive.
class VolumeControllerTest : public ::testing::Test
{
protected:
    void AddChannels(const std::string& musicVolumeKey = "MusicVolume",
                     const std::string& ambientVolumeKey = "AmbientVolume")
    {
        m_controller.AddChannel("Music", musicVolumeKey, [this](float v) { m_music.push_back(v); });
        m_controller.AddChannel("Ambient", ambientVolumeKey, [this](float v) { m_ambient.push_back(v); });
        m_controller.m_activityCallback = [this](bool active) { m_activity.push_back(active); };
    }

    void ClearRecords()
    {
        m_music.clear();
        m_ambient.clear();
        m_activity.clear();
    }

    // Frames until no channel fades any more.
    int FadeToEnd()
    {
        int frames = 0;
        auto fading = [this] {
            for (const SoundVolumeController::Channel& channel : m_controller.m_channels)
            {
                if (channel.fading)
                    return true;
            }
            return false;
        };
        while (fading() && frames < 1000)
        {
            m_controller.UpdateFades(kFrame);
            ++frames;
        }
        return frames;
    }

    MemorySettings m_settings{MemorySettings::Notify::Always};
    SoundVolumeController m_controller{&m_settings};
    std::vector<float> m_music;
    std::vector<float> m_ambient;
    std::vector<bool> m_activity;
};
}

TEST_F(VolumeControllerTest, SettingKeys)
{
    EXPECT_EQ(m_controller.MakeSettingKey("Music", true), "MusicInScreensaverMode");
    EXPECT_EQ(m_controller.MakeSettingKey("Ambient", false), "AmbientInWallpaperMode");
    m_controller.m_keyFormat = "Lumerant_%sSounds%s";
    m_controller.m_modeWordFirst = true;
    EXPECT_EQ(m_controller.MakeSettingKey("Music", true), "Lumerant_ScreensaverSoundsMusic");
    EXPECT_EQ(m_controller.MakeSettingKey("Ambient", false), "Lumerant_WallpaperSoundsAmbient");
}

TEST_F(VolumeControllerTest, TargetsFollowModeActivityAndSettings)
{
    struct Case
    {
        const char* what;
        bool initialized;
        bool screensaver;
        bool active;
        std::map<std::string, int> settings;
        float music;
        float ambient;
    };
    const Case cases[] = {
        {"wallpaper defaults", false, false, true, {}, 0.0f, 0.0f},
        {"screen-saver defaults", false, true, true, {}, 0.5f, 0.5f},
        {"inactive host", false, true, false, {}, 0.0f, 0.0f},
        {"own volume key before Init",
         false,
         false,
         true,
         {{"MusicInWallpaperMode", 1}, {"MusicVolumeInWallpaperMode", 80}, {"SoundsVolumeInWallpaperMode", 30}},
         0.8f,
         0.0f},
        {"global volume after Init",
         true,
         false,
         true,
         {{"MusicInWallpaperMode", 1}, {"MusicVolumeInWallpaperMode", 80}, {"SoundsVolumeInWallpaperMode", 30}},
         0.3f,
         0.0f},
        {"channel switched off",
         true,
         true,
         true,
         {{"AmbientInScreensaverMode", 0}, {"SoundsVolumeInScreenSaverMode", 70}},
         0.7f,
         0.0f},
        // The global on/off keys spell "ScreenSaver": they do not switch a channel.
        {"global key is no channel key", true, true, true, {{"MusicInScreenSaverMode", 0}}, 0.5f, 0.5f},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        MemorySettings settings(MemorySettings::Notify::Always);
        for (const auto& value : test.settings)
            settings.SetInt(value.first, value.second);
        SoundVolumeController controller(&settings);
        std::vector<float> music;
        std::vector<float> ambient;
        controller.AddChannel("Music", "MusicVolume", [&](float v) { music.push_back(v); });
        controller.AddChannel("Ambient", "AmbientVolume", [&](float v) { ambient.push_back(v); });
        if (test.initialized)
            controller.Init();
        controller.m_screensaverMode = test.screensaver;
        controller.m_active = test.active;
        controller.UpdateVolumes(true);
        EXPECT_FLOAT_EQ(controller.m_channels[0].targetVolume, test.music);
        EXPECT_FLOAT_EQ(controller.m_channels[1].targetVolume, test.ambient);
        // The callbacks hear the cubic curve of a changed volume.
        EXPECT_EQ(music.empty(), test.music == 0.0f);
        if (!music.empty())
        {
            EXPECT_FLOAT_EQ(music.back(), test.music * test.music * test.music);
        }
    }
}

TEST_F(VolumeControllerTest, ProductKeyFormatWithModeWordFirst)
{
    m_controller.m_keyFormat = "Lumerant_%sSounds%s";
    m_controller.m_modeWordFirst = true;
    m_controller.Init();
    AddChannels("", "");
    m_settings.SetBool("Lumerant_WallpaperSoundsAmbient", true);
    m_settings.SetInt("SoundsVolumeInWallpaperMode", 40);
    EXPECT_FLOAT_EQ(m_controller.m_channels[0].targetVolume, 0.0f);
    EXPECT_FLOAT_EQ(m_controller.m_channels[1].targetVolume, 0.4f);
    EXPECT_EQ(m_settings.ObserverCount("Lumerant_ScreensaverSoundsMusic"), 1u);
}

TEST_F(VolumeControllerTest, FadeFromSilenceToFullTakesAboutFourTenthsOfASecond)
{
    m_controller.Init();
    AddChannels();
    m_settings.SetInt("SoundsVolumeInScreenSaverMode", 100);
    FadeToEnd();
    ClearRecords();
    m_controller.m_screensaverMode = true;
    m_controller.UpdateVolumes(false);
    EXPECT_TRUE(m_music.empty());
    const int frames = FadeToEnd();
    // 2.0 per second up to 0.8, then the last 0.2 at once.
    EXPECT_GE(frames, 24);
    EXPECT_LE(frames, 26);
    ASSERT_EQ(m_music.size(), static_cast<size_t>(frames));
    for (size_t i = 1; i < m_music.size(); ++i)
        EXPECT_GE(m_music[i], m_music[i - 1]);
    EXPECT_FLOAT_EQ(m_music.back(), 1.0f);

    // A change below the fade step lands in the next frame.
    m_controller.m_channels[0].currentVolume = 0.85f;
    ClearRecords();
    m_controller.UpdateVolumes(false);
    EXPECT_EQ(FadeToEnd(), 1);
    EXPECT_EQ(m_music, std::vector<float>{1.0f});

    // Twice the fade speed, half the frames.
    m_controller.m_fadeSpeed = 2.0f;
    m_controller.m_active = false;
    m_controller.UpdateVolumes(false);
    const int fadeOut = FadeToEnd();
    EXPECT_GE(fadeOut, 12);
    EXPECT_LE(fadeOut, 14);
    EXPECT_FLOAT_EQ(m_music.back(), 0.0f);
}

TEST_F(VolumeControllerTest, ActivityTurnsFalseOnlyWhenTheLastChannelIsSilent)
{
    AddChannels();
    m_controller.m_screensaverMode = true;
    m_controller.UpdateVolumes(true);
    ASSERT_FALSE(m_activity.empty());
    EXPECT_TRUE(m_activity.back());
    FadeToEnd();
    ClearRecords();

    m_controller.m_active = false;
    m_controller.UpdateVolumes(false);
    EXPECT_EQ(m_activity, (std::vector<bool>{true, true}));
    FadeToEnd();
    ASSERT_FALSE(m_activity.empty());
    EXPECT_FALSE(m_activity.back());
    EXPECT_EQ(std::count(m_activity.begin(), m_activity.end(), false), 1);
    EXPECT_FLOAT_EQ(m_music.back(), 0.0f);
    EXPECT_FLOAT_EQ(m_ambient.back(), 0.0f);

    // Coming back: true before the fade in starts.
    ClearRecords();
    m_controller.m_active = true;
    m_controller.UpdateVolumes(false);
    EXPECT_EQ(m_activity.front(), true);
    EXPECT_TRUE(m_music.empty());
}

TEST(VolumeControllerSettings, ChangesApplyAtOnceOrFade)
{
    const std::pair<const char*, bool> changes[] = {
        {"MusicInWallpaperMode", false},                                             // a channel's switch fades
        {"AmbientInWallpaperMode", false},        {"MusicInScreenSaverMode", false}, // so does the global switch
        {"SoundsVolumeInWallpaperMode", true},                                       // the volume applies at once
        {"MusicVolumeInWallpaperMode", true},                                        // so does a channel's volume key
        {"AmbientVolumeInScreensaverMode", true},
    };
    for (const auto& change : changes)
    {
        SCOPED_TRACE(change.first);
        MemorySettings settings(MemorySettings::Notify::Always);
        settings.SetBool("MusicInWallpaperMode", true);
        settings.SetInt("SoundsVolumeInWallpaperMode", 50);
        SoundVolumeController controller(&settings);
        controller.Init();
        int calls = 0;
        controller.AddChannel("Music", "MusicVolume", [&](float) { ++calls; });
        controller.AddChannel("Ambient", "AmbientVolume", [&](float) { ++calls; });
        // Off its target, the music changes on any re-read.
        controller.m_channels[0].currentVolume = 0.25f;
        controller.m_channels[0].fading = false;
        controller.m_channels[1].fading = false;
        settings.SetInt(change.first, settings.GetInt(change.first, 1));
        EXPECT_EQ(calls > 0, change.second);
        EXPECT_FLOAT_EQ(controller.m_channels[0].targetVolume, 0.5f);
        EXPECT_EQ(controller.m_channels[0].fading.load(), !change.second);
    }
}

// The host takes the updates to the thread that plays the sounds: the
// notifying thread changes nothing.
TEST_F(VolumeControllerTest, ARequestCallbackTakesTheUpdatesOfSettingsChanges)
{
    m_controller.Init();
    AddChannels();
    std::vector<bool> requests;
    m_controller.m_updateRequest = [&requests](bool immediate) { requests.push_back(immediate); };
    ClearRecords();
    m_settings.SetBool("AmbientInWallpaperMode", true);
    m_settings.SetInt("SoundsVolumeInWallpaperMode", 50);
    EXPECT_EQ((std::vector<bool>{false, true}), requests) << "a switch fades, a volume applies at once";
    EXPECT_TRUE(m_music.empty() && m_ambient.empty() && m_activity.empty());
    EXPECT_FLOAT_EQ(0.0f, m_controller.m_channels[0].targetVolume);
}

TEST_F(VolumeControllerTest, AnEmptyVolumeKeyNameMakesEveryChannelChangeImmediate)
{
    m_controller.Init();
    AddChannels("", "AmbientVolume");
    m_settings.SetInt("SoundsVolumeInWallpaperMode", 50);
    ClearRecords();
    m_settings.SetBool("AmbientInWallpaperMode", true);
    EXPECT_FALSE(m_ambient.empty());
    EXPECT_FLOAT_EQ(m_controller.m_channels[1].currentVolume, 0.5f);
}

TEST_F(VolumeControllerTest, InitRegistersTheGlobalKeysOnce)
{
    m_controller.Init();
    m_controller.Init();
    for (const char* key : {"MusicInScreenSaverMode", "MusicInWallpaperMode", "SoundsVolumeInScreenSaverMode",
                            "SoundsVolumeInWallpaperMode"})
        EXPECT_EQ(m_settings.ObserverCount(key), 1u) << key;
    AddChannels();
    for (const char* key : {"MusicInWallpaperMode", "MusicInScreensaverMode", "MusicVolumeInWallpaperMode",
                            "MusicVolumeInScreensaverMode", "AmbientVolumeInScreensaverMode"})
        EXPECT_GE(m_settings.ObserverCount(key), 1u) << key;
}

TEST_F(VolumeControllerTest, VolumeCurves)
{
    struct Curve
    {
        int curve;
        bool normalize;
        float volume;
        float expected;
    };
    const Curve curves[] = {
        {1, true, 0.5f, 0.125f},    {2, true, 0.5f, 0.0625f}, {3, true, 0.0f, 0.001f},
        {3, true, 1.0f, 1.000245f}, {0, true, 0.5f, 0.5f},    {1, false, 50.0f, 50.0f},
    };
    float received = -1.0f;
    m_controller.AddChannel("Music", "", [&](float v) { received = v; });
    SoundVolumeController::Channel& channel = m_controller.m_channels[0];
    for (const Curve& curve : curves)
    {
        m_controller.m_volumeCurve = curve.curve;
        m_controller.m_normalizeVolume = curve.normalize;
        channel.currentVolume = curve.volume;
        m_controller.ApplyVolumeCurve(channel);
        EXPECT_NEAR(received, curve.expected, 1e-5f) << "curve " << curve.curve;
    }
}

TEST(VolumeControllerWithoutSettings, DoesNothing)
{
    SoundVolumeController controller(nullptr);
    int calls = 0;
    controller.AddChannel("Music", "", [&](float) { ++calls; });
    controller.m_activityCallback = [&](bool) { ++calls; };
    controller.Init();
    EXPECT_FALSE(controller.m_initialized);
    controller.m_screensaverMode = true;
    controller.UpdateVolumes(true);
    EXPECT_FLOAT_EQ(controller.m_channels[0].targetVolume, 0.0f);
    EXPECT_EQ(calls, 0);
}
