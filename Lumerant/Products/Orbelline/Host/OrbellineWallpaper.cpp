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
namespace Keys = Orbelline3D::OrbellineKeys;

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

// The options every edition follows, then those of the editions with a
// full dialog, then the Marvessa's own.
const char* const kAllEditionKeys[] = {Keys::kHighTexturesQuality.option, Keys::kShowClouds.option,
                                       Keys::kRotationSpeed.option};
const char* const kFullEditionKeys[] = {
    Keys::kHighQualityGraphics.option, Keys::kZoom.option,          Keys::kDynamicZoom.option,
    Keys::kFontScale.option,           Keys::kLighting.option,      Keys::kMapSymbols.option,
    Keys::kGeoNames.option,            Keys::kOrbellineGrid.option, Keys::kShowCurrents.option,
    Keys::kLensFlares.option,          Keys::kLensFlaresBrightness.option,
    Keys::kCameraMode.option,          Keys::kMap.option,           Keys::kWeatherEnabled.option,
    Keys::kUseCelsius};
const char* const kTrafficKeys[] = {Keys::kShowShips.option, Keys::kShowAirplanes.option};

const char* TrueFalse(bool value)
{
    return value ? "True" : "False";
}

bool EndsWith(const std::string& text, const char* ending)
{
    const std::string tail(ending);
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

template <typename T>
bool EndsWith(const std::string& text, const Keys::Key<T>& key)
{
    return EndsWith(text, key.option);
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
    return Keys::KeyOf(m_ProductKey, option.c_str());
}

std::string OrbellineWallpaper::GetMapName() const
{
    return Read(Keys::kMap) == 0 ? "Physical" : kEditions[m_Edition].secondMap;
}

std::string OrbellineWallpaper::GetModeName() const
{
    return kEditions[m_Edition].modeName;
}

COrbelline* OrbellineWallpaper::Scene() const
{
    return dynamic_cast<COrbelline*>(m_App);
}

bool OrbellineWallpaper::Read(const Keys::Key<bool>& key) const
{
    return m_Settings ? m_Settings->GetBool(MakeKey(key.option), key.defaultValue) : key.defaultValue;
}

float OrbellineWallpaper::Read(const Keys::Key<float>& key) const
{
    return m_Settings ? m_Settings->GetFloat(MakeKey(key.option), key.defaultValue) : key.defaultValue;
}

int OrbellineWallpaper::Read(const Keys::Key<int>& key) const
{
    return m_Settings ? m_Settings->GetInt(MakeKey(key.option), key.defaultValue) : key.defaultValue;
}

bool OrbellineWallpaper::SymbolShown(const Keys::Key<bool>& key) const
{
    return Read(key) && Read(Keys::kMapSymbols) && !IsLiteEdition();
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
    params["ShrinkTextures"] = TrueFalse(!Read(Keys::kHighTexturesQuality));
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
        if (EditionHasTraffic(m_Edition))
            follow(kTrafficKeys);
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
    if (EditionHasTraffic(m_Edition))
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
    if (EndsWith(key, Keys::kHighTexturesQuality))
        ApplyHighTexturesQuality();
    else if (EndsWith(key, Keys::kShowClouds))
        ApplyShowClouds();
    else if (EndsWith(key, Keys::kRotationSpeed))
        ApplyRotationSpeed();
    else if (EndsWith(key, Keys::kHighQualityGraphics))
        ApplyHighQualityGraphics();
    else if (EndsWith(key, Keys::kDynamicZoom))
        ApplyDynamicZoom();
    else if (EndsWith(key, Keys::kZoom))
        ApplyZoom();
    else if (EndsWith(key, Keys::kFontScale))
        ApplyFontScale();
    else if (EndsWith(key, Keys::kLighting))
        ApplyHighQualityGraphics();
    else if (EndsWith(key, Keys::kMapSymbols))
    {
        ApplyMapSymbols();
        ApplyOrbellineGrid(true);
        ApplyShowCurrents();
    }
    else if (EndsWith(key, Keys::kGeoNames))
        ApplyMapSymbols();
    else if (EndsWith(key, Keys::kOrbellineGrid))
        ApplyOrbellineGrid(true);
    else if (EndsWith(key, Keys::kShowCurrents))
        ApplyShowCurrents();
    else if (EndsWith(key, Keys::kLensFlares) || EndsWith(key, Keys::kLensFlaresBrightness))
        ApplyLensFlares();
    else if (EndsWith(key, Keys::kCameraMode))
        ApplyCameraMode(true);
    else if (EndsWith(key, Keys::kMap))
        m_Timers.AddTimer(0.0f, [this]() { ApplyMap(); }, false);
    else if (EndsWith(key, Keys::kShowShips))
        ApplyShowShips();
    else if (EndsWith(key, Keys::kShowAirplanes))
        ApplyShowAirplanes();
    else if (EndsWith(key, Keys::kWeatherEnabled) || EndsWith(key, Keys::kUseCelsius))
        ApplyWeather();
    LMScreensaver::SettingsChanged(key);
}

void OrbellineWallpaper::ChangeScene(const std::function<void(COrbelline&)>& change)
{
    if (COrbelline* scene = Scene())
        BetweenFrames([&change, scene]() { change(*scene); });
}

void OrbellineWallpaper::ApplyHighTexturesQuality()
{
    const bool high = Read(Keys::kHighTexturesQuality);
    ChangeScene([high](COrbelline& scene) { scene.SetTexturesQuality(high); });
}

void OrbellineWallpaper::ApplyShowClouds()
{
    const bool show = Read(Keys::kShowClouds);
    ChangeScene([show](COrbelline& scene) { scene.SetCloudsEnabled(show, false); });
}

// The dialog's slider stores 0..100 and the host's default is 100: a stored
// 0..100 zooms from -1 out to 0.
void OrbellineWallpaper::ApplyZoom()
{
    const float scale = (Read(Keys::kZoom) - 100.0f) * 0.01f;
    ChangeScene([scale](COrbelline& scene) { scene.OnScaleChanged(scale); });
}

void OrbellineWallpaper::ApplyFontScale()
{
    const float scale = Read(Keys::kFontScale) * 0.01f;
    ChangeScene([scale](COrbelline& scene) { scene.SetFontScale(scale); });
}

// Two floats that the render thread reads every frame: no frame mutex.
void OrbellineWallpaper::ApplyRotationSpeed()
{
    COrbelline* scene = Scene();
    if (!scene)
        return;
    const float speed = Read(Keys::kRotationSpeed);
    scene->rotationSpeed = speed;
    if (auto* control = dynamic_cast<OrbellineSpeedControl*>(SpeedControl::getSingletonPtr()))
        control->rotationValue = speed;
}

void OrbellineWallpaper::ApplyMapSymbols()
{
    const bool visible = SymbolShown(Keys::kGeoNames);
    ChangeScene([visible](COrbelline& scene) { scene.SetMapSymbolsVisible(visible); });
}

void OrbellineWallpaper::ApplyOrbellineGrid(bool animate)
{
    const bool visible = SymbolShown(Keys::kOrbellineGrid);
    ChangeScene([visible, animate](COrbelline& scene) { scene.SetGridVisible(visible, animate); });
}

void OrbellineWallpaper::ApplyShowCurrents()
{
    const bool visible = SymbolShown(Keys::kShowCurrents);
    ChangeScene([visible](COrbelline& scene) { scene.SetCurrentsVisible(visible); });
}

void OrbellineWallpaper::ApplyHighQualityGraphics()
{
    const bool high = Read(Keys::kHighQualityGraphics);
    const int lighting = !Read(Keys::kLighting) ? 1 : high ? 3 : 2;
    ChangeScene([high, lighting](COrbelline& scene) {
        scene.SetLightingMode(lighting);
        scene.SetLensFlaresEnabled(high);
        scene.SetSkyOptions(high, false);
    });
}

void OrbellineWallpaper::ApplyLensFlares()
{
    const bool on = Read(Keys::kHighQualityGraphics) && Read(Keys::kLensFlares) && !IsLiteEdition();
    const float x = Read(Keys::kLensFlaresBrightness) * 0.01f;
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
    const int mode = Read(Keys::kCameraMode);
    ChangeScene([mode, animate](COrbelline& scene) {
        if (COrbellineAutoviewCamera* tour = TourCamera(scene))
            tour->SetCameraMode(mode, animate);
    });
}

void OrbellineWallpaper::ApplyDynamicZoom()
{
    const bool on = Read(Keys::kDynamicZoom);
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
    const bool enabled = Read(Keys::kWeatherEnabled);
    const bool byCountry = DefaultUseCelsius();
    const bool celsius = m_Settings ? m_Settings->GetBool(MakeKey(Keys::kUseCelsius), byCountry) : byCountry;
    const bool shown = enabled && EditionHasWeather(m_Edition);
    ChangeScene([shown, celsius](COrbelline& scene) {
        scene.SetWeatherEnabled(shown);
        scene.SetUseCelsius(celsius);
    });
}

void OrbellineWallpaper::ApplyShowShips()
{
    const bool visible = Read(Keys::kShowShips);
    ChangeScene([visible](COrbelline& scene) {
        scene.shipsVisible = visible;
        scene.captionsDirty = true;
        scene.UpdateVisibleObjectTypes();
    });
}

void OrbellineWallpaper::ApplyShowAirplanes()
{
    const bool visible = Read(Keys::kShowAirplanes);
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
