#include "Tickerand/Tickerand/TickerandWallpaper.h"

#include "Tickerand/Tickerand/TickerandKeys.h"
#include "Tickerand/Tickerand/TickerandLite.h"
#include "Tickerand/Tickerand/TickerandSettingsDialog.h"

#include <SettingsProvider.h>

using namespace Tickerand3D;

TickerandWallpaper::TickerandWallpaper(const std::filesystem::path& contentFolder,
                                       const std::map<std::string, std::string>& options)
    : LMScreensaver("Tickerand", contentFolder, options)
{
    m_ProductKey = IsLite() ? "TickerandLite" : "Tickerand";
    m_colorSchemeKey = m_ProductKey + "_" + Keys::kColorScheme;
    SetUseDefaultSoundSettings(false);
    m_SoundKeyFormat = m_ProductKey + "_%sSounds%s";
}

TickerandWallpaper::~TickerandWallpaper() = default;

bool TickerandWallpaper::CreateApplication()
{
    DeleteApplication();
    if (IsLite())
        m_App = new TickerandLite();
    else
        m_App = new Tickerand(m_Settings ? m_Settings->GetInt(m_colorSchemeKey, 0) : 0);
    return LMScreensaver::CreateApplication();
}

Tickerand* TickerandWallpaper::Scene() const
{
    return dynamic_cast<Tickerand*>(m_App);
}

void TickerandWallpaper::FillRenderWindowParams(std::map<std::string, std::string>& params)
{
    FillRenderWindowParamsWithSounds(params);
}

void TickerandWallpaper::InitSoundVolumeController()
{
    StartSoundVolumeController();
    m_SoundVolume.AddChannel(Keys::kTicking, "", [this](float volume) {
        if (Tickerand* scene = Scene())
            scene->SetTickingVolume(volume);
    });
    if (IsLite())
    {
        if (Tickerand* scene = Scene())
        {
            scene->SetChimesVolume(0.0f);
            scene->SetChimesEnabled(false);
        }
        return;
    }
    m_SoundVolume.AddChannel(Keys::kChimes, "", [this](float volume) {
        if (Tickerand* scene = Scene())
        {
            scene->SetChimesVolume(volume);
            scene->SetChimesEnabled(IsAudible(volume));
        }
    });
}

void TickerandWallpaper::ObserveSettings()
{
    LMScreensaver::ObserveSettings();
    if (m_Settings && !IsLite())
        m_Settings->AddObserver(this, m_colorSchemeKey, false);
}

void TickerandWallpaper::SettingsChanged(const std::string& key)
{
    LMScreensaver::SettingsChanged(key);
    if (key == m_colorSchemeKey && !IsLite())
        emit RestartRequired();
}

LMScreensaverSettingsDialog* TickerandWallpaper::CreateSettingsDialog(QWidget* parent)
{
    return new TickerandSettingsDialog(parent, m_ProductKey);
}
