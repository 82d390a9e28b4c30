#include "Braziel/Braziel/BrazielWallpaper.h"

#include "Braziel/Braziel/BrazielKeys.h"
#include "Braziel/Braziel/BrazielLite.h"
#include "Braziel/Braziel/BrazielSettingsDialog.h"

#include <EngineLog.h>
#include <SettingsProvider.h>
#include <util.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace
{
// The scene's resources lie in the program's folder for all three products.
const char* const kProgramFolder = "Resources/Emberlow/";

std::string ProductKeyOf(bool emberlow, bool lite)
{
    return emberlow ? "Emberlow" : lite ? "BrazielLite" : "Braziel";
}
}

BrazielWallpaper::BrazielWallpaper(const std::filesystem::path& contentFolder,
                                   const std::map<std::string, std::string>& options)
    : LMSceneHost<Braziel>("Braziel", contentFolder, options, ProgramFoldersBesides(kProgramFolder, contentFolder),
                           SceneShadows::None)
{
    SetUseDefaultSoundSettings(false);
    m_ProductKey = ProductKeyOf(IsEmberlow(), IsLite());
    m_SoundKeyFormat = m_ProductKey + "_%sSounds%s";
    m_StyleKey = Braziel3D::KeyOf(m_ProductKey, Braziel3D::kStyleKey);
    for (const Braziel3D::SettingKey& key : Braziel3D::kSettingKeys)
    {
        // A product without a surround to choose only reads its style key.
        if (std::string_view(key.name) == Braziel3D::kStyleKey.name && !FollowsStyle())
            continue;
        const QString name = QString::fromStdString(Braziel3D::KeyOf(m_ProductKey, key));
        m_DefaultSettings[name] = key.flag ? QVariant(key.defaultValue != 0) : QVariant(key.defaultValue);
    }
}

Braziel* BrazielWallpaper::MakeApplication()
{
    Braziel* scene = IsLite() ? new BrazielLite() : new Braziel();
    scene->SetStyle(IsEmberlow() ? 0 : IsLite() ? 1 : 2);
    return scene;
}

void BrazielWallpaper::FillRenderWindowParams(std::map<std::string, std::string>& params)
{
    FillRenderWindowParamsWithSounds(params);
}

void BrazielWallpaper::InitSoundVolumeController()
{
    StartSoundVolumeController();
    m_SoundVolume.AddChannel("Fire", "", [this](float volume) {
        if (auto* scene = dynamic_cast<Braziel*>(m_App))
            scene->SetFireVolume(volume);
    });
    m_SoundVolume.AddChannel("Crackles", "", [this](float volume) {
        if (auto* scene = dynamic_cast<Braziel*>(m_App))
            scene->SetCracklesVolume(volume);
    });
}

void BrazielWallpaper::ObserveSettings()
{
    LMScreensaver::ObserveSettings();
    if (!m_Settings || !FollowsStyle())
        return;
    m_Settings->AddObserver(this, m_StyleKey, false);
    SettingsChanged(m_StyleKey);
}

void BrazielWallpaper::SettingsChanged(const std::string& key)
{
    LMScreensaver::SettingsChanged(key);
    auto* scene = dynamic_cast<Braziel*>(m_App);
    if (!scene || key != m_StyleKey || !FollowsStyle() || !m_Settings)
        return;
    int style = m_Settings->GetInt(key, Braziel3D::kStyleKey.defaultValue);
    if (style < 0 || style >= Braziel3D::kStyleCount)
    {
        LogEngineMessage(FormatString("%s: the style %d is unknown; the default style is shown.", key.c_str(), style));
        style = Braziel3D::kStyleKey.defaultValue;
    }
    ApplyStyle(*scene, style + 1);
}

void BrazielWallpaper::ApplyStyle(Braziel& scene, int style)
{
    BetweenFrames([&scene, style]() { scene.SetStyle(style); });
}

LMScreensaverSettingsDialog* BrazielWallpaper::CreateSettingsDialog(QWidget* parent)
{
    return new BrazielSettingsDialog(parent, m_ProductKey);
}
