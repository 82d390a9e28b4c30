// The layers the user switches while the globe runs (map symbols, currents,
// weather, grid, clouds, stars, lens flares) and the render-queue hooks that
// draw the sun's flares and mask the time zones and the highlight.
#include "Orbelline/App/Orbelline.h"

#include "Orbelline/Clouds/SimpleClouds.h"
#include "Orbelline/Grid/OrbellineGrid.h"
#include "Orbelline/Grid/OrbellineGridPart.h"
#include "Orbelline/Highlight/ObjectHighlighter.h"
#include "Orbelline/Navigation/OrbellineCameraManager.h"
#include "Orbelline/Ocean/Currents.h"
#include "Orbelline/StarrySky/LensFlareBillBoard.h"
#include "Orbelline/StarrySky/LensFlaresSystem.h"
#include "Orbelline/StarrySky/SkyOccluder.h"
#include "Orbelline/StarrySky/StarrySkyOrbelline.h"
#include "Orbelline/StarrySky/Sun.h"
#include "Orbelline/StarrySky/SunDisplay.h"
#include "Orbelline/StarrySky/SunRay.h"
#include "Orbelline/TimeZones/TimeZonesSystem.h"
#include "Orbelline/Weather/Weather.h"

#include <SpanModeCameraControl.h>

#include <OgreBillboardSet.h>
#include <OgreEntity.h>
#include <OgreRenderSystem.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <algorithm>

namespace Orbelline3D
{
namespace
{
// The queue in which the sun's flares and rays are placed for the display drawn.
constexpr Ogre::uint8 kSunQueue = 97;
// The stencil references of the two masked layers.
constexpr Ogre::uint32 kTimeZonesStencil = 1;
constexpr Ogre::uint32 kHighlightStencil = 2;

const char* const kPrimeLines[] = {"HG_Prime Meridian", "HG_Equator", "HG_Terminator", "HG_IDL"};
}

void COrbelline::SetMapSymbolsVisible(bool visible)
{
    if (visible == labelsEnabled)
        return;
    labelsEnabled = visible;
    for (COrbellineObjectsGroup& group : objectsGroups)
        if (Ogre::BillboardSet* points = group.GetPoints())
            if (Ogre::SceneNode* node = points->getParentSceneNode())
                node->setVisible(visible);
    RefreshObjectsGroups(camera);
    UpdateVisibleObjectTypes();
    cameraChanged = true;
    captionsDirty = true;
}

void COrbelline::SetCurrentsVisible(bool visible)
{
    if (visible)
    {
        if (!currents)
        {
            currents = std::make_unique<CCurrents>("currents.SSS", &tuning, italicFont.get(), materialManager.get());
            if (objectPicker)
            {
                currentsPickObjects = objectPicker->PrepareObjects("HCUR_.+", sceneManager, true);
                currents->RegisterPickObjects(*objectPicker);
            }
        }
        currents->SetVisible(true, labelsEnabled);
        currents->SetCameraScale(GetCurrentZoom());
        UpdateVisibleObjectTypes();
        return;
    }
    if (objectPicker)
    {
        for (const CObjectPicker::ObjectPtr& object : currentsPickObjects)
            objectPicker->RemoveObject(object);
        objectPicker->m_LastHits.clear();
    }
    currentsPickObjects.clear();
    currents.reset();
    UpdateVisibleObjectTypes();
}

void COrbelline::SetWeatherEnabled(bool enable)
{
    if (enable == weatherEnabled)
        return;
    weatherEnabled = enable && weather;
    if (!weatherEnabled && weather)
    {
        weather->ClearDrawList();
        weather->UpdateIcons();
    }
    for (COrbellineObjectsGroup& group : objectsGroups)
        group.m_bWeatherLabels = weatherEnabled;
    if (weatherEnabled)
    {
        weather->retryCount = 0;
        weather->RequestUpdate();
        UpdateObjectsGroups(camera, false);
        weather->Update(true);
    }
    cameraChanged = true;
    RefreshObjectsGroups(camera);
    captionsDirty = true;
}

void COrbelline::SetGridVisible(bool visible, bool animated)
{
    if (grid)
    {
        grid->SetVisible(visible, animated);
        if (!(timeZones && timeZones->shown))
            for (const char* line : kPrimeLines)
                if (COrbellineGridPart* part = grid->FindPrimeLinePart(line))
                    part->SetPrimeLinesVisible(visible, animated);
    }
    cameraChanged = true;
    OnScaleChanged(currentScale);
    UpdateArcticStars();
    UpdateVisibleObjectTypes();
}

void COrbelline::UpdateArcticStars()
{
    const bool shown = (grid && grid->IsVisible()) || (timeZones && timeZones->shown) || mode == "Marvessa";
    ShowNodeIfPresent("Arctic_star01", shown);
    ShowNodeIfPresent("Antarctic_star01", shown);
    for (const std::string& name : extraStarMarkers)
        ShowNodeIfPresent(name.c_str(), shown);
}

void COrbelline::SetCloudsEnabled(bool enable, bool keepExisting)
{
    cloudsKeepExisting = keepExisting;
    if (!enable)
    {
        RemoveFogGroup("Default.Clouds");
        RemoveFogGroup("Scattering.Clouds");
        clouds.reset();
        return;
    }
    // A layer that is there stays; asked to keep a layer that is not there,
    // the layer is made as for a plain switch-on: the user asked for clouds.
    if (!clouds)
    {
        SetCloudsEnabled(false, keepExisting);
        clouds = std::make_unique<CSimpleClouds>(sceneManager, lightingEffect.get());
        clouds->Init(&tuning);
    }
    clouds->SetLightingMaterial(lightingMode != 1);
    const auto applyFog = [this](const OrbellineFogSettings& fog) {
        if (clouds)
            clouds->SetFog(fog.start, fog.end, Ogre::ColourValue(fog.red, fog.green, fog.blue, fog.alpha));
    };
    CreateFogGroup("Default.Clouds", applyFog, lightingMode == 1);
    CreateFogGroup("Scattering.Clouds", applyFog, lightingMode != 1);
    clouds->SetScale(currentScale);
}

void COrbelline::SetSkyOptions(bool detailed, bool flag)
{
    if (!starrySky)
        return;
    starrySky->fewerStars = flag;
    starrySky->globeStarsHidden = !detailed;
    if (detailed && !starrySky->AreConstellationsInitialised())
        starrySky->CreateStarMeshes();
    else
        starrySky->ApplyVisibility();
}

void COrbelline::SetLensFlaresEnabled(bool enable)
{
    if (!sun)
        return;
    if (!enable)
        sun->ResetObturation();
    sun->SetLensFlareEnabled(enable);
    if (CLensFlaresSystem* flares = sun->GetLensFlares())
    {
        flares->enabled = enable && !sun->IsDisabled();
        if (!flares->enabled)
            for (CLensFlaresSystem::Flare& flare : flares->flares)
                if (flare.billboard && flare.billboard->GetEntity())
                    flare.billboard->GetEntity()->setVisible(false);
    }
    for (const std::unique_ptr<SunRay>& ray : sun->GetRays().rays)
    {
        ray->enabled = enable;
        if (ray->entity && ray->entity->getParentSceneNode())
            ray->entity->getParentSceneNode()->setVisible(enable);
        if (enable)
            ray->visibilityAlpha = 0.0f;
    }
}

void COrbelline::renderQueueStarted(Ogre::uint8 queueGroupId, const Ogre::String&, bool&)
{
    if (queueGroupId == kSunQueue && sun && cameraManager)
    {
        CSpanModeCameraControl* span = CSpanModeCameraControl::getSingletonPtr();
        UpdateSunForDisplay(*sun, *cameraManager, starrySky.get(), span ? span->GetCurrentDisplay() : -1);
    }

    const int zonesQueue = timeZones ? timeZones->GetRenderQueueGroup() : -1;
    const int highlightQueue = highlighter ? highlighter->m_FillRenderQueueGroup : -1;
    if (queueGroupId != zonesQueue && queueGroupId != highlightQueue)
        return;
    Ogre::RenderSystem* renderSystem = Ogre::Root::getSingleton().getRenderSystem();
    // The marks of the display drawn before go ahead of the first masked queue.
    const bool first = zonesQueue < 0 || highlightQueue < 0 || queueGroupId == std::min(zonesQueue, highlightQueue);
    if (first)
        renderSystem->clearFrameBuffer(Ogre::FBT_STENCIL);
    Ogre::StencilState stencil;
    stencil.enabled = true;
    stencil.compareOp = Ogre::CMPF_GREATER;
    stencil.referenceValue = queueGroupId == zonesQueue ? kTimeZonesStencil : kHighlightStencil;
    stencil.compareMask = 0xFFFFFFFF;
    stencil.writeMask = 0xFFFFFFFF;
    stencil.stencilFailOp = Ogre::SOP_KEEP;
    stencil.depthFailOp = Ogre::SOP_KEEP;
    stencil.depthStencilPassOp = Ogre::SOP_REPLACE;
    stencil.twoSidedOperation = false;
    renderSystem->setStencilState(stencil);
}

void COrbelline::renderQueueEnded(Ogre::uint8 queueGroupId, const Ogre::String&, bool&)
{
    const bool zones = timeZones && queueGroupId == timeZones->GetRenderQueueGroup();
    const bool highlight = highlighter && queueGroupId == highlighter->m_FillRenderQueueGroup;
    if (zones || highlight)
        Ogre::Root::getSingleton().getRenderSystem()->setStencilState(Ogre::StencilState());
}
}
