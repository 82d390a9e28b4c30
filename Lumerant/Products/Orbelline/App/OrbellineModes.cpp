// The thematic modes: leaving one and entering another, the globe detail the
// loader takes, and the weather captions' unit.
#include "Orbelline/App/Orbelline.h"

#include "Orbelline/Camera/OrbellineAutoviewCamera.h"
#include "Orbelline/Lighting/OrbellineMaterialManager.h"
#include "Orbelline/Navigation/Compass.h"
#include "Orbelline/Navigation/InfoPointer.h"
#include "Orbelline/Navigation/OrbellineCameraManager.h"
#include "Orbelline/ObjectsDB/ObjectsDB.h"
#include "Orbelline/Picker/ObjectPicker.h"
#include "Orbelline/Scene/OrbellineMapKind.h"
#include "Orbelline/Scene/OrbellineMapStates.h"
#include "Orbelline/Weather/Weather.h"

#include <EngineLog.h>

namespace Orbelline3D
{
namespace
{
// What entering and leaving a mode do; a name without a row is no mode.
struct ModeSteps
{
    const char* name;
    void (*enter)(COrbelline& scene);
    void (*leave)(COrbelline& scene);
};

void EnterOndrelle(COrbelline& scene)
{
    scene.ResetModeValues();
    if (!scene.globeLoaded)
        scene.LoadGlobe();
    scene.SetHeightReduction(true);
}

void LeaveOndrelle(COrbelline& scene)
{
    scene.SetHeightReduction(false);
}

void EnterFaunelle(COrbelline& scene)
{
    scene.LoadFaunelle();
}

void LeaveFaunelle(COrbelline& scene)
{
    scene.UnloadFaunelle();
}

void EnterFlorique(COrbelline& scene)
{
    scene.LoadFlorique("");
}

void LeaveFlorique(COrbelline& scene)
{
    scene.UnloadFlorique();
}

void EnterMarvessa(COrbelline& scene)
{
    scene.LoadMarvessa();
}

void LeaveMarvessa(COrbelline& scene)
{
    scene.UnloadMarvessa();
}

void EnterCivitane(COrbelline& scene)
{
    scene.LoadCivitane();
}

void LeaveCivitane(COrbelline& scene)
{
    scene.UnloadCivitane();
}

void EnterSkyMap(COrbelline& scene)
{
    scene.EnterSkyMap();
}

void LeaveSkyMap(COrbelline& scene)
{
    scene.LeaveSkyMap();
}

const ModeSteps kOrbellineModes[] = {
    {"Ondrelle", EnterOndrelle, LeaveOndrelle},
    {"Faunelle", EnterFaunelle, LeaveFaunelle},
    {"Florique", EnterFlorique, LeaveFlorique},
    {"Marvessa", EnterMarvessa, LeaveMarvessa},
    {"Civitane", EnterCivitane, LeaveCivitane},
    {"Sky Map", EnterSkyMap, LeaveSkyMap},
};

const ModeSteps* FindMode(const std::string& name)
{
    for (const ModeSteps& mode : kOrbellineModes)
        if (name == mode.name)
            return &mode;
    return nullptr;
}

// Countries are picked by their captions only on the political map.
const int kCountriesPickedMap = kMapPolitical;
}

bool COrbelline::IsHighDetailGlobe() const
{
    return materialManager && materialManager->m_nightLight;
}

void COrbelline::SetUseCelsius(bool useCelsius)
{
    if (!weather)
    {
        LogEngineMessage("void __cdecl Orbelline3D::COrbelline::SetUseCelsius(bool): weather not initialized.");
        return;
    }
    weather->useCelsius = useCelsius;
    for (size_t batch = 0; batch < CWeather::kBatches; ++batch)
        weather->CreateCaptions(batch);
    captionsDirty = true;
}

void COrbelline::SetMode(const std::string& newMode, int mapKind)
{
    if (newMode == mode)
        return;
    if (infoPointer)
        infoPointer->show = false;
    if (const ModeSteps* leaving = FindMode(mode))
        leaving->leave(*this);
    RemoveGroupPointBillboards();
    OnScaleChanged(currentScale);
    mode = newMode;
    if (materialManager)
        for (COrbellineMaterialManager::MaterialSet* set :
             {&materialManager->m_simpleMaterials, &materialManager->m_dayNightSimpleMaterials,
              &materialManager->m_scatteringMaterials, &materialManager->m_heightReductionMaterials,
              &materialManager->m_scatteringNightLightMaterials,
              &materialManager->m_dayNightSimpleNightLightMaterials})
            materialManager->RemoveDeletedObjects(*set);
    if (compass)
        compass->updateRequested = true;
    if (mapRecord)
    {
        mapRecord->SetModeCode(GetModeCode(mode));
        mapRecord->SetMapKind(mapKind);
    }
    if (const ModeSteps* entering = FindMode(mode))
        entering->enter(*this);
    ApplyMipmapBiases();
    ApplyCrimeaVisibility();
    if (objectPicker)
    {
        objectPicker->LoadTypeWeights();
        if (mapKind != kCountriesPickedMap)
            if (CObjectsDB* database = CObjectsDB::getSingletonPtr())
                objectPicker->m_TypeWeights[database->GetTypeID("COUNTRY")].weight = 0;
    }
    RefreshObjectsGroups(camera);
    captionsDirty = true;
    if (cameraManager)
        if (auto* tour = static_cast<COrbellineAutoviewCamera*>(cameraManager->GetCamera(kAutoviewCamera)))
            tour->GetZoomController().LoadZoomMap(mode);
    LogEngineMessage(mode);
}
}
