// The globe scene's interface and overlay components (Init) and its sky.
#include "Orbelline/App/Orbelline.h"

#include "Orbelline/Camera/OrbitalControlledCamera.h"
#include "Orbelline/Captions/StaticText3D.h"
#include "Orbelline/Grid/OrbellineGrid.h"
#include "Orbelline/Grid/OrbellineGridPart.h"
#include "Orbelline/Lighting/LightingEffect.h"
#include "Orbelline/Navigation/Compass.h"
#include "Orbelline/Navigation/InfoPointer.h"
#include "Orbelline/Navigation/OrbellineMark.h"
#include "Orbelline/ObjectsDB/ObjectsDB.h"
#include "Orbelline/Picker/ObjectPicker.h"
#include "Orbelline/StarrySky/StarrySkyOrbelline.h"
#include "Orbelline/TimeZones/TimeZonesSystem.h"
#include "Orbelline/Weather/WeatherWindows.h"

#include <CPowerManager.h>
#include <CSceneLoader.h>
#include <MaterialCloning.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <charconv>

namespace Orbelline3D
{
namespace
{
// The picker's pick-area factor on devices with touch screens (0: its own default).
float DevicePickFactor(bool largeTablet, bool phone)
{
    if (largeTablet)
        return 1.5f;
    return phone ? 2.0f : 0.0f;
}

// The weather icons' material wears the kit's icon atlas when it loads.
void UseWeatherAtlas()
{
    Ogre::MaterialPtr weather = Ogre::MaterialManager::getSingleton().getByName("Weather", Ogre::RGN_AUTODETECT);
    if (!weather || weather->getNumTechniques() == 0 || weather->getTechnique(0)->getNumPasses() == 0 ||
        weather->getTechnique(0)->getPass(0)->getNumTextureUnitStates() == 0)
        return;
    std::string resolved;
    if (CSceneLoader().LoadTexture("Weather256.png", resolved))
        weather->getTechnique(0)->getPass(0)->getTextureUnitState(0)->setTextureName("Weather256.png");
}
}

void COrbelline::Init()
{
    if (Ogre::ResourceGroupManager::getSingleton().resourceExistsInAnyGroup("Points01.tga"))
        InitBillboards();
    Ogre::MaterialPtr atmosphere =
        Ogre::MaterialManager::getSingleton().getByName("DayNightAtmosphere", Ogre::RGN_AUTODETECT);
    if (atmosphere)
        lightingEffect->AddMaterial(atmosphere);
    sceneManager->setAmbientLight(Ogre::ColourValue::White);

    if (Option("EnableSounds") == "True" && initSoundManager())
        music = LoadSound("Music", "music01.ogg", true, false);

    InitPicker();
    InitNavigation();
    UseWeatherAtlas();
    InitWeather();
    InitGrid();
    InitTimeZones();
    InitStarrySky();
}

void COrbelline::InitPicker()
{
    if (!CObjectsDB::getSingleton().IsOpen())
        return;
    objectPicker = std::make_unique<CObjectPicker>(camera, &tuning);
    objectPicker->m_fOwnerFactor = lineWidthFactor;
    if (const float factor = DevicePickFactor(isLargeTablet, isPhone))
        objectPicker->m_fPickFactor = factor;
}

void COrbelline::InitNavigation()
{
    if (!orbitalCamera)
        return;
    CPowerManager& power = CPowerManager::getSingleton();
    compass = std::make_unique<CCompass>(&tuning);
    power.AddParticipant(compass.get());
    orbitalCamera->SetCompass(compass.get());
    compass->Update(camera);

    mark = std::make_unique<COrbellineMark>(sceneManager, &tuning);
    power.AddParticipant(mark.get());
    infoPointer = std::make_unique<CInfoPointer>(sceneManager, &tuning);
    infoPointer->SetLineWidthFactor(lineWidthFactor);
    power.AddParticipant(infoPointer.get());
}

void COrbelline::InitWeather()
{
    if (!regularFont)
        return;
    weather = std::make_unique<CWeatherWindows>(sceneManager, regularFont.get(), &tuning);
    CPowerManager::getSingleton().AddParticipant(weather.get());
    weather->updateCallback = [this]() {
        RefreshObjectsGroups(camera);
        captionsDirty = true;
    };
}

void COrbelline::InitGrid()
{
    if (!gridEnabled)
        return;
    grid = std::make_unique<COrbellineGrid>(sceneManager, regularFont.get());
    grid->Init(&tuning, "OrbellineGrid.", objectPicker.get());
    for (const std::unique_ptr<COrbellineGridPart>& part : grid->GetParts())
        part->SetRenderQueueGroup(51);
    if (CStaticText3D* text = grid->GetSharedText())
    {
        text->m_uRenderQueueGroup = 52;
        for (Ogre::Entity* entity : text->GetEntities())
            entity->setRenderQueueGroup(52);
    }
    grid->SetLineWidthFactor(lineWidthFactor);
    grid->SetTextVisible(labelsEnabled);
    CPowerManager::getSingleton().AddParticipant(grid.get());
}

// The zone clock reads offsets through the system's ICU, whose own data
// serves; the layer is shown once made (nothing else would show it).
void COrbelline::InitTimeZones()
{
    if (!timeZonesEnabled)
        return;
    timeZones = std::make_unique<CTimeZonesSystem>(&tuning, sceneManager);
    if (!timeZones->LoadBinary("timezones.bin"))
    {
        timeZones->LoadSSS("timezones.SSS");
        timeZones->BuildGeometry();
    }
    timeZones->SetRenderQueueGroup(51);
    timeZones->SetLineWidth(lineWidthFactor);
    timeZones->Show(true);
}

void COrbelline::InitStarrySky()
{
    if (!starrySkyEnabled)
    {
        if (!sceneManager->hasEntity("Space_low01"))
            return;
        Ogre::Entity* space = sceneManager->getEntity("Space_low01");
        if (space->getNumSubEntities() > 0)
            CloneMaterialDefaultGroup("Space", space->getSubEntity(0)->getMaterialName());
        space->setRenderQueueGroup(41);
        return;
    }
    starrySky = std::make_unique<CStarrySky>(&tuning, language);
    auto size = options.find("StarsSize");
    if (size != options.end())
    {
        // Read the same in every locale.
        const std::string& text = size->second;
        float value = 1.0f;
        if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc())
            value = 1.0f;
        starrySky->starSizeFactor = value;
        if (!starrySky->GetStars().empty())
            starrySky->CreateStarMeshes();
    }
    starrySky->InitStars(sceneManager);
    starrySky->InitSolarSystem();
    tuning.GetParameter("StarrySky.Test.Enabled", 0.0f);
    tuning.GetParameter("StarrySky.SimpleAtmosphereAlpha", 0.7f);
}
}
