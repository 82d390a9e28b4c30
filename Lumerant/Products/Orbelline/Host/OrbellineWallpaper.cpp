#include "Orbelline/Host/OrbellineWallpaper.h"

#include "Orbelline/App/Orbelline.h"
#include "Orbelline/App/OrbellineLite.h"
#include "Orbelline/Camera/OrbellineAutoviewCamera.h"
#include "Orbelline/Navigation/OrbellineCameraManager.h"
#include "Orbelline/Navigation/OrbellineSpeedControl.h"
#include "Orbelline/ObjectsDB/ObjectsDB.h"
#include "Orbelline/Picker/ObjectPicker.h"
#include "Orbelline/Scene/OrbellineMapKind.h"
#include "Orbelline/Scene/OrbellineMapStates.h"
#include "Orbelline/Settings/DefaultUseCelsius.h"
#include "Orbelline/Settings/OrbellineLiteSettingsDialog.h"
#include "Orbelline/Settings/OrbellineSettingsDialog.h"
#include "Orbelline/StarrySky/LensFlaresSystem.h"
#include "Orbelline/StarrySky/Sun.h"

#include <EngineLog.h>
#include <LMSceneHost.h>
#include <SettingsProvider.h>
#include <SpeedControl.h>
#include <util.h>

#include <OgreException.h>

#include <cstdlib>
#include <mutex>

using namespace Orbelline3D;

namespace
{
struct EditionRecord
{
    const char* settingsName;
    const char* modeName;
    // The map of a stored "Map" other than 0.
    const char* secondMap;
};

const EditionRecord kEditions[] = {
    {"Lite", "Ondrelle", "Physical"},          {"Ondrelle", "Ondrelle", "Political"},
    {"Marvessa", "Marvessa", "Political"},     {"Civitane", "Civitane", "Languages"},
    {"Faunelle", "Faunelle", "Vegetation"},    {"Florique", "Florique", "Vegetation"},
};

// The keys every edition follows, then those of the editions with a full
// dialog, then the Marvessa's own.
const char* const kAllEditionKeys[] = {"HighTexturesQuality", "ShowClouds", "RotationSpeed"};
const char* const kFullEditionKeys[] = {"HighQualityGraphics", "Zoom", "DynamicZoom", "FontScale", "Lighting",
                                        "MapSymbols", "GeoNames", "OrbellineGrid", "ShowCurrents", "LensFlares",
                                        "LensFlaresBrightness", "CameraMode", "Map", "WeatherEnabled",
                                        "UseCelsius"};
const char* const kMarvessaKeys[] = {"ShowShips", "ShowAirplanes"};

const char* TrueFalse(bool value)
{
    return value ? "True" : "False";
}

bool EndsWith(const std::string& text, const char* ending)
{
    const std::string tail(ending);
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The tour camera, when the manager holds it among at least two cameras.
COrbellineAutoviewCamera* TourCamera(const COrbelline& scene)
{
    if (!scene.cameraManager)
        return nullptr;
    int cameras = 0;
    for (int type = 0; type < kCameraTypeCount; ++type)
        cameras += scene.cameraManager->GetCamera(type) ? 1 : 0;
    if (cameras < 2)
        return nullptr;
    return dynamic_cast<COrbellineAutoviewCamera*>(scene.cameraManager->GetCamera(kAutoviewCamera));
}
}

OrbellineWallpaper::OrbellineWallpaper(const std::filesystem::path& contentFolder,
                                       const std::map<std::string, std::string>& options)
    : LMScreensaver("Orbelline", contentFolder, options)
    , m_Edition(EditionOf(options))
{
    // The globe's sound keys carry the edition; the base writes no defaults for them.
    SetUseDefaultSoundSettings(false);
    m_ProductKey = std::string("Orbelline_") + kEditions[m_Edition].settingsName;
    m_SoundKeyFormat = m_ProductKey + "_%sSounds%s";
}

OrbellineWallpaper::~OrbellineWallpaper() = default;

int OrbellineWallpaper::EditionOf(const std::map<std::string, std::string>& options)
{
    const auto type = options.find("type");
    if (type == options.end())
        return kEditionLite;
    const char* text = type->second.c_str();
    char* end = nullptr;
    const long value = std::strtol(text, &end, 0);
    if (end == text || value < kEditionLite || value > kEditionFlorique)
        return kEditionLite;
    return static_cast<int>(value);
}

std::string OrbellineWallpaper::MakeKey(const std::string& option) const
{
    return m_ProductKey + "_" + option;
}

std::string OrbellineWallpaper::GetMapName() const
{
    return ReadInt("Map", 0) == 0 ? "Physical" : kEditions[m_Edition].secondMap;
}

std::string OrbellineWallpaper::GetModeName() const
{
    return kEditions[m_Edition].modeName;
}

COrbelline* OrbellineWallpaper::Scene() const
{
    return dynamic_cast<COrbelline*>(m_App);
}

bool OrbellineWallpaper::ReadBool(const char* option, bool defaultValue) const
{
    return m_Settings ? m_Settings->GetBool(MakeKey(option), defaultValue) : defaultValue;
}

float OrbellineWallpaper::ReadFloat(const char* option, float defaultValue) const
{
    return m_Settings ? m_Settings->GetFloat(MakeKey(option), defaultValue) : defaultValue;
}

int OrbellineWallpaper::ReadInt(const char* option, int defaultValue) const
{
    return m_Settings ? m_Settings->GetInt(MakeKey(option), defaultValue) : defaultValue;
}

bool OrbellineWallpaper::SymbolShown(const char* option) const
{
    return ReadBool(option, true) && ReadBool("MapSymbols", true) && !IsLiteEdition();
}

bool OrbellineWallpaper::CreateApplication()
{
    // The engine keeps one scene at a time: the previous one goes first.
    DeleteApplication();
    COrbelline* scene = IsLiteEdition() ? new COrbellineLite() : new COrbelline();
    if (IsLiteEdition())
        scene->forceSimpleLighting = true;
    m_App = scene;
    LMScreensaver::CreateApplication();
    // The program's globe folders; those the content brings itself are left
    // out, as a material script found twice fails the load.
    for (const std::string& folder : ProgramFoldersBesides("Resources/OrbellineLite/", m_ContentFolder))
        m_App->resourceLocations.push_back({folder, "FileSystem", false});
    m_App->resourceLocations.push_back({"Resources/OrbellineLite/Textures/Space", "FileSystem", false});
    // The starry sky's shared materials, which the globe's sky draws with.
    AddProgramResources("Effects/StarrySky");
    if (!m_ContentFolder.empty() && std::filesystem::is_directory(m_ContentFolder))
        for (const char* sub : {"Fonts", "Textures/Fonts", "Textures/Space"})
            m_App->resourceLocations.push_back({(m_ContentFolder / sub).string(), "FileSystem", false});
    return true;
}

// The texture size holds from the start: the scene reads "ShrinkTextures"
// only while it builds.
void OrbellineWallpaper::FillRenderWindowParams(std::map<std::string, std::string>& params)
{
    LMScreensaver::FillRenderWindowParams(params);
    const bool full = !IsLiteEdition();
    params["EnableSounds"] = TrueFalse(full);
    params["MapID"] = GetMapName();
    params["ModeID"] = GetModeName();
    params["ShaderWaterEnabled"] = "True";
    params["ShrinkTextures"] = TrueFalse(!ReadBool("HighTexturesQuality", true));
    params["NightLight"] = TrueFalse(full);
    params["Language"] = "en";
}

void OrbellineWallpaper::InitSoundVolumeController()
{
    StartSoundVolumeController();
    AddMusicChannel();
}

LMScreensaverSettingsDialog* OrbellineWallpaper::CreateSettingsDialog(QWidget* parent)
{
    if (IsLiteEdition())
        return new OrbellineLiteSettingsDialog(parent, m_ProductKey);
    auto* dialog = new OrbellineSettingsDialog(parent, m_ProductKey);
    dialog->SetEdition(m_Edition);
    return dialog;
}

void OrbellineWallpaper::ObserveSettings()
{
    if (m_Settings)
    {
        const auto follow = [this](const auto& options) {
            for (const char* option : options)
                m_Settings->AddObserver(this, MakeKey(option), false);
        };
        follow(kAllEditionKeys);
        if (!IsLiteEdition())
            follow(kFullEditionKeys);
        if (m_Edition == kEditionMarvessa)
            follow(kMarvessaKeys);
    }

    const std::string mode = GetModeName();
    const int mapKind = GetMapKind(GetMapName());
    ChangeScene([&mode, mapKind](COrbelline& scene) {
        scene.SetMode(mode, mapKind);
        // The new mode's objects take the current zoom.
        scene.OnScaleChanged(scene.GetCurrentZoom());
    });

    ApplyDynamicZoom();
    ApplyZoom();
    ApplyMapSymbols();
    ApplyShowClouds();
    ApplyFontScale();
    ApplyRotationSpeed();
    ChangeScene([](COrbelline& scene) { scene.SetWeatherEnabled(false); });
    ApplyOrbellineGrid(false);
    ApplyHighQualityGraphics();
    ApplyShowCurrents();
    ApplyLensFlares();
    ApplyCameraMode(false);
    ApplyWeather();
    if (m_Edition == kEditionMarvessa)
    {
        ApplyShowShips();
        ApplyShowAirplanes();
    }
    // The texture size was fixed by "ShrinkTextures".
    LMScreensaver::ObserveSettings();
}

void OrbellineWallpaper::SettingsChanged(const std::string& key)
{
    // The first ending that matches acts; "DynamicZoom" is looked at before "Zoom".
    if (EndsWith(key, "HighTexturesQuality"))
        ApplyHighTexturesQuality();
    else if (EndsWith(key, "ShowClouds"))
        ApplyShowClouds();
    else if (EndsWith(key, "RotationSpeed"))
        ApplyRotationSpeed();
    else if (EndsWith(key, "HighQualityGraphics"))
        ApplyHighQualityGraphics();
    else if (EndsWith(key, "DynamicZoom"))
        ApplyDynamicZoom();
    else if (EndsWith(key, "Zoom"))
        ApplyZoom();
    else if (EndsWith(key, "FontScale"))
        ApplyFontScale();
    else if (EndsWith(key, "Lighting"))
        ApplyHighQualityGraphics();
    else if (EndsWith(key, "MapSymbols"))
    {
        ApplyMapSymbols();
        ApplyOrbellineGrid(true);
        ApplyShowCurrents();
    }
    else if (EndsWith(key, "GeoNames"))
        ApplyMapSymbols();
    else if (EndsWith(key, "OrbellineGrid"))
        ApplyOrbellineGrid(true);
    else if (EndsWith(key, "ShowCurrents"))
        ApplyShowCurrents();
    else if (EndsWith(key, "LensFlares") || EndsWith(key, "LensFlaresBrightness"))
        ApplyLensFlares();
    else if (EndsWith(key, "CameraMode"))
        ApplyCameraMode(true);
    else if (EndsWith(key, "Map"))
        m_Timers.AddTimer(0.0f, [this]() { ApplyMap(); }, false);
    else if (EndsWith(key, "ShowShips"))
        ApplyShowShips();
    else if (EndsWith(key, "ShowAirplanes"))
        ApplyShowAirplanes();
    else if (EndsWith(key, "WeatherEnabled") || EndsWith(key, "UseCelsius"))
        ApplyWeather();
    LMScreensaver::SettingsChanged(key);
}

void OrbellineWallpaper::ChangeScene(const std::function<void(COrbelline&)>& change)
{
    COrbelline* scene = Scene();
    if (!scene)
        return;
    try
    {
        if (m_ContextGate.IsHeldByCaller())
        {
            change(*scene);
            return;
        }
        std::lock_guard<std::recursive_mutex> frame(m_FrameMutex);
        RenderContextGate::Scope engine(m_ContextGate);
        change(*scene);
    }
    catch (const Ogre::Exception& e)
    {
        LogEngineMessage(FormatString("Exception: %s", e.getFullDescription().c_str()));
    }
}

void OrbellineWallpaper::ApplyHighTexturesQuality()
{
    const bool high = ReadBool("HighTexturesQuality", true);
    ChangeScene([high](COrbelline& scene) { scene.SetTexturesQuality(high); });
}

void OrbellineWallpaper::ApplyShowClouds()
{
    const bool show = ReadBool("ShowClouds", true);
    ChangeScene([show](COrbelline& scene) { scene.SetCloudsEnabled(show, false); });
}

// The dialog's slider stores 0..100 and the host's default is 100: a stored
// 0..100 zooms from -1 out to 0.
void OrbellineWallpaper::ApplyZoom()
{
    const float scale = (ReadFloat("Zoom", 100.0f) - 100.0f) * 0.01f;
    ChangeScene([scale](COrbelline& scene) { scene.OnScaleChanged(scale); });
}

void OrbellineWallpaper::ApplyFontScale()
{
    const float scale = ReadFloat("FontScale", 50.0f) * 0.01f;
    ChangeScene([scale](COrbelline& scene) { scene.SetFontScale(scale); });
}

// Two floats that the render thread reads every frame: no frame mutex.
void OrbellineWallpaper::ApplyRotationSpeed()
{
    COrbelline* scene = Scene();
    if (!scene)
        return;
    const float speed = ReadFloat("RotationSpeed", 0.675f);
    scene->rotationSpeed = speed;
    if (auto* control = dynamic_cast<OrbellineSpeedControl*>(SpeedControl::getSingletonPtr()))
        control->rotationValue = speed;
}

void OrbellineWallpaper::ApplyMapSymbols()
{
    const bool visible = SymbolShown("GeoNames");
    ChangeScene([visible](COrbelline& scene) { scene.SetMapSymbolsVisible(visible); });
}

void OrbellineWallpaper::ApplyOrbellineGrid(bool animate)
{
    const bool visible = SymbolShown("OrbellineGrid");
    ChangeScene([visible, animate](COrbelline& scene) { scene.SetGridVisible(visible, animate); });
}

void OrbellineWallpaper::ApplyShowCurrents()
{
    const bool visible = SymbolShown("ShowCurrents");
    ChangeScene([visible](COrbelline& scene) { scene.SetCurrentsVisible(visible); });
}

void OrbellineWallpaper::ApplyHighQualityGraphics()
{
    const bool high = ReadBool("HighQualityGraphics", true);
    const int lighting = !ReadBool("Lighting", true) ? 1 : high ? 3 : 2;
    ChangeScene([high, lighting](COrbelline& scene) {
        scene.SetLightingMode(lighting);
        scene.SetLensFlaresEnabled(high);
        scene.SetSkyOptions(high, false);
    });
}

void OrbellineWallpaper::ApplyLensFlares()
{
    const bool on = ReadBool("HighQualityGraphics", true) && ReadBool("LensFlares", true) && !IsLiteEdition();
    const float x = ReadFloat("LensFlaresBrightness", 50.0f) * 0.01f;
    ChangeScene([on, x](COrbelline& scene) {
        if (!scene.sun)
            return;
        scene.sun->SetLensFlareEnabled(on);
        CLensFlaresSystem* flares = scene.sun->GetLensFlares();
        if (!flares)
            return;
        flares->SetEnabled(on);
        flares->brightness = (1.0f - x) * 0.7f + x * 1.3f;
    });
}

void OrbellineWallpaper::ApplyCameraMode(bool animate)
{
    const int mode = ReadInt("CameraMode", 0);
    ChangeScene([mode, animate](COrbelline& scene) {
        if (COrbellineAutoviewCamera* tour = TourCamera(scene))
            tour->SetCameraMode(mode, animate);
    });
}

void OrbellineWallpaper::ApplyDynamicZoom()
{
    const bool on = ReadBool("DynamicZoom", true);
    ChangeScene([on](COrbelline& scene) {
        COrbellineAutoviewCamera* tour = TourCamera(scene);
        if (!tour)
            return;
        const float start = tour->GetZoom();
        if (on)
            tour->GetZoomController().ResetZoom(start);
        tour->SetDynamicZoom(on);
        // The scale eases over to the tour's zoom when the switch moved it.
        scene.StartScaleAnimation(start, tour->GetZoom());
    });
}

void OrbellineWallpaper::ApplyWeather()
{
    const bool enabled = ReadBool("WeatherEnabled", true);
    const bool celsius = ReadBool("UseCelsius", DefaultUseCelsius());
    const bool shown = enabled && (m_Edition == kEditionOndrelle || m_Edition == kEditionMarvessa);
    ChangeScene([shown, celsius](COrbelline& scene) {
        scene.SetWeatherEnabled(shown);
        scene.SetUseCelsius(celsius);
    });
}

void OrbellineWallpaper::ApplyShowShips()
{
    const bool visible = ReadBool("ShowShips", true);
    ChangeScene([visible](COrbelline& scene) {
        scene.shipsVisible = visible;
        scene.captionsDirty = true;
        scene.UpdateVisibleObjectTypes();
    });
}

void OrbellineWallpaper::ApplyShowAirplanes()
{
    const bool visible = ReadBool("ShowAirplanes", true);
    ChangeScene([visible](COrbelline& scene) {
        scene.planesVisible = visible;
        scene.captionsDirty = true;
        CObjectsDB* database = CObjectsDB::getSingletonPtr();
        if (!database || !scene.objectPicker)
            return;
        const int32_t plane = database->GetTypeID("PLANE");
        if (visible)
            scene.objectPicker->m_AllowedTypes.insert(plane);
        else
            scene.objectPicker->m_AllowedTypes.erase(plane);
    });
}

void OrbellineWallpaper::ApplyMap()
{
    COrbelline* scene = Scene();
    if (!scene)
        return;
    // The value stored when the task runs: quick changes all end in the last.
    const int mapKind = GetMapKind(GetMapName());
    const auto change = [scene, mapKind]() {
        try
        {
            if (scene->mapRecord)
                scene->mapRecord->Load(mapKind);
            scene->UpdateGrassVisibility();
            scene->ApplyCrimeaVisibility();
            scene->UpdateVisibleObjectTypes();
            scene->RefreshObjectsGroups(scene->camera);
            if (scene->objectPicker)
            {
                scene->objectPicker->LoadTypeWeights();
                // Countries are picked on the political map only.
                if (mapKind != kMapPolitical)
                    if (CObjectsDB* database = CObjectsDB::getSingletonPtr())
                        scene->objectPicker->m_TypeWeights[database->GetTypeID("COUNTRY")].weight = 0;
            }
            scene->captionsDirty = true;
            scene->cameraChanged = true;
        }
        catch (const Ogre::Exception& e)
        {
            LogEngineMessage(FormatString("Exception: %s", e.getFullDescription().c_str()));
        }
    };
    if (m_ContextGate.IsHeldByCaller())
    {
        change();
        return;
    }
    // Host timers run outside the frame mutex: the task takes it, and the
    // engine when no other thread holds it (else it waits for the next pass).
    std::unique_lock<std::recursive_mutex> frame = LockFrame();
    if (!m_ContextGate.TryEnter())
    {
        frame.unlock();
        m_Timers.AddTimer(0.0f, [this]() { ApplyMap(); }, false);
        return;
    }
    change();
    m_ContextGate.LeaveKeepingContext();
}
