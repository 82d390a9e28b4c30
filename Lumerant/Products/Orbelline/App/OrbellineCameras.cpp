// The globe scene's cameras: the orbital camera the user drives, the tour
// and the sky camera, all held by the camera manager.
#include "Orbelline/App/Orbelline.h"

#include "Orbelline/Camera/OrbellineAutoviewCamera.h"
#include "Orbelline/Camera/OrbitalControlledCamera.h"
#include "Orbelline/Camera/StarrySkyCamera.h"
#include "Orbelline/Navigation/OrbellineCameraManager.h"

#include <CPowerManager.h>

#include <OgreSceneManager.h>

namespace Orbelline3D
{
void COrbelline::InitCameras()
{
    cameraManager = std::make_unique<COrbellineCameraManager>(camera);
    CPowerManager::getSingleton().AddParticipant(cameraManager.get());
    const std::string suffix = isPhone ? "iPhone" : "";

    orbitalCamera = new COrbitalControlledCamera(camera, &tuning);
    orbitalCamera->LoadParameters("Orbelline", sceneManager->getRootSceneNode(), suffix);
    tuning.GetParameter("FixedModeLimitNorth", 160.0f);
    tuning.GetParameter("FixedModeLimitSouth", 330.0f);
    tuning.GetParameter("StillFramesThreshold", 3.0f);
    AddParameterLink("StillFramesThreshold",
                     [this](float frames) { orbitalCamera->SetStillFramesThreshold(static_cast<int>(frames)); });
    AddParameterLink("FixedModeLimitNorth", "FixedModeLimitSouth",
                     [this](float north, float south) { orbitalCamera->SetFixedModeLimits(north, south); });
    cameraManager->AddCamera(orbitalCamera, kOrbitalCamera);
    cameraManager->SwitchToCamera(kOrbitalCamera);

    auto* tour = new COrbellineAutoviewCamera(camera, &tuning, "Camera.Orbelline");
    tour->SetSpeed(rotationSpeed);
    tour->RandomizeView();
    tour->SetZoomChangeCallback([this](float zoom) { UpdateScaleDependents(zoom); });
    AddParameterLink("AutoViewChangeDirMinTime", "AutoViewChangeDirMaxTime", "AutoViewChangeDirMinAngle",
                     "AutoViewChangeDirMaxAngle", "AutoViewChangeDirAngleSpeed",
                     [tour](float minTime, float maxTime, float minAngle, float maxAngle, float angleSpeed) {
                         constexpr float kRadiansPerDegree = 0.017453292f;
                         tour->changeMinTime = minTime;
                         tour->changeMaxTime = maxTime;
                         tour->changeMinAngle = minAngle * kRadiansPerDegree;
                         tour->changeMaxAngle = maxAngle * kRadiansPerDegree;
                         tour->changeAngleSpeed = angleSpeed;
                         tour->RescheduleHeadingChange();
                     });
    tuning.GetParameter("AutoViewMoveAngleSpeed", 0.01f);
    AddParameterLink("AutoViewMoveAngleSpeed", [tour](float speed) { tour->moveAngleSpeed = speed; });
    cameraManager->AddCamera(tour, kAutoviewCamera);

    skyCamera = new CStarrySkyCamera(camera, &tuning);
    skyCamera->LoadParameters("StarrySky", sceneManager->getRootSceneNode(), suffix);
    cameraManager->AddCamera(skyCamera, kSkyCamera);
}
}
