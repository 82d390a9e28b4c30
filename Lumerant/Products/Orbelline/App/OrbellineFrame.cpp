// The globe scene's frame: the whole scene advances on the first window of
// a frame; the other windows only lay out the labels for their view.
#include "Orbelline/App/Orbelline.h"

#include "Orbelline/Camera/OrbellineAnimableCamera.h"
#include "Orbelline/Camera/OrbellineAutoviewCamera.h"
#include "Orbelline/Camera/OrbitalControlledCamera.h"
#include "Orbelline/Grid/OrbellineGrid.h"
#include "Orbelline/Navigation/Compass.h"
#include "Orbelline/Navigation/OrbellineCameraManager.h"
#include "Orbelline/Navigation/OrbellineMark.h"
#include "Orbelline/Scene/OrbellineMapKind.h"
#include "Orbelline/Scene/OrbellineMapStates.h"
#include "Orbelline/StarrySky/StarrySkyOrbelline.h"
#include "Orbelline/StarrySky/Sun.h"
#include "Orbelline/TimeZones/TimeZonesSystem.h"
#include "Orbelline/Water/Water.h"

#include <CGlobalTimer.h>
#include <CPowerManager.h>
#include <SpeedControl.h>

#include <OgreCamera.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <cmath>
#include <limits>

namespace Orbelline3D
{
namespace
{
// The rotation speed the autoview speed follows, so that this speed does not
// speed the tour up.
constexpr float kDefaultRotationSpeed = 0.675f;

float FrameTime()
{
    const CGlobalTimer* timer = CGlobalTimer::getSingletonPtr();
    return timer ? timer->delta : 0.0f;
}
}

float COrbelline::AutoviewSpeed(float rotation, float speedControl)
{
    if (std::fabs(speedControl - 1.0f) <= std::numeric_limits<float>::epsilon())
        return rotation;
    if (rotation >= kDefaultRotationSpeed)
        return rotation * speedControl;
    return std::min(speedControl * kDefaultRotationSpeed, rotation);
}

void COrbelline::frameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event)
{
    if (firstWindowOfFrame)
        UpdateFrame(event);
    else
        UpdateObjectsGroups(camera, true);
}

void COrbelline::UpdateFrame(const Ogre::FrameEvent&)
{
    cameraChanged = false;
    CPowerManager& power = CPowerManager::getSingleton();
    sceneClock.speed = power.timeFactor;

    const SpeedControl* speedControl = SpeedControl::getSingletonPtr();
    const float speedValue = speedControl ? speedControl->CurrentSpeed : 1.0f;
    if (auto* tour = static_cast<COrbellineAutoviewCamera*>(cameraManager->GetCamera(kAutoviewCamera)))
        tour->SetSpeed(AutoviewSpeed(rotationSpeed, speedValue));

    UpdateMark();

    COrbellineCamera* current = cameraManager->GetCurrentCamera();
    const bool moving = current && current->IsMoving();
    if (current)
        current->Update();
    power.cameraMoving = moving;

    if (starrySky)
        starrySky->Update(FrameTime() * sceneClock.speed, currentScale, false, sun.get(),
                          sceneManager->getCurrentViewport());
    billboards.Update();
    captionsDirty = captionsDirty || moving;
    UpdateObjectsGroups(camera, true);

    if (sun)
        sun->Update(*cameraManager, speedValue);
    if (compass)
        compass->Update(camera);
    if (water)
    {
        sceneClock.Advance();
        water->Update(camera, GetCurrentZoom(), sceneClock.elapsed);
    }
    if (grid)
        grid->Update(camera);
    if (timeZones)
        timeZones->Update();
}

void COrbelline::UpdateMark()
{
    if (!mark)
        return;
    auto* animable = dynamic_cast<COrbellineAnimableCamera*>(cameraManager->GetCurrentCamera());
    if (!markEnabled || !animable)
    {
        mark->Hide();
        return;
    }
    if (animable->GetAnimationKind() == 1)
    {
        const float remaining = (1.0f - animable->GetAnimationProgress()) * animable->GetRunningDuration();
        if (remaining > 0.5f)
            mark->Hide();
        else if (!mark->IsAnimating())
            mark->Show(flyToTarget, 1.0f);
    }
    mark->Update();
}

bool COrbelline::UpdateObjectsGroups(Ogre::Camera* viewCamera, bool onlyWhenChanged)
{
    const bool political = mapRecord && mapRecord->GetMapKind() == kMapPolitical;
    const bool faunelle = mode == "Faunelle";
    const bool florique = mode == "Florique";
    const bool relayout = (labelsEnabled && (captionsDirty || cameraManager->IsAnimating())) || !onlyWhenChanged;
    const float zoom = GetCurrentZoom();

    bool changed = false;
    for (COrbellineObjectsGroup& group : objectsGroups)
        if (group.UpdateVisibility(zoom, weatherEnabled, relayout, onlyWhenChanged) > 0)
        {
            changed = true;
            break;
        }
    captionsDirty = false;

    for (size_t i = 0; i < objectsGroups.size(); ++i)
    {
        const bool hidden = (!political && i == 11) || (faunelle && (i == 0 || i == 1 || i == 9 || i == 10)) ||
                            (florique && i != 3);
        bool points = true;
        if (i == 6 || i == 7 || i == 8)
            points = false;
        else if (i == 2 || i == 3)
            points = !political;
        objectsGroups[i].UpdateCaptions(camera, viewCamera, Ogre::Matrix4::IDENTITY, !labelsEnabled || hidden,
                                        points);
    }
    return changed;
}

int COrbelline::RefreshObjectsGroups(Ogre::Camera* viewCamera)
{
    constexpr int kMostPasses = 10;
    for (int pass = 1; pass <= kMostPasses; ++pass)
        if (!UpdateObjectsGroups(viewCamera, false))
            return pass;
    return kMostPasses;
}
}
