#include "Lotavane/Lotavane/LotavaneWallpaper.h"

#include "Lotavane/Lotavane/LotavaneSettingsDialog.h"

#include <SettingsProvider.h>

#include <string>
#include <vector>

namespace
{
const char* const kProgramFolder = "Resources/Lotavane/";

std::vector<std::string> PondFolders(const std::filesystem::path& content, bool lite)
{
    std::vector<std::string> folders = ProgramFoldersBesides(kProgramFolder, content);
    if (lite)
    {
        folders.push_back("Resources/LotavaneLite/");
        folders.push_back("Resources/LotavaneLite/Textures");
    }
    return folders;
}
}

LotavaneWallpaper::LotavaneWallpaper(const std::filesystem::path& contentFolder,
                                     const std::map<std::string, std::string>& options)
    : LMSceneHost<Lotavane3D::CLotavane>("Lotavane", contentFolder, options,
                                         PondFolders(contentFolder, Lotavane3D::EditionOf(options).IsLite()),
                                         SceneShadows::None)
    , m_Edition(Lotavane3D::EditionOf(options))
{
    SetUseDefaultSoundSettings(false);
    m_ProductKey = m_Edition.keyPrefix;
    m_SoundKeyFormat = m_ProductKey + "_%sSounds%s";
}

Lotavane3D::CLotavane* LotavaneWallpaper::MakeApplication()
{
    if (m_Edition.IsLite())
        return new Lotavane3D::CLotavaneLite();
    return new Lotavane3D::CLotavane();
}

void LotavaneWallpaper::FillRenderWindowParams(std::map<std::string, std::string>& params)
{
    LMSceneHost::FillRenderWindowParams(params);
    params["EnableSounds"] = "True";
    params["DisableFadeIn"] = "True";
    params["PondNumber"] = std::to_string(m_Edition.IsLite() ? 1 : m_Edition.pondNumber);
    params["FishCount"] = m_Edition.IsLite() ? "4" : "8";
}

void LotavaneWallpaper::InitSoundVolumeController()
{
    StartSoundVolumeController();
    if (!m_Edition.IsLite())
        m_SoundVolume.AddChannel("Music", "", [this](float volume) {
            if (Lotavane3D::CLotavane* pond = Pond())
            {
                pond->setMusicVolume(volume);
                pond->SetSoundPlaying("Music", IsAudible(volume));
            }
        });
    m_SoundVolume.AddChannel("Ambient", "", [this](float volume) {
        if (Lotavane3D::CLotavane* pond = Pond())
        {
            pond->setSoundsVolume(volume);
            pond->SetSoundPlaying("Ambient", IsAudible(volume));
            pond->m_dragonflySoundOn = IsAudible(volume);
            pond->UpdateDragonflySounds();
        }
    });
    m_SoundVolume.AddChannel("Splashes", "", [this](float volume) {
        if (Lotavane3D::CLotavane* pond = Pond())
        {
            pond->SetOneShotsVolume("splash_%i_01", volume, IsAudible(volume));
            pond->m_splashesOn = IsAudible(volume);
        }
    });
    m_SoundVolume.AddChannel("WaterDrops", "", [this](float volume) {
        if (Lotavane3D::CLotavane* pond = Pond())
        {
            pond->SetOneShotsVolume("water_drop_%i_01", volume, IsAudible(volume));
            pond->m_waterDropsOn = IsAudible(volume);
        }
    });
}

const std::string& LotavaneWallpaper::ObservedKey() const
{
    return m_Edition.IsLite() ? m_Edition.causticKey : m_Edition.dragonfliesKey;
}

void LotavaneWallpaper::ObserveSettings()
{
    LMScreensaver::ObserveSettings();
    Lotavane3D::CLotavane* pond = Pond();
    if (!pond || !m_Settings)
        return;
    const bool lite = m_Edition.IsLite();
    pond->m_causticsOn = lite ? m_Settings->GetBool(m_Edition.causticKey, true) : true;
    pond->m_dragonfliesOn = lite ? false : m_Settings->GetBool(m_Edition.dragonfliesKey, true);
    pond->m_waterPlantsOn = !lite;
    pond->m_shadowsOn = !lite;
    if (!lite && pond->AquaSystem())
        for (int skin : m_Edition.fishSkins)
            pond->AquaSystem()->RegisterFishSkin(skin);
    if (lite)
    {
        pond->setMusicVolume(0.0f);
        pond->SetSoundPlaying("Music", false);
    }
    m_Settings->AddObserver(this, ObservedKey(), false);
    SettingsChanged(ObservedKey());
}

void LotavaneWallpaper::SettingsChanged(const std::string& key)
{
    LMScreensaver::SettingsChanged(key);
    Lotavane3D::CLotavane* pond = Pond();
    if (!pond || !m_Settings)
        return;
    if (m_Edition.IsLite() && key == m_Edition.causticKey)
        pond->m_causticsOn = m_Settings->GetBool(key, true);
    if (!m_Edition.IsLite() && key == m_Edition.dragonfliesKey)
        pond->m_dragonfliesOn = m_Settings->GetBool(key, true);
}

LMScreensaverSettingsDialog* LotavaneWallpaper::CreateSettingsDialog(QWidget* parent)
{
    if (m_Edition.IsLite())
        return new LotavaneLiteSettingsDialog(parent, m_ProductKey);
    return new LotavaneSettingsDialog(parent, m_ProductKey);
}
