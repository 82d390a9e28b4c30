// The globe scene's frame: the whole scene advances on the first window of
// a frame; the other windows only lay out the labels for their view.
#include "Orbelline/App/Orbelline.h"

#include "Orbelline/Camera/OrbellineAnimableCamera.h"
#include "Orbelline/Camera/GlobeCameraMath.h"
#include "Orbelline/Camera/OrbellineAutoviewCamera.h"
#include "Orbelline/Camera/OrbitalControlledCamera.h"
#include "Orbelline/Grid/OrbellineGrid.h"
#include "Orbelline/Navigation/Compass.h"
#include "Orbelline/Navigation/OrbellineCameraManager.h"
#include "Orbelline/Navigation/OrbellineMark.h"
#include "Orbelline/Scene/OrbellineMapKind.h"
#include "Orbelline/Scene/OrbellineMapStates.h"
#include "Orbelline/StarrySky/StarrySkyGrid.h"
#include "Orbelline/StarrySky/StarrySkyOrbelline.h"
#include "Orbelline/StarrySky/Sun.h"
#include "Orbelline/TimeZones/TimeZonesSystem.h"
#include "Orbelline/Water/Water.h"
#include "Orbelline/Weather/Weather.h"
#include "Orbelline/Captions/PathCaptions.h"
#include "Orbelline/Clouds/SimpleClouds.h"
#include "Orbelline/Entities/OrbellineEntitiesManager.h"
#include "Orbelline/Entities/TreesEntityManager.h"
#include "Orbelline/Grass/OrbellineGrass.h"
#include "Orbelline/Grass/OrbellineGrassArea.h"
#include "Orbelline/Captions/StaticText3D.h"
#include "Orbelline/Highlight/ObjectHighlighter.h"
#include "Orbelline/Lighting/LightingEffect.h"
#include "Orbelline/Navigation/InfoPointer.h"
#include "Orbelline/Ocean/Currents.h"
#include "Orbelline/Ocean/ShipControl.h"
#include "Orbelline/Planes/GlobeCameraPosition.h"
#include "Orbelline/Planes/Plane.h"
#include "Orbelline/Planes/PlaneGroup.h"
#include "Orbelline/Planes/Planes.h"

#include <CGlobalTimer.h>
#include <CPowerManager.h>
#include <SpeedControl.h>

#include <OgreBillboardSet.h>
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRay.h>
#include <OgreSphere.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orbelline3D
{
namespace
{
// The rotation speed the autoview speed follows, so that this speed does not
// speed the tour up.
constexpr float kDefaultRotationSpeed = 0.675f;

constexpr const char* kSimpleAtmosphere = "bb2_Atmosphere01";
constexpr const char* kScatteringAtmosphere = "bb2_Atmosphere02";

// Writes a vertex-program constant into the first pass of a material, where
// the program declares it.
void SetPassConstant(const Ogre::MaterialPtr& material, const char* name, const Ogre::Vector4& value)
{
    if (!material || material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
        return;
    Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
    if (!pass->hasVertexProgram())
        return;
    const Ogre::GpuProgramParametersSharedPtr parameters = pass->getVertexProgramParameters();
    if (parameters->_findNamedConstantDefinition(name))
        parameters->setNamedConstant(name, value);
}

void OrbellineFrameSetVertexConstant(Ogre::Entity* entity, const char* name, const Ogre::Vector4& value)
{
    if (entity->getNumSubEntities() > 0)
        SetPassConstant(entity->getSubEntity(0)->getMaterial(), name, value);
}

void SetShadeConstant(Ogre::BillboardSet* points, const Ogre::ColourValue& colour)
{
    if (points)
        SetPassConstant(points->getMaterial(), "shadeColor", Ogre::Vector4(colour.r, colour.g, colour.b, colour.a));
}

// The mark stands out of the scene's fog.
void ClearMarkFog()
{
    Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName("Mark", Ogre::RGN_AUTODETECT);
    if (material && material->getNumTechniques() > 0 && material->getTechnique(0)->getNumPasses() > 0)
        material->getTechnique(0)->getPass(0)->setFog(false, Ogre::FOG_NONE, Ogre::ColourValue::White, 0.001f, 0.0f,
                                                      1.0f);
}

float OrbellineFrameTime()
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
    {
        UpdateFrame(event);
        return;
    }
    UpdateObjectsGroups(camera, true);
    if (weather && weatherEnabled)
        weather->Update(false);
    UpdateEntityManagers(camera, GetCurrentZoom());
}

void COrbelline::UpdateEntityManagers(Ogre::Camera* viewCamera, float zoom)
{
    for (OrbellineEntitiesManager* manager :
         {faunelleEntities.get(), buildingsManager.get(), static_cast<OrbellineEntitiesManager*>(treeCrowns.get()),
          static_cast<OrbellineEntitiesManager*>(treeBranches.get()), treeTrunks.get(), peopleManager.get()})
        if (manager)
            manager->Update(viewCamera, zoom);
}

void COrbelline::UpdateFrame(const Ogre::FrameEvent&)
{
    cameraChanged = false;
    CPowerManager& power = CPowerManager::getSingleton();
    UpdatePlanes(power);
    sceneClock.speed = power.timeFactor;

    const SpeedControl* speedControl = SpeedControl::getSingletonPtr();
    const float speedValue = speedControl ? speedControl->CurrentSpeed : 1.0f;
    if (auto* tour = static_cast<COrbellineAutoviewCamera*>(cameraManager->GetCamera(kAutoviewCamera)))
        tour->SetSpeed(AutoviewSpeed(rotationSpeed, speedValue));
    StepMarvessaObjects(speedValue, OrbellineFrameTime(), sceneClock.speed);

    if (shipControl && power.active)
        UpdateShips();
    if (currents)
        currents->Update(speedValue * power.timeFactor);
    UpdatePathCaptionAlphas();
    UpdateMark();
    StepScaleAnimation();
    StepKeyboardNavigation(OrbellineFrameTime());
    cameraChanged = cameraChanged || keyShift || keyLeft || keyRight || keyUp || keyDown || keyZoomIn || keyZoomOut;
    ProcessCameraCommands();

    COrbellineCamera* current = cameraManager->GetCurrentCamera();
    if (current)
        current->Update();
    const bool moving = current && current->IsMoving();
    if (moving != LastCameraMoving())
        ApplyMovingBiases(moving);
    LastCameraMoving() = moving;
    power.cameraMoving = moving;
    if (moving)
        power.RestartIdleClock();
    power.Update();

    if (starrySky)
        UpdateStarrySky();
    if (skyGrid)
        skyGrid->Update(camera);
    billboards.Update();
    captionsDirty = captionsDirty || moving;
    UpdateObjectsGroups(camera, true);
    if (weather && weatherEnabled)
    {
        weather->sunDirection = SunDirection();
        weather->Update(false);
    }
    UpdateAtmosphereBillboards();

    if (sun)
        sun->Update(*cameraManager, speedValue);
    UpdateFogGroups(GetCurrentZoom());
    if (compass)
        compass->Update(camera);
    if (clouds)
    {
        clouds->m_frameRotation = Ogre::Quaternion::IDENTITY;
        if (orbitalCamera && cameraManager->GetCurrentCamera() == orbitalCamera)
            clouds->m_frameRotation = orbitalCamera->GetFrameRotation();
        sceneClock.Advance();
        clouds->Update(static_cast<float>(sceneClock.elapsed));
    }
    if (water)
    {
        sceneClock.Advance();
        water->Update(camera, GetCurrentZoom(), sceneClock.elapsed);
    }
    if (grid)
        grid->Update(camera);
    UpdateTextShadeColor();
    if (timeZones)
        UpdateTimeZones();
    UpdateEntityManagers(camera, GetCurrentZoom());
    UpdateTreesTime();
    if (grass)
    {
        sceneClock.Advance();
        for (COrbellineGrassArea* area : grass->m_Areas)
            area->Update(camera, sceneClock.elapsed);
    }
    if (highlighter)
        highlighter->GetFade().Update();
}

void COrbelline::UpdatePlanes(const CPowerManager& power)
{
    if (!planes)
        return;
    for (CPlaneGroup* group : planes->GetGroups())
    {
        group->enabled = planesVisible;
        if (!planesVisible)
            for (const std::shared_ptr<CPlane>& plane : group->GetPlanes())
                plane->Update(true);
        if (Ogre::Entity* trace = group->GetTraceEntity())
            trace->setVisible(planesVisible);
    }
    GlobeCameraPosition() = camera->getDerivedPosition();
    for (CPlaneGroup* group : planes->GetGroups())
    {
        group->Update();
        group->stopping = !power.active;
    }
}

void COrbelline::UpdateShips()
{
    CShipControl& ships = *shipControl;
    ships.m_bPaused = !shipsVisible;
    for (std::list<CShipControl::tagShip>* kind : {&ships.m_Ships, &ships.m_Icebreakers})
        for (CShipControl::tagShip& ship : *kind)
            if (ship.node)
                ship.node->setVisible(shipsVisible && ship.shown);
    if (!shipsVisible)
        return;
    const float step = std::min(std::max(OrbellineFrameTime() * sceneClock.speed, 1.0f / ships.m_fFastestStepRate),
                                1.0f / ships.m_fSlowestStepRate);
    ships.UpdateShips(ships.m_Ships, ships.m_ShipRoutes, step);
    ships.UpdateShips(ships.m_Icebreakers, ships.m_IcebreakerRoutes, step);
}

void COrbelline::UpdatePathCaptionAlphas()
{
    for (SplineGroup& group : splineGroups)
    {
        CPathCaptions* captions = group.captions.get();
        if (!captions || !captions->m_bEnabled)
            continue;
        const float alpha = PathCaptionAlpha(captions->m_fScale, captions->m_fScaleLimitMin,
                                             captions->m_fScaleLimitMax, captions->m_fMinAlpha, captions->m_fMaxAlpha);
        for (const auto& [key, caption] : captions->GetCaptions())
        {
            const bool excluded = caption.customProperty != 0 && !captions->m_bShowCustomCaptions;
            caption.textSet->SetTextAlpha(caption.handle, excluded ? 0.0f : alpha);
        }
        for (CStaticText3D* text : {captions->GetMainText(), captions->GetAlternativeText()})
            if (text)
                text->Update();
    }
}

float COrbelline::PathCaptionAlpha(float zoom, float fadeStart, float fadeEnd, float minAlpha, float maxAlpha)
{
    const float t = fadeStart == fadeEnd ? (zoom >= fadeEnd ? 1.0f : 0.0f)
                                         : std::clamp((fadeStart - zoom) / (fadeStart - fadeEnd), 0.0f, 1.0f);
    return minAlpha + t * (maxAlpha - minAlpha);
}

bool& COrbelline::LastCameraMoving()
{
    // One value for every globe of the process: only the render thread reads it.
    static bool lastCameraMoving = false;
    return lastCameraMoving;
}

Ogre::Vector3 COrbelline::SunDirection() const
{
    if (!sun || !sun->GetNode() || sun->GetNode()->_getDerivedPosition().isZeroLength())
        return Ogre::Vector3::UNIT_Y;
    return sun->GetNode()->_getDerivedPosition().normalisedCopy();
}

Ogre::Vector2 COrbelline::ObserverAngles(const Ogre::Vector3& position)
{
    const Ogre::Vector3 direction = position.normalisedCopy();
    const float latitude = 90.0f - Ogre::Math::ACos(std::clamp(direction.y, -1.0f, 1.0f)).valueDegrees();
    float longitude = std::atan2(direction.x, direction.z);
    if (longitude < 0.0f)
        longitude += Ogre::Math::TWO_PI;
    return {latitude, Ogre::Radian(longitude).valueDegrees()};
}

void COrbelline::UpdateStarrySky()
{
    const Ogre::Vector2 angles = ObserverAngles(camera->getDerivedPosition());
    observerLatitude = angles.x;
    observerLongitude = angles.y;
    // In the Sky Map view the sky-map stars and the constellation lines fade
    // in (the globe's star field is gone while the constellations stand).
    starrySky->Update(OrbellineFrameTime() * sceneClock.speed, currentScale, skyGrid != nullptr, sun.get(),
                      sceneManager->getCurrentViewport());
}

bool COrbelline::GlobeUnderViewportPoint(const Ogre::Vector2& at, Ogre::Vector3& point) const
{
    const Ogre::Ray ray = camera->getCameraToViewportRay(at.x, at.y);
    const auto [hit, distance] = ray.intersects(Ogre::Sphere(Ogre::Vector3::ZERO, globeRadius));
    if (!hit)
        return false;
    point = ray.getPoint(distance);
    return true;
}

void COrbelline::UpdateTextShadeColor()
{
    textShadeColor = Ogre::ColourValue::White;
    Ogre::Vector3 point;
    // On a span of displays the text is shaded for the centre of the whole
    // picture, so that every display shows it alike.
    if (lightingMode != 1 && lightingEffect && GlobeUnderViewportPoint(ViewCentre(), point))
    {
        const float power = tuning.GetParameter("Atmosphere.Lighting.TextShadePower", 2.0f).Value;
        const float t = std::clamp(point.normalisedCopy().dotProduct(SunDirection()) *
                                           lightingEffect->GetTerminatorClarity() +
                                       lightingEffect->GetTerminatorOffset(),
                                   0.0f, 1.0f);
        const float a = std::pow(1.0f - t, power) * lightingEffect->GetTextShadeStrength();
        const Ogre::Vector3& night = lightingEffect->GetTextShadeColor();
        textShadeColor = Ogre::ColourValue(a * night.x + (1.0f - a), a * night.y + (1.0f - a),
                                           a * night.z + (1.0f - a), 1.0f);
    }
    if (labelsEnabled)
        for (COrbellineObjectsGroup& group : objectsGroups)
        {
            if (CCaptionBatch* batch = group.GetCaptionBatch())
                batch->SetShadeColor(textShadeColor);
            SetShadeConstant(group.GetPoints(), textShadeColor);
        }
    if (weather && weatherEnabled)
        for (size_t batch = 0; batch < CWeather::kBatches; ++batch)
        {
            weather->GetCaptionBatch(batch)->SetShadeColor(textShadeColor);
            weather->GetIconBatch(batch)->SetShadeColor(textShadeColor);
        }
}

void COrbelline::UpdateAtmosphereBillboards()
{
    const bool scattering = lightingMode == 3;
    if (simpleAtmosphereNode)
        simpleAtmosphereNode->setVisible(!scattering);
    if (scatteringAtmosphereNode)
        scatteringAtmosphereNode->setVisible(scattering);
    Ogre::SceneNode* node = scattering ? scatteringAtmosphereNode : simpleAtmosphereNode;
    const char* current = scattering ? kScatteringAtmosphere : kSimpleAtmosphere;
    const Ogre::Vector3 position = camera->getDerivedPosition();
    if (position.isZeroLength())
        return;
    if (node)
    {
        const Ogre::Vector3 z = -position.normalisedCopy();
        const Ogre::Vector3 x = z.crossProduct(camera->getDerivedUp()).normalisedCopy();
        const Ogre::Vector3 y = x.crossProduct(z).normalisedCopy();
        node->setOrientation(Ogre::Quaternion(x, z, y));
    }
    if (!sceneManager->hasEntity(current))
        return;
    const float a = Ogre::Math::HALF_PI -
                    std::acos(std::clamp(globeRadius / position.length(), -1.0f, 1.0f));
    OrbellineFrameSetVertexConstant(sceneManager->getEntity(current), "v3AngleContortion",
                      Ogre::Vector4(std::sin(a), std::cos(a), 1.0f - std::cos(a), 0.0f));
    const float height = scattering ? scatteringHeightFactor : atmosphereHeightFactor;
    OrbellineFrameSetVertexConstant(sceneManager->getEntity(current), "heightParameters",
                      Ogre::Vector4(globeRadius, height, 0.0f, 0.0f));
}

void COrbelline::UpdateTimeZones()
{
    if (timeZones->shown && !(infoPointer && infoPointer->show))
    {
        if (cameraManager->IsAnimating())
        {
            timeZones->selectionTimer.m_Clock.Restart(0.0f);
            timeZones->selectionPending = true;
        }
        timeZones->selectionTimer.m_Clock.Advance();
        Ogre::Vector3 point;
        if (timeZones->selectionPending && timeZones->selectionTimer.m_Clock.elapsed > timeZones->GetUpdateDelay() &&
            GlobeUnderViewportPoint(Ogre::Vector2(0.5f, 0.5f), point))
        {
            timeZones->SelectZoneAt(point.normalisedCopy(), true);
            timeZones->selectionPending = false;
        }
    }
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
        {
            flyToTarget = animable->GetFlyToTarget();
            mark->Show(flyToTarget, 1.0f);
            ClearMarkFog();
        }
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
    // The weather labels take room beside the captions: each layout that
    // moved a caption places them again.
    const bool withWeather = weather && weatherEnabled;
    if (withWeather)
    {
        UpdateObjectsGroups(viewCamera, false);
        weather->Update(false);
    }
    constexpr int kMostPasses = 10;
    for (int pass = 1; pass <= kMostPasses; ++pass)
    {
        if (!UpdateObjectsGroups(viewCamera, false))
            return pass;
        if (withWeather)
            weather->Update(false);
    }
    return kMostPasses;
}
}
