#include "Orbelline/App/Orbelline.h"

#include "Orbelline/Camera/OrbellineAutoviewCamera.h"
#include "Orbelline/Camera/OrbitalControlledCamera.h"
#include "Orbelline/Camera/StarrySkyCamera.h"
#include "Orbelline/Clouds/SimpleClouds.h"
#include "Orbelline/Entities/OrbellineEntitiesManager.h"
#include "Orbelline/Entities/TreesEntityManager.h"
#include "Orbelline/Grid/OrbellineGrid.h"
#include "Orbelline/Highlight/ObjectHighlighter.h"
#include "Orbelline/Lighting/LightingEffect.h"
#include "Orbelline/Lighting/LoadedTextureUnits.h"
#include "Orbelline/Lighting/OrbellineMaterialManager.h"
#include "Orbelline/Lighting/ScatteringEffect.h"
#include "Orbelline/Navigation/Compass.h"
#include "Orbelline/Navigation/InfoPointer.h"
#include "Orbelline/Navigation/OrbellineCameraManager.h"
#include "Orbelline/Navigation/OrbellineMark.h"
#include "Orbelline/Navigation/OrbellineSpeedControl.h"
#include "Orbelline/ObjectsDB/ObjectsDB.h"
#include "Orbelline/Picker/ObjectPicker.h"
#include "Orbelline/Planes/Planes.h"
#include "Orbelline/Ocean/Currents.h"
#include "Orbelline/Ocean/ShipControl.h"
#include "Orbelline/Grass/OrbellineGrass.h"
#include "Orbelline/Scene/OrbellineMapKind.h"
#include "Orbelline/Scene/OrbellineMapStates.h"
#include "Orbelline/StarrySky/StarrySkyGrid.h"
#include "Orbelline/StarrySky/StarrySkyOrbelline.h"
#include "Orbelline/StarrySky/Sun.h"
#include "Orbelline/Time/TimeSettings.h"
#include "Orbelline/TimeZones/TimeZonesSystem.h"
#include "Orbelline/Water/Water.h"
#include "Orbelline/Weather/Weather.h"

#include <CPowerManager.h>
#include <CSceneLoader.h>
#include <EngineLog.h>
#include <ManualTextureLoader.h>
#include <MaterialCloning.h>
#include <ObjectManager.h>
#include <SpeedControl.h>
#include <TextureFont.h>
#include <WindowRecord.h>

#include <OgreCamera.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>
#include <OgreViewport.h>

#include <regex>

namespace Orbelline3D
{
namespace
{
// The generic base materials that the globe replaces by its own
// ("Orbelline" + name), in the order they are replaced.
const char* const kBaseMaterials[] = {"Diffuse",         "DiffuseAlpha",      "Diffuse-Alpha",
                                      "DiffuseAlpha-Lightmap", "Diffuse-Bump", "Diffuse-Lightmap",
                                      "Diffuse-Lightmap-Bump"};

// The continent groups whose textures follow the map and the mode.
const char* const kContinentGroups[] = {"Africa",           "Australia",   "Eurasia", "North_America",
                                        "S_Am_Euro_Islands", "Ocean_Poles", "Crimea"};

// Every "Lightmap" unit of every loaded material modulates the colour below it.
void ModulateLightmaps()
{
    ForEachLoadedTextureUnit([](Ogre::TextureUnitState* unit) {
        if (unit->getName() == "Lightmap")
            unit->setColourOperation(Ogre::LBO_MODULATE);
    });
}
}

COrbelline::COrbelline()
    : BaseApplication("en")
{
    // The scene makes its own speed control (createScene).
    createSpeedControl = false;
}

COrbelline::~COrbelline()
{
    // The current mode goes first, while everything it took part in stands.
    if (sceneCreated)
        SetMode("", kMapPhysical);
    // Nothing the teardown changes in tuning reaches the scene any more.
    tuning.ChangeHandler = nullptr;
    modeValues.reset();
    CPowerManager* power = CPowerManager::getSingletonPtr();
    if (power)
    {
        power->RemoveParticipant(this);
        power->RemoveParticipant(&billboards);
    }

    // What leaving the mode takes down.
    if (sceneManager)
    {
        sceneManager->removeRenderQueueListener(this);
        DestroyModeObjects();
    }
    mapRecord.reset();
    shipControl.reset();
    Release(compass);
    Release(cameraManager);
    Release(weather);
    timeZones.reset();

    Release(infoPointer);
    Release(grid);
    Release(planes);
    currents.reset();
    Release(mark);

    sun.reset();
    starrySky.reset();
    clouds.reset();
    materialManager.reset();
    scatteringEffect.reset();
    lightingEffect.reset();

    grass.reset();
    highlighter.reset();
    delete SpeedControl::getSingletonPtr();
    objectPicker.reset();
    regularFont.reset();
    italicFont.reset();
    DeleteWeatherPlaces();

    delete CObjectsDB::getSingletonPtr();
    ObjectManager::DestroyInstance();

    if (power)
        power->Leave(&tuning);
}

template <typename T>
void COrbelline::Release(std::unique_ptr<T>& component)
{
    if (!component)
        return;
    if (CPowerManager* power = CPowerManager::getSingletonPtr())
        power->RemoveParticipant(component.get());
    component.reset();
}

std::string COrbelline::Option(const std::string& name) const
{
    auto option = options.find(name);
    return option == options.end() ? std::string() : option->second;
}

bool COrbelline::createScene()
{
    delete SpeedControl::getSingletonPtr();
    ModulateLightmaps();
    ReadDevice();
    ReplaceBaseMaterials();
    StartPowerManager();
    new OrbellineSpeedControl(tuning);
    OpenObjectsDatabase();
    LoadFonts();
    CreateMapRecord();
    LoadSkyPacks();

    GetTimeSettings();
    RegisterTimeParameters(tuning);

    sun = std::make_unique<CSun>();
    sun->Init(sceneManager, &tuning);
    sun->SetLensFlaresBrightness(lineWidthFactor);

    InitCameras();
    AddToTuning();

    lightingEffect = std::make_unique<CLightingEffect>(&tuning);
    scatteringEffect = std::make_unique<CScatteringEffect>(sun.get(), &tuning);
    materialManager = std::make_unique<COrbellineMaterialManager>(sceneManager, &tuning, scatteringEffect.get(),
                                                                  lightingEffect.get());
    materialManager->m_nightLight = Option("NightLight") == "True";

    Init();
    InitScattering();
    InitHeightReduction();

    bool restored = false;
    auto state = options.find("CameraState");
    if (state != options.end())
        restored = orbitalCamera->RestoreState(state->second);

    cameraManager->SwitchToCamera(kAutoviewCamera);
    if (compass)
        compass->followCamera = true;
    billboards.SetCamera(camera->getParentSceneNode());
    ToggleNorthUp();
    if (!restored)
        static_cast<COrbellineAutoviewCamera*>(cameraManager->GetCamera(kAutoviewCamera))->RandomizeView();
    SetLightingMode(1);
    sceneManager->addRenderQueueListener(this);
    if (compass)
        compass->Update(camera);

    SetBackground();
    CreateHighlighter();
    sceneCreated = true;
    return true;
}

void COrbelline::ReadDevice()
{
    isPhone = Option("IsPhone") == "True";
    static const std::regex device("(.+?)([0-9]+),([0-9]+)");
    std::smatch match;
    const std::string name = Option("Device");
    if (!std::regex_match(name, match, device))
        return;
    const int major = std::stoi(match[2].str());
    const int minor = std::stoi(match[3].str());
    if (match[1] == "iPad")
        isLargeTablet = (major == 2 && minor > 4) || (major == 4 && minor > 3) || (major == 5 && minor < 3);
    else if (match[1] == "iPhone" || match[1] == "iPod")
        isPhone = true;
}

void COrbelline::ReplaceBaseMaterials()
{
    for (const char* name : kBaseMaterials)
        CloneMaterialDefaultGroup(std::string("Orbelline") + name, name);
    if (Option("DisableBump") == "True")
    {
        options["ShaderWaterEnabled"] = "False";
        CloneMaterialDefaultGroup("Diffuse-Lightmap", "Diffuse-Lightmap-Bump");
        CloneMaterialDefaultGroup("Diffuse", "Diffuse-Bump");
    }
}

void COrbelline::StartPowerManager()
{
    CPowerManager* power = CPowerManager::getSingletonPtr();
    if (!power)
        power = new CPowerManager();
    power->Init(&tuning);
    power->AddParticipant(this);
    // A power manager kept from an earlier scene counts this one's idle time afresh.
    power->RestartIdleClock();
}

void COrbelline::OpenObjectsDatabase()
{
    if (CObjectsDB::getSingletonPtr())
        return;
    new CObjectsDB(objectsDbPath, language == "zh_CN" ? "en" : language);
}

void COrbelline::LoadFonts()
{
    if (!Ogre::ResourceGroupManager::getSingleton().resourceExistsInAnyGroup("UTF16Font.fnt"))
    {
        // The captions' texts are made without a font and show nothing.
        LogEngineMessage("UTF16Font.fnt: not found; the globe shows no captions.");
        return;
    }
    regularFont = std::make_unique<TextureFont>();
    italicFont = std::make_unique<TextureFont>();
    if (language == "ru")
    {
        regularFont->Load("UTF16Font_ru.fnt", "Outline_ru.tga");
        italicFont->Load("UTF16Font_italic_ru.fnt", "Outline_italic_ru.tga");
    }
    else
    {
        regularFont->Load("UTF16Font.fnt", "Outline.tga");
        italicFont->Load("UTF16Font_italic.fnt", "Outline_italic.tga");
    }
    const float paddingY = tuning.GetParameter("FontPaddingY", 12.0f).Value;
    const float paddingX = tuning.GetParameter("FontPaddingX", 12.0f).Value;
    const float italicY = tuning.GetParameter("FontPaddingItalicY", paddingY).Value;
    const float italicX = tuning.GetParameter("FontPaddingItalicX", paddingX).Value;
    regularFont->SetTexelOffset(Ogre::Vector2(paddingX, paddingY));
    italicFont->SetTexelOffset(Ogre::Vector2(italicX, italicY));
}

void COrbelline::CreateMapRecord()
{
    mapRecord = std::make_unique<OrbellineMapStates>();
    for (const char* group : kContinentGroups)
        mapRecord->AddName(group);
    highTextures = Option("ShrinkTextures") != "True";
    shaderWater = Option("ShaderWaterEnabled") == "True";
    mapRecord->SetHighTextures(highTextures);
    mapRecord->SetMapKind(GetMapKind(Option("MapID")));
    mapRecord->SetModeCode(GetModeCode(Option("ModeID")));
}

void COrbelline::LoadSkyPacks()
{
    if (ManualTextureLoader* textureLoader = ManualTextureLoader::getSingletonPtr())
    {
        textureLoader->shrinkLargeTextures = !highTextures;
        textureLoader->maxTextureSize = 2048;
    }
    CSceneLoader loader;
    for (const char* pack : {"sun.SSS", "space.SSS", "space_low.SSS", "planets.SSS"})
        loader.Load(pack, sceneManager);
}

void COrbelline::SetBackground()
{
    const Ogre::ColourValue background(tuning.GetParameter("BackgroundColor.r", 0.0f).Value,
                                       tuning.GetParameter("BackgroundColor.g", 0.0f).Value,
                                       tuning.GetParameter("BackgroundColor.b", 0.0f).Value, 1.0f);
    for (WindowRecord* record : windows)
        if (record->viewport)
            record->viewport->setBackgroundColour(background);
}

void COrbelline::CreateHighlighter()
{
    if (!CObjectsDB::getSingleton().IsOpen())
        return;
    highlighter = std::make_unique<CObjectHighlighter>(sceneManager, objectPicker.get(), &tuning);
    highlighter->m_FillRenderQueueGroup = 53;
    highlighter->m_BorderRenderQueueGroup = 54;
}
}
