#include "Orbelline/StarrySky/LensFlaresSystem.h"

#include "Orbelline/StarrySky/LensFlareBillBoard.h"

#include <FlareLine.h>
#include <SpanModeCameraControl.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreViewport.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Orbelline3D
{
namespace
{
const float kRadiansPerDegree = 0.017453292f;
}

CLensFlaresSystem::CLensFlaresSystem(Ogre::SceneManager* sceneManager)
    : m_SceneManager(sceneManager)
{
}

CLensFlaresSystem::~CLensFlaresSystem() = default;

void CLensFlaresSystem::AddToTuningControl(const std::string& prefix, TuningControl* tuning)
{
    SetTuningControl(tuning);
    GetParameter(prefix + "HideAngleMin", 0.5f);
    GetParameter(prefix + "HideAngleMax", 7.0f);
    AddParameterLink(prefix + "HideAngleMin", prefix + "HideAngleMax", [this](float minimum, float maximum) {
        hideAngleMin = minimum * kRadiansPerDegree;
        hideAngleMax = maximum * kRadiansPerDegree;
    });
    for (size_t i = 0; i < flares.size(); ++i)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "Flare%.02i.", static_cast<int>(i));
        const std::string flarePrefix = prefix + name;
        GetParameter(flarePrefix + "Size", 200.0f);
        GetParameter(flarePrefix + "Position", static_cast<float>(i + 1) * 0.1f);
        GetParameter(flarePrefix + "Alpha", 1.0f);
        Flare& flare = flares[i];
        AddParameterLink(flarePrefix + "Size", [&flare](float size) {
            flare.size = size;
            flare.billboard->halfSize = size;
            flare.billboard->CreateMesh();
        });
        AddParameterLink(flarePrefix + "Position", [&flare](float position) { flare.position = position; });
        AddParameterLink(flarePrefix + "Alpha", [&flare](float alpha) { flare.alpha = alpha; });
    }
}

void CLensFlaresSystem::SetEnabled(bool on)
{
    enabled = on;
    if (on)
        return;
    for (Flare& flare : flares)
        if (flare.billboard && flare.billboard->GetEntity())
            flare.billboard->GetEntity()->setVisible(false);
}

void CLensFlaresSystem::Update(float visibility)
{
    Ogre::Viewport* viewport = m_SceneManager ? m_SceneManager->getCurrentViewport() : nullptr;
    Ogre::Camera* camera = viewport ? viewport->getCamera() : nullptr;
    if (!enabled || !camera)
        return;

    Ogre::Matrix4 projection = camera->getProjectionMatrix();
    int width = viewport->getActualWidth();
    int height = viewport->getActualHeight();
    // In span mode the flare line crosses the whole spanned picture.
    CSpanModeCameraControl* span = CSpanModeCameraControl::getSingletonPtr();
    const SpanDisplayRect* display = nullptr;
    if (span && span->GetCurrentDisplay() >= 0 && size_t(span->GetCurrentDisplay()) < span->GetDisplayRects().size())
    {
        const int current = span->GetCurrentDisplay();
        display = &span->GetDisplayRects()[size_t(current)];
        camera->setCustomProjectionMatrix(false);
        span->UpdateCamera();
        projection = camera->getProjectionMatrix();
        camera->setCustomProjectionMatrix(false);
        span->SetCurrentDisplay(current);
        width = int(float(int(span->GetSpanRect().w)) * pixelFactor);
        height = int(float(int(span->GetSpanRect().h)) * pixelFactor);
    }
    CLensFlareBillBoard::FlareScale = float(height) / referenceHeight;

    const Ogre::Vector4 clip = projection * camera->getViewMatrix() * Ogre::Vector4(lightPosition);
    const Ogre::Vector2 light((clip.x / clip.w + 1.0f) * 0.5f * float(width),
                              (0.5f - clip.y / clip.w * 0.5f) * float(height));
    const float angle = FlareLine::Angle(light, width, height);

    const Ogre::Vector3 towardsLight = (lightPosition - camera->getDerivedPosition()).normalisedCopy();
    const float viewAngle =
        std::acos(std::clamp(camera->getDerivedDirection().dotProduct(towardsLight), -1.0f, 1.0f));
    // Equal angles make the fade a step at that angle.
    const float range = hideAngleMax - hideAngleMin;
    const float fade = range > 0.0f ? std::clamp((viewAngle - hideAngleMin) / range, 0.0f, 1.0f)
                                    : (viewAngle >= hideAngleMin ? 1.0f : 0.0f);
    visibility *= fade;

    for (Flare& flare : flares)
    {
        Ogre::Vector2 point = FlareLine::PointAt(light, float(width), float(height), flare.position);
        if (display)
        {
            point.x -= (display->x + 0.5f) * float(width);
            point.y += (display->y + 0.5f + display->h - 1.0f) * float(height);
        }
        CLensFlareBillBoard& billboard = *flare.billboard;
        billboard.GetEntity()->setVisible(true);
        billboard.screenX = point.x;
        billboard.screenY = point.y;
        billboard.SetAlpha(std::clamp(visibility * flare.alpha, 0.0f, 1.0f) * brightness);
        billboard.rotation = angle;
        billboard.UpdateShaderConstants();
    }
}
}
