// The globe's one zoom value, the scale: the zoom requests queued for the
// next frame, the eased scale animation, and the layers that follow a scale.
#include "Orbelline/App/Orbelline.h"

#include "Orbelline/Camera/OrbitalControlledCamera.h"
#include "Orbelline/Captions/PathCaptions.h"
#include "Orbelline/Captions/StaticText3D.h"
#include "Orbelline/Clouds/SimpleClouds.h"
#include "Orbelline/Grass/OrbellineGrass.h"
#include "Orbelline/Grass/OrbellineGrassArea.h"
#include "Orbelline/Grid/OrbellineGrid.h"
#include "Orbelline/Highlight/ObjectHighlighter.h"
#include "Orbelline/Navigation/Compass.h"
#include "Orbelline/Navigation/OrbellineCameraManager.h"
#include "Orbelline/Navigation/OrbellineMark.h"
#include "Orbelline/ObjectsDB/ObjectsDB.h"
#include "Orbelline/Ocean/Currents.h"
#include "Orbelline/Planes/PlaneGroup.h"
#include "Orbelline/Planes/Planes.h"
#include "Orbelline/StarrySky/StarrySkyGrid.h"
#include "Orbelline/StarrySky/StarrySkyOrbelline.h"
#include "Orbelline/TimeZones/TimeZonesSystem.h"

#include <OgreEntity.h>
#include <OgreMath.h>
#include <OgrePass.h>
#include <OgreTechnique.h>

#include <algorithm>
#include <cmath>

namespace Orbelline3D
{
namespace
{
// The alpha-reject threshold of an area's grass: where its blades vanish.
float GrassRejectThreshold(const Ogre::MaterialPtr& material)
{
    if (!material || material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
        return 0.01f;
    const Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
    const Ogre::CompareFunction function = pass->getAlphaRejectFunction();
    if (function == Ogre::CMPF_GREATER_EQUAL || function == Ogre::CMPF_GREATER)
        return static_cast<float>(pass->getAlphaRejectValue()) / 255.0f;
    return 0.01f;
}
}

float COrbelline::GrassAlpha(float zoom)
{
    return std::clamp((-0.75f - zoom) * -2.0f, 0.0f, 1.0f);
}

bool COrbelline::IsUserInputBlocked() const
{
    return cameraManager && cameraManager->GetCurrentType() == kAutoviewCamera;
}

float COrbelline::GetCurrentZoom()
{
    if (cameraManager && cameraManager->GetCurrentType() == kAutoviewCamera)
        return cameraManager->GetCurrentCamera()->GetZoom();
    return currentScale;
}

void COrbelline::StopUserAnimations()
{
    if (orbitalCamera)
        orbitalCamera->StopAnimation();
    scaleAnimState = kScaleIdle;
}

void COrbelline::OnZoom(float factor, float, float)
{
    if (IsUserInputBlocked())
        return;
    StopUserAnimations();
    const float base = pendingZooms.empty() ? GetCurrentZoom() : pendingZooms.back();
    pendingZooms.push_back(std::clamp(base + factor - 1.0f, -1.0f, 1.0f));
    cameraChanged = true;
    captionsDirty = true;
}

void COrbelline::QueueRotation(float angle)
{
    StopUserAnimations();
    if (!orbitalCamera || orbitalCamera->GetAnimationProgress() < 1.0f || IsUserInputBlocked())
        return;
    rotationCommands.push_back({angle, 0.5f, 0.5f});
    cameraChanged = true;
    captionsDirty = true;
}

void COrbelline::OnScaleChanged(float scale)
{
    // Also refuses a NaN.
    if (!camera || !(scale >= -2.0f && scale <= 2.0f))
        return;
    currentScale = scale;
    cameraChanged = true;
    captionsDirty = true;

    // The scroll speeds at the minimum, middle and maximum zoom.
    const auto [atMin, atMid, atMax] = trackpadScrollSpeeds;
    if (scale > 0.0f)
        panFactor = (1.0f - scale) * atMid + scale * atMax;
    else
        panFactor = (1.0f + scale) * atMid - scale * atMin;

    if (COrbellineCamera* current = cameraManager ? cameraManager->GetCurrentCamera() : nullptr)
        current->SetZoom(scale);
    UpdateScaleDependents(GetCurrentZoom());
}

void COrbelline::StartScaleAnimation(float from, float to)
{
    if (std::fabs(to - from) <= 0.01f)
        return;
    interfaceClock.Advance();
    scaleAnimState = kScaleEasing;
    scaleAnimStart = from;
    scaleAnimTarget = to;
    scaleAnimStartTime = static_cast<float>(interfaceClock.elapsed);
}

void COrbelline::StepScaleAnimation()
{
    if (scaleAnimState != kScaleEasing)
        return;
    interfaceClock.Advance();
    const float u = (static_cast<float>(interfaceClock.elapsed) - scaleAnimStartTime) * scaleAnimationSpeed /
                    std::fabs(scaleAnimTarget - scaleAnimStart);
    if (u >= 1.0f)
    {
        scaleAnimState = kScaleIdle;
        OnScaleChanged(scaleAnimTarget);
        return;
    }
    const float w = std::clamp(0.5f - 0.5f * std::cos(Ogre::Math::PI * u), 0.0f, 1.0f);
    OnScaleChanged((1.0f - w) * scaleAnimStart + w * scaleAnimTarget);
}

void COrbelline::ProcessCameraCommands()
{
    // Taken first: a scale change may queue nothing new, but the list must
    // not be walked while it changes.
    const std::vector<float> zooms = std::move(pendingZooms);
    pendingZooms.clear();
    for (const float zoom : zooms)
        OnScaleChanged(zoom);

    COrbellineCamera* current = cameraManager->GetCurrentCamera();
    while (!panCommands.empty())
    {
        if (current)
            current->Pan(panCommands.front().dx, panCommands.front().dy);
        panCommands.pop_front();
    }
    while (!rotationCommands.empty())
    {
        const RotationCommand& command = rotationCommands.front();
        if (current)
            current->Rotate(command.angle, command.x, command.y);
        rotationCommands.pop_front();
    }
}

void COrbelline::UpdateScaleDependents(float zoom)
{
    if (objectPicker && CObjectsDB::getSingleton().IsOpen())
        UpdateVisibleObjectTypes();

    COrbellineCamera* current = cameraManager ? cameraManager->GetCurrentCamera() : nullptr;
    const float scale = current ? current->GetScale() : 1.0f;
    const float relative = current ? current->GetRelativeScale() : 1.0f;
    if (mark)
        mark->cameraScale = scale;
    if (compass)
        compass->scale = scale;

    if (grid)
    {
        grid->SetRelativeScale(relative);
        if (CStaticText3D* text = grid->GetSharedText())
            text->SetShadowColor(Ogre::ColourValue(0.0f, 0.0f, 0.0f, 0.0f));
    }
    if (clouds)
        clouds->SetScale(cameraManager && cameraManager->GetCurrentType() == kOrbitalCamera ? zoom : 0.0f);
    if (currents)
        currents->SetCameraScale(zoom);
    if (timeZones)
    {
        timeZones->zoom = zoom;
        timeZones->UpdateFade();
    }
    if (highlighter && highlighter->m_fZoom != zoom)
    {
        highlighter->m_fZoom = zoom;
        highlighter->UpdateMaterialParameters();
    }
    for (SplineGroup& group : splineGroups)
        if (group.captions)
            group.captions->m_fScale = zoom;
    if (planes)
        for (CPlaneGroup* group : planes->GetGroups())
            group->UpdateForScale(planes->BaseAlphaForScale(zoom));
    if (starrySky)
        starrySky->UpdateForScale(relative);
    if (skyGrid)
        skyGrid->UpdateForScale(relative);
    if (grass)
        ApplyGrassAlpha(GrassAlpha(zoom));
}

void COrbelline::ApplyGrassAlpha(float alpha)
{
    for (COrbellineGrassArea* area : grass->m_Areas)
    {
        const bool shown = alpha >= GrassRejectThreshold(area->GetMaterial());
        const bool visible = shown && grass->m_bVisible;
        // A cell of a region without grass has no entity.
        for (Ogre::Entity* cell : area->GetCells())
            if (cell)
                cell->setVisible(visible);
        area->m_bVisible = visible;
        if (shown)
            area->SetAlpha(alpha);
    }
}
}
