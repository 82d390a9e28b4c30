#include "Pellucine/Pellucine/PellucineWallpaper.h"

#include "Pellucine/Pellucine/PellucineKeys.h"

#include <SettingsProvider.h>

#include <mutex>

using namespace Pellucine3D;

namespace
{
// The power policy of the lowest frame rate.
const int kLowestPowerPolicy = 2;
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
    }
    for (const char* suffix : Keys::kFaces)
        m_Settings->AddObserver(this, Key(suffix), false);
    for (const char* suffix : {Keys::kShuffleSeparately, Keys::kShufflingPeriod, Keys::k24HourTime})
        m_Settings->AddObserver(this, Key(suffix), false);
}

void PellucineWallpaper::SettingsChanged(const std::string& key)
{
    LMScreensaver::SettingsChanged(key);
    CPellucine* scene = Scene();
    if (!scene || !m_Settings)
        return;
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
}
