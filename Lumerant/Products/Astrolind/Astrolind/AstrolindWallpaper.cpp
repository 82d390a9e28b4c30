#include "Astrolind/Astrolind/AstrolindWallpaper.h"

#include "Astrolind/Astrolind/AstrolindKeys.h"
#include "Astrolind/Astrolind/AstrolindSettingsDialog.h"

#include "Orbelline/Camera/StarrySkyAutoviewCamera.h"
#include "Orbelline/Lines/LineRenderable.h"
#include "Orbelline/Navigation/OrbellineCameraManager.h"
#include "Orbelline/Navigation/OrbellineSpeedControl.h"
#include "Orbelline/StarrySky/HorizonLine.h"
#include "Orbelline/StarrySky/LensFlaresSystem.h"
#include "Orbelline/StarrySky/StarrySkyGrid.h"
#include "Orbelline/StarrySky/StarrySkyOrbelline.h"
#include "Orbelline/StarrySky/Sun.h"

#include <Settings.h>
#include <SettingsProvider.h>
#include <SpeedControl.h>

#include <OgreStringConverter.h>

using namespace Astrolind3D;
using namespace Orbelline3D;

namespace
{
// The grid part that is the observer's horizon.
const char* const kHorizonName = "HG_Horizon";
}

AstrolindWallpaper::AstrolindWallpaper(const std::filesystem::path& contentFolder,
                                       const std::map<std::string, std::string>& options)
    : LMScreensaver("Astrolind", contentFolder, options)
{
    SetUseDefaultSoundSettings(false);
    m_SoundKeyFormat = m_ProductKey + "_%sSounds%s";
}

AstrolindWallpaper::~AstrolindWallpaper() = default;

Astrolind* AstrolindWallpaper::Scene() const
{
    return dynamic_cast<Astrolind*>(m_App);
}

bool AstrolindWallpaper::CreateApplication()
{
    DeleteApplication();
    std::string language = Settings::Instance()->GetLanguageSelection().toStdString();
    if (language == "zh_CN")
        language = "en";
    auto* scene = new Astrolind(language);
    scene->databaseFileName = "Objects.db";
    m_App = scene;
    LMScreensaver::CreateApplication();
    AddProgramResources("OrbellineLite/Materials");
    std::error_code error;
    if (!m_ContentFolder.empty() && std::filesystem::is_directory(m_ContentFolder, error))
        for (const char* sub : {"Fonts", "Textures/Constellations", "Textures/Fonts", "Textures/Space"})
            m_App->resourceLocations.push_back({(m_ContentFolder / sub).string(), "FileSystem", false});
    return true;
}

float AstrolindWallpaper::GetZoom() const
{
    if (!m_Settings)
        return 0.0f;
    return static_cast<float>(m_Settings->GetInt(KeyOf(m_ProductKey, kZoom), kZoom.defaultValue) - 50) * 0.02f;
}

// The stored texture choice holds from the start: the scene reads
// "ShrinkTextures" only while it builds.
void AstrolindWallpaper::FillRenderWindowParams(std::map<std::string, std::string>& params)
{
    LMScreensaver::FillRenderWindowParams(params);
    const bool high = !m_Settings || m_Settings->GetBool(KeyOf(m_ProductKey, kHighTexturesQuality),
                                                         kHighTexturesQuality.defaultValue);
    params["ShrinkTextures"] = high ? "False" : "True";
    params["Scale"] = Ogre::StringConverter::toString(GetZoom());
}

void AstrolindWallpaper::InitSoundVolumeController()
{
    StartSoundVolumeController();
    AddMusicChannel();
}

void AstrolindWallpaper::ObserveSettings()
{
    if (m_Settings)
    {
        for (const char* suffix :
             {kHighTexturesQuality.suffix, kRotationSpeed.suffix, kStarBrightness.suffix, kZoom.suffix,
              kFontScale.suffix, kMapSymbols.suffix, kStarNames.suffix, kEquatorialGrid.suffix, kPlanetNames.suffix,
              kPlanetsSize.suffix, kConNames.suffix, kConImages.suffix, kConBoundaries.suffix, kConFigures.suffix,
              kConFiguresType.suffix, kLensFlares.suffix, kLensFlaresBrightness.suffix})
            m_Settings->AddObserver(this, m_ProductKey + suffix, false);
        ApplyZoom();
        ApplyRotationSpeed();
        ApplyStarBrightness();
        ApplyNames();
        ApplyFontScale();
        ApplyGrid(false);
        ApplyPlanetsSize(false);
        ApplyConstellationImages();
        ApplyConstellationBoundaries();
        ApplyConstellationFigures();
        ApplyLensFlares();
        ApplyLensFlaresBrightness();
    }
    LMScreensaver::ObserveSettings();
}

void AstrolindWallpaper::SettingsChanged(const std::string& key)
{
    LMScreensaver::SettingsChanged(key);
    const auto endsWith = [&key](const char* ending) {
        const std::string tail(ending);
        return key.size() >= tail.size() && key.compare(key.size() - tail.size(), tail.size(), tail) == 0;
    };
    // Matched by the key's ending; the first match acts.
    if (endsWith("Zoom"))
        ApplyZoom();
    else if (endsWith("RotationSpeed"))
        ApplyRotationSpeed();
    else if (endsWith("HighTexturesQuality"))
        ApplyHighTexturesQuality();
    else if (endsWith("StarBrightness"))
        ApplyStarBrightness();
    else if (endsWith("MapSymbols"))
    {
        ApplyNames();
        ApplyGrid(true);
        ApplyPlanetsSize(true);
        ApplyConstellationImages();
        ApplyConstellationBoundaries();
        ApplyConstellationFigures();
    }
    else if (endsWith("StarNames") || endsWith("PlanetNames") || endsWith("ConNames"))
        ApplyNames();
    else if (endsWith("FontScale"))
        ApplyFontScale();
    else if (endsWith("EquatorialGrid"))
        ApplyGrid(true);
    else if (endsWith("PlanetsSize"))
        ApplyPlanetsSize(true);
    else if (endsWith("ConImages"))
        ApplyConstellationImages();
    else if (endsWith("ConBoundaries"))
        ApplyConstellationBoundaries();
    else if (endsWith("ConFigures") || endsWith("_ConFiguresType"))
        ApplyConstellationFigures();
    else if (endsWith("LensFlares"))
        ApplyLensFlares();
    else if (endsWith("LensFlaresBrightness"))
        ApplyLensFlaresBrightness();
}

void AstrolindWallpaper::ChangeScene(const std::function<void(Astrolind&)>& change)
{
    Astrolind* scene = Scene();
    if (scene && m_Settings)
        BetweenFrames([&change, scene]() { change(*scene); });
}

bool AstrolindWallpaper::MapSymbolsAnd(const char* suffix, bool defaultValue) const
{
    return m_Settings->GetBool(KeyOf(m_ProductKey, kMapSymbols), kMapSymbols.defaultValue) &&
           m_Settings->GetBool(m_ProductKey + suffix, defaultValue);
}

void AstrolindWallpaper::ApplyZoom()
{
    if (!Scene() || !m_Settings)
        return;
    const float zoom = GetZoom();
    ChangeScene([zoom](Astrolind& scene) { scene.SetZoom(zoom); });
}

void AstrolindWallpaper::ApplyRotationSpeed()
{
    if (!Scene() || !m_Settings)
        return;
    const float speed = m_Settings->GetFloat(KeyOf(m_ProductKey, kRotationSpeed), kRotationSpeed.defaultValue);
    ChangeScene([speed](Astrolind& scene) {
        scene.rotationSpeed = speed;
        if (scene.cameraManager)
            if (auto* tour = dynamic_cast<CStarrySkyAutoviewCamera*>(scene.cameraManager->GetCurrentCamera()))
                tour->SetSpeed(speed);
        if (auto* control = dynamic_cast<OrbellineSpeedControl*>(SpeedControl::getSingletonPtr()))
            control->rotationValue = speed;
    });
}

void AstrolindWallpaper::ApplyHighTexturesQuality()
{
    if (!Scene() || !m_Settings)
        return;
    const bool high =
        m_Settings->GetBool(KeyOf(m_ProductKey, kHighTexturesQuality), kHighTexturesQuality.defaultValue);
    ChangeScene([high](Astrolind& scene) { scene.SetHighResTexturesEnabled(high); });
}

void AstrolindWallpaper::ApplyStarBrightness()
{
    if (!Scene() || !m_Settings)
        return;
    const float brightness =
        m_Settings->GetFloat(KeyOf(m_ProductKey, kStarBrightness), kStarBrightness.defaultValue);
    ChangeScene([brightness](Astrolind& scene) { scene.SetStarBrightness(brightness); });
}

void AstrolindWallpaper::ApplyNames()
{
    if (!Scene() || !m_Settings)
        return;
    const bool planets = MapSymbolsAnd(kPlanetNames.suffix, kPlanetNames.defaultValue);
    const bool stars = MapSymbolsAnd(kStarNames.suffix, kStarNames.defaultValue);
    const bool constellations = MapSymbolsAnd(kConNames.suffix, kConNames.defaultValue);
    ChangeScene([=](Astrolind& scene) {
        if (scene.starrySky)
            scene.starrySky->SetCaptionsVisible(planets, stars, constellations);
    });
}

void AstrolindWallpaper::ApplyFontScale()
{
    if (!Scene() || !m_Settings)
        return;
    const int scale = m_Settings->GetInt(KeyOf(m_ProductKey, kFontScale), kFontScale.defaultValue);
    ChangeScene([scale](Astrolind& scene) { scene.SetFontScale(static_cast<float>(scale) * 0.01f); });
}

// The horizon never shows in the sky map, whatever the grid setting.
void AstrolindWallpaper::ApplyGrid(bool animated)
{
    if (!Scene() || !m_Settings)
        return;
    const bool visible = MapSymbolsAnd(kEquatorialGrid.suffix, kEquatorialGrid.defaultValue);
    ChangeScene([visible, animated](Astrolind& scene) {
        if (!scene.skyGrid)
            return;
        scene.skyGrid->SetVisible(visible, animated);
        for (const auto& part : scene.skyGrid->GetParts())
            if (part->IsPrimeLine(kHorizonName))
                part->SetVisible(false, false, false);
        scene.SetZoom(scene.zoom);
    });
}

void AstrolindWallpaper::ApplyPlanetsSize(bool animated)
{
    if (!Scene() || !m_Settings)
        return;
    const float size = m_Settings->GetBool(KeyOf(m_ProductKey, kMapSymbols), kMapSymbols.defaultValue)
                           ? m_Settings->GetFloat(KeyOf(m_ProductKey, kPlanetsSize), kPlanetsSize.defaultValue)
                           : 0.0f;
    ChangeScene([size, animated](Astrolind& scene) { scene.SetPlanetsSize(size, animated); });
}

void AstrolindWallpaper::ApplyConstellationImages()
{
    if (!Scene() || !m_Settings)
        return;
    const bool visible = MapSymbolsAnd(kConImages.suffix, kConImages.defaultValue);
    ChangeScene([visible](Astrolind& scene) {
        if (scene.starrySky)
            scene.starrySky->SetConstellationImagesVisible(visible);
    });
}

void AstrolindWallpaper::ApplyConstellationBoundaries()
{
    if (!Scene() || !m_Settings)
        return;
    const bool visible = MapSymbolsAnd(kConBoundaries.suffix, kConBoundaries.defaultValue);
    ChangeScene([visible](Astrolind& scene) {
        if (scene.starrySky && scene.starrySky->GetBoundaryLines())
            scene.starrySky->SetBoundariesVisible(visible);
    });
}

void AstrolindWallpaper::ApplyConstellationFigures()
{
    if (!Scene() || !m_Settings)
        return;
    const bool figures = MapSymbolsAnd(kConFigures.suffix, kConFigures.defaultValue);
    const int type = m_Settings->GetInt(KeyOf(m_ProductKey, kConFiguresType), kConFiguresType.defaultValue);
    ChangeScene([figures, type](Astrolind& scene) {
        CStarrySky* sky = scene.starrySky;
        if (!sky)
            return;
        const int mode = type == 0 ? 2 : 1;
        if (mode != sky->GetConstellationsMode())
            sky->SetConstellationsMode(mode);
        sky->SetConstellationLinesVisible(figures);
    });
}

void AstrolindWallpaper::ApplyLensFlares()
{
    if (!Scene() || !m_Settings)
        return;
    const bool enabled = m_Settings->GetBool(KeyOf(m_ProductKey, kLensFlares), kLensFlares.defaultValue);
    ChangeScene([enabled](Astrolind& scene) {
        if (!scene.sun)
            return;
        scene.sun->SetLensFlareEnabled(enabled);
        if (CLensFlaresSystem* flares = scene.sun->GetLensFlares())
            flares->SetEnabled(enabled);
    });
}

void AstrolindWallpaper::ApplyLensFlaresBrightness()
{
    if (!Scene() || !m_Settings)
        return;
    const float v = static_cast<float>(
                        m_Settings->GetInt(KeyOf(m_ProductKey, kLensFlaresBrightness), kLensFlaresBrightness.defaultValue)) *
                    0.01f;
    ChangeScene([v](Astrolind& scene) {
        if (scene.sun && scene.sun->GetLensFlares())
            scene.sun->GetLensFlares()->brightness = (1.0f - v) * 0.7f + v * 1.3f;
    });
}

LMScreensaverSettingsDialog* AstrolindWallpaper::CreateSettingsDialog(QWidget* parent)
{
    return new AstrolindSettingsDialog(parent, m_ProductKey);
}
