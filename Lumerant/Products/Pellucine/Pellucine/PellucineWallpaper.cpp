#include "Pellucine/Pellucine/PellucineWallpaper.h"

#include "Pellucine/Pellucine/PellucineKeys.h"
#include "Pellucine/Pellucine/PellucineSettingsDialog.h"

#include <BASSSoundManager.h>
#include <SettingsProvider.h>

#include <mutex>

using namespace Pellucine3D;

namespace
{
// The power policy of the lowest frame rate.
const int kLowestPowerPolicy = 2;
const char* const kMonitorSelection = "MonitorSelection";
}

PellucineWallpaper::PellucineWallpaper(const std::filesystem::path& contentFolder,
                                       const std::map<std::string, std::string>& options)
    : LMScreensaver("Pellucine", contentFolder, options)
{
    m_SoundKeyFormat = m_ProductKey + "_%sSounds%s";
    SetUseDefaultSoundSettings(false);
}

bool PellucineWallpaper::CreateApplication()
{
    DeleteApplication();
    m_App = new CPellucine();
    return LMScreensaver::CreateApplication();
}

CPellucine* PellucineWallpaper::Scene() const
{
    return dynamic_cast<CPellucine*>(m_App);
}

void PellucineWallpaper::FillRenderWindowParams(std::map<std::string, std::string>& params)
{
    FillRenderWindowParamsWithSounds(params);
    params["DisableFadeIn"] = "True";
    params["UseHalfTextures"] = "False";
    params["24HoursClock"] = m_Settings && m_Settings->GetBool(Key(Keys::k24HourTime), true) ? "Yes" : "No";
}

void PellucineWallpaper::InitSoundVolumeController()
{
    StartSoundVolumeController();
    m_SoundVolume.AddChannel(Keys::kMusicChannel, "", [this](float volume) {
        if (CPellucine* scene = Scene())
            SetMusicVolume(*scene, volume);
    });
    m_SoundVolume.AddChannel(Keys::kSoundsChannel, "", [this](float volume) {
        if (CPellucine* scene = Scene())
            SetSoundsVolume(*scene, volume);
    });
}

void PellucineWallpaper::SetMusicVolume(CPellucine& scene, float volume)
{
    scene.setMusicVolume(volume);
    PellucineSounds& sounds = scene.m_Sounds;
    sounds.m_MusicEnabled = IsAudible(volume);
    if (!sounds.m_Music)
        return;
    if (IsAudible(volume))
    {
        if (!sounds.m_Music->IsPlaying())
            sounds.m_Music->Play(false);
    }
    else if (sounds.m_Music->IsPlaying())
        sounds.m_Music->Pause();
}

void PellucineWallpaper::SetSoundsVolume(CPellucine& scene, float volume)
{
    CBASSSoundManager* manager = scene.soundManager;
    if (manager)
    {
        for (const auto& [name, sound] : manager->m_sounds)
        {
            if (name != Keys::kMusicChannel)
                sound->SetVolume(volume * PellucineSounds::kEffectsVolumeFactor);
        }
    }
    PellucineSounds& sounds = scene.m_Sounds;
    sounds.m_MovingEnabled = IsAudible(volume);
    sounds.m_FlipEnabled = IsAudible(volume);
    if (!IsAudible(volume) && manager && manager->m_enabled)
    {
        OgreBASS::CSound* moving = manager->GetSound("clockmoving1");
        if (moving && moving->IsPlaying())
            moving->Pause();
    }
}

void PellucineWallpaper::ApplyShufflingPeriod(CPellucine& scene)
{
    scene.m_ClockSystem.m_Interval = Keys::ShufflingPeriodSeconds(m_Settings->GetInt(Key(Keys::kShufflingPeriod), 0));
}

void PellucineWallpaper::ObserveSettings()
{
    LMScreensaver::ObserveSettings();
    CPellucine* scene = Scene();
    if (!scene || !m_Settings)
        return;
    {
        std::lock_guard<std::recursive_mutex> lock(m_FrameMutex);
        for (int face = 0; face < CPellucine::FaceCount; ++face)
            scene->EnableFace(face, m_Settings->GetBool(Key(Keys::kFaces[face]), true));
        scene->SetShuffleSeparately(m_Settings->GetBool(Key(Keys::kShuffleSeparately), true));
        ApplyShufflingPeriod(*scene);
        ApplyMonitorSelection(*scene);
    }
    for (const char* suffix : Keys::kFaces)
        m_Settings->AddObserver(this, Key(suffix), false);
    for (const char* suffix : {Keys::kShuffleSeparately, Keys::kShufflingPeriod, Keys::k24HourTime})
        m_Settings->AddObserver(this, Key(suffix), false);
}

void PellucineWallpaper::ApplyMonitorSelection(CPellucine& scene)
{
    scene.m_CameraControl.m_HalfZoom = m_Settings->GetInt(kMonitorSelection, 0) == 0;
}

void PellucineWallpaper::SettingsChanged(const std::string& key)
{
    LMScreensaver::SettingsChanged(key);
    CPellucine* scene = Scene();
    if (!scene || !m_Settings)
        return;
    if (key == kMonitorSelection)
    {
        ApplyMonitorSelection(*scene);
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(m_FrameMutex);
    if (key == Key(Keys::kShuffleSeparately))
        scene->SetShuffleSeparately(m_Settings->GetBool(key, false));
    else if (key == Key(Keys::kShufflingPeriod))
        ApplyShufflingPeriod(*scene);
    else if (key == Key(Keys::k24HourTime))
        scene->Set24HourTime(m_Settings->GetBool(key, false));
    else
    {
        for (int face = 0; face < CPellucine::FaceCount; ++face)
            scene->m_PendingFaceChanges.push_back({face, m_Settings->GetBool(Key(Keys::kFaces[face]), true)});
    }
}

void PellucineWallpaper::OnPowerPolicyChanged()
{
    CPellucine* scene = Scene();
    if (!scene)
        return;
    const bool low = m_PowerPolicy == kLowestPowerPolicy;
    scene->m_Still = low;
    scene->m_FlipPanels.m_Hold = low;
    scene->m_ClockSystem.SetHold(low);
    {
        // The camera noise's clock is read by the render thread.
        std::lock_guard<std::recursive_mutex> lock(m_FrameMutex);
        LocalClock& clock = scene->m_CameraNoise.m_Clock;
        // Paused, the speed is set aside; resumed, it runs on from where it stood.
        if (low)
            clock.Pause();
        else
            clock.Resume();
    }
    scene->m_CameraControl.m_NoisePaused = low;
}

LMScreensaverSettingsDialog* PellucineWallpaper::CreateSettingsDialog(QWidget* parent)
{
    return new PellucineSettingsDialog(parent, m_ProductKey);
}
