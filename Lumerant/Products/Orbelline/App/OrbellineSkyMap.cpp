// The Sky Map view: the observer's sky with its coordinate grid.
#include "Orbelline/App/Orbelline.h"

#include "Orbelline/Camera/StarrySkyCamera.h"
#include "Orbelline/Grid/OrbellineGrid.h"
#include "Orbelline/Navigation/OrbellineCameraManager.h"
#include "Orbelline/StarrySky/ConstellationScene.h"
#include "Orbelline/StarrySky/StarrySkyGrid.h"
#include "Orbelline/StarrySky/StarrySkyOrbelline.h"

#include <CPowerManager.h>

namespace Orbelline3D
{
void COrbelline::EnterSkyMap()
{
    if (!starrySky || skyGrid)
        return;
    starrySky->InitConstellations(CConstellationScene().GetSceneManager());
    starrySky->SetObjectPicker(objectPicker.get());
    starrySky->InitCaptions();
    starrySky->SetLineWidth(lineWidthFactor);
    skyGrid = std::make_unique<CStarrySkyGrid>(sceneManager, starrySky->GetCaptionFont(), starrySky->GetSkyNode());
    skyGrid->Init(&tuning, camera);
    skyGrid->SetRenderQueueGroups();
    skyGrid->SetVisible(false, false);
    skyGrid->SetLineWidth(lineWidthFactor);
    if (objectPicker)
        skyGrid->AddPickObjects(objectPicker.get());
    CPowerManager::getSingleton().AddParticipant(skyGrid.get());
    skyGrid->SetVisible(true, true);
    gridVisibleBeforeSkyMap = grid && grid->IsVisible();
    SetGridVisible(false, true);
    if (cameraManager && skyCamera)
    {
        cameraManager->SwitchToCamera(kSkyCamera);
        skyCamera->EnterUprightMode();
    }
}

void COrbelline::LeaveSkyMap()
{
    if (!skyGrid)
        return;
    if (cameraManager && cameraManager->GetCurrentType() == kSkyCamera)
        cameraManager->SwitchToCamera(kOrbitalCamera);
    if (objectPicker)
        skyGrid->RemovePickObjects(objectPicker.get());
    CPowerManager::getSingleton().RemoveParticipant(skyGrid.get());
    skyGrid.reset();
    // After the grid, whose captions are set in the sky's font.
    starrySky->ReleaseConstellations();
    SetGridVisible(gridVisibleBeforeSkyMap, true);
}
}
