#include "TheChronelle/TheChronelle/ChronelleWallpaper.h"

#include "TheChronelle/TheChronelle/ChronelleKeys.h"
#include "TheChronelle/TheChronelle/ChronelleSettingsDialog.h"

#include <SettingsProvider.h>

#include <chrono>
#include <mutex>
#include <vector>

using namespace TheChronelle3D;

namespace
{
constexpr std::chrono::microseconds kWaterStep{12500};
}

ChronelleWallpaper::ChronelleWallpaper(const std::filesystem::path& contentFolder,
                                       const std::map<std::string, std::string>& options)
    : LMScreensaver("The Chronelle", contentFolder, options)
    , m_WaterThread(
          m_FrameMutex, kWaterStep, [this] { return m_Rendering && !m_Paused; }, [this] { StepWater(); })
{
    m_ProductKey = IsLite() ? "TheChronelleLite" : "TheChronelle";
    SetUseDefaultSoundSettings(false);
    m_SoundKeyFormat = m_ProductKey + "_%sSounds%s";
}

ChronelleWallpaper::~ChronelleWallpaper()
{
    m_WaterThread.Stop();
}

bool ChronelleWallpaper::CreateApplication()
{
    DeleteApplication();
    int colorScheme = 1;
    if (!IsLite() && m_Settings)
        colorScheme = m_Settings->GetInt(Key(Keys::kColorScheme), 0);
    m_App = new TheChronelle(colorScheme);
    return LMScreensaver::CreateApplication();
}

LMScreensaverSettingsDialog* ChronelleWallpaper::CreateSettingsDialog(QWidget* parent)
{
    return new ChronelleSettingsDialog(parent, m_ProductKey);
}

TheChronelle* ChronelleWallpaper::Scene() const
{
    return dynamic_cast<TheChronelle*>(m_App);
}

void ChronelleWallpaper::StepWater()
{
    TheChronelle* scene = Scene();
    CClockWater* water = scene ? scene->GetClockWater() : nullptr;
    if (!water)
        return;
    // Read once a process, by the first scene that steps.
    static const float damping = scene->GetParameter("WaterVis2", 0.0f);
    water->Step(damping);
}

void ChronelleWallpaper::FillRenderWindowParams(std::map<std::string, std::string>& params)
{
    FillRenderWindowParamsWithSounds(params);
}

void ChronelleWallpaper::InitSoundVolumeController()
{
    StartSoundVolumeController();
    m_SoundVolume.AddChannel(Keys::kAmbient, "", [this](float volume) {
        if (TheChronelle* scene = Scene())
        {
            scene->setSoundsVolume(volume);
            scene->enableSounds(IsAudible(volume));
        }
    });
    m_SoundVolume.AddChannel(Keys::kWater, "", [this](float volume) {
        if (TheChronelle* scene = Scene())
            scene->SetWaterSoundVolume(volume);
    });
    m_SoundVolume.AddChannel(Keys::kTicking, "", [this](float volume) {
        if (TheChronelle* scene = Scene())
            scene->SetTickSoundVolume(volume);
    });
    m_SoundVolume.AddChannel(Keys::kDrops, "", [this](float volume) {
        if (TheChronelle* scene = Scene())
            scene->SetWaveSoundsVolume(volume);
    });
}

void ChronelleWallpaper::ObserveSettings()
{
    LMScreensaver::ObserveSettings();
    if (m_Settings)
    {
        std::vector<const char*> applied = {Keys::kSprig, Keys::kLeaves};
        if (!IsLite())
        {
            applied.push_back(Keys::kPendant);
            applied.push_back(Keys::kLoadCustomPhoto);
            m_Settings->AddObserver(this, Key(Keys::kColorScheme), false);
        }
        for (const char* name : applied)
        {
            m_Settings->AddObserver(this, Key(name), false);
            SettingsChanged(Key(name));
        }
    }
    m_WaterThread.Start();
}

void ChronelleWallpaper::SettingsChanged(const std::string& key)
{
    LMScreensaver::SettingsChanged(key);
    TheChronelle* scene = Scene();
    if (!scene || !m_Settings)
        return;
    std::lock_guard<std::recursive_mutex> frame(m_FrameMutex);
    if (key == Key(Keys::kSprig))
        scene->SetSprigsVisible(m_Settings->GetBool(key, true));
    else if (key == Key(Keys::kLeaves))
        scene->SetLeavesVisible(m_Settings->GetBool(key, true));
    if (IsLite())
        return;
    if (key == Key(Keys::kPendant))
        scene->SetPendantVisible(m_Settings->GetBool(key, true));
    else if (key == Key(Keys::kColorScheme))
        emit RestartRequired();
    else if (key == Key(Keys::kLoadCustomPhoto))
    {
        // By its full name: only the working folder's file counts, a regular file.
        std::error_code error;
        const std::filesystem::path photo = std::filesystem::absolute(Keys::kPhotoFile, error);
        const bool present = !error && std::filesystem::is_regular_file(photo, error);
        scene->SetCustomPhoto(m_Settings->GetBool(key, false) && present ? photo.string() : std::string());
    }
}
