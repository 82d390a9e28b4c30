#include "Marivelle/Camera/MechFishCameraControl.h"

#include "Marivelle/Camera/StaticControlledCamera.h"

#include <CNoiseRotationManualTime.h>
#include <CNoiseTranslationManualTime.h>
#include <MaterialReloader.h>
#include <RandomGenerators.h>
#include <SetNamedConstantIfExists.h>
#include <SpanModeCameraControl.h>
#include <TuningControl.h>

#include <Overlay/OgreOverlay.h>
#include <Overlay/OgreOverlayContainer.h>
#include <Overlay/OgreOverlayManager.h>
#include <OgreCamera.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>

#include <algorithm>
#include <cmath>

namespace Marivelle3D
{
namespace
{
constexpr float kMechFishCameraControlPi = 3.1415927f;
constexpr float kMechFishCameraControlDegreesToRadians = 0.017453294f;
constexpr float kMechFishCameraControlEpsilon = 1.1920929e-7f;
constexpr float kMechFishCameraControlNoticeableStrength = 1e-6f;
const char* const kFaderName = "Marivelle/Fader";
const char* const kFaderPanel = "FadeInOutPanel";
}

MechFishCameraControl::MechFishCameraControl()
{
    m_FOVTransition.Jump(1.0f, 1.0f);
}

MechFishCameraControl::~MechFishCameraControl()
{
    if (MaterialReloader* reloader = MaterialReloader::getSingletonPtr(); reloader && m_ReloadCallback)
        reloader->RemoveCallback(m_ReloadCallback);
}

void MechFishCameraControl::SetCamera(Ogre::Camera* dynamicCamera, Ogre::Camera* staticCamera)
{
    m_DynamicCamera = dynamicCamera;
    m_StaticCamera = staticCamera;
    m_BaseFOV = dynamicCamera->getFOVy().valueRadians();
    m_FOVTransition.current = m_FOVTransition.start = m_FOVTransition.target = m_BaseFOV;
    m_FOVTransition.elapsed = m_FOVTransition.duration;
    m_DynamicPosition = dynamicCamera->getDerivedPosition();
    m_DynamicOrientation = dynamicCamera->getDerivedOrientation();
    if (staticCamera)
    {
        m_StaticPosition = staticCamera->getDerivedPosition();
        m_StaticOrientation = staticCamera->getDerivedOrientation();
    }
}

void MechFishCameraControl::InitOverlay()
{
    if (m_FaderMaterial)
        return;
    m_FaderMaterial = Ogre::MaterialManager::getSingleton().getByName(kFaderName, Ogre::RGN_AUTODETECT);
    if (Ogre::OverlayManager* overlays = Ogre::OverlayManager::getSingletonPtr())
        m_FaderOverlay = overlays->getByName(kFaderName);
    if (m_FaderOverlay)
        m_FaderOverlay->show();
    // Once only: without its material the fader is set up again on the next
    // call, and a second registration would outlive this object.
    MaterialReloader* reloader = MaterialReloader::getSingletonPtr();
    if (reloader && !m_ReloadCallback)
        m_ReloadCallback = reloader->AddCallback(kFaderName, [this](const std::string&) { ApplyFaderMaterial(); });
    ApplyFaderMaterial();
}

void MechFishCameraControl::ApplyFaderMaterial()
{
    if (!m_FaderOverlay)
        return;
    m_FaderMaterial = Ogre::MaterialManager::getSingleton().getByName(kFaderName, Ogre::RGN_AUTODETECT);
    Ogre::OverlayContainer* panel = m_FaderOverlay->getChild(kFaderPanel);
    if (!panel || !m_FaderMaterial)
        return;
    // Loaded now, so that its program's constants exist before the first frame.
    m_FaderMaterial->load();
    panel->setMaterial(m_FaderMaterial);
}

void MechFishCameraControl::LoadParameters(TuningControl* tuning)
{
    const auto read = [tuning](const char* name, float defaultValue) {
        return tuning ? tuning->GetParameter(name, defaultValue).Value : defaultValue;
    };
    // The zoom values have no defaults of their own: a missing one reads 0.
    m_ZoomedTimeMax = read("Camera.Parameters.Zoom.ZoomedTimeMax", 0.0f);
    m_ZoomedTimeMin = read("Camera.Parameters.Zoom.ZoomedTimeMin", 0.0f);
    m_UnzoomedTimeMax = read("Camera.Parameters.Zoom.UnzoomedTimeMax", 0.0f);
    m_UnzoomedTimeMin = read("Camera.Parameters.Zoom.UnzoomedTimeMin", 0.0f);
    m_ZoomFOVMax = read("Camera.Parameters.Zoom.ZoomFOVMax", 0.0f);
    m_ZoomFOVMin = read("Camera.Parameters.Zoom.ZoomFOVMin", 0.0f);
    m_ZoomTimeMax = read("Camera.Parameters.Zoom.ZoomTimeMax", 0.0f);
    m_ZoomTimeMin = read("Camera.Parameters.Zoom.ZoomTimeMin", 0.0f);
    m_TrackTimeMin = read("Camera.Tracking.TrackTimeMin", 5.0f);
    m_TrackTimeMax = read("Camera.Tracking.TrackTimeMax", 7.0f);
    m_ChangeTargetTimeMin = read("Camera.Tracking.ChangeTargetTimeMin", 1.0f);
    m_ChangeTargetTimeMax = read("Camera.Tracking.ChangeTargetTimeMax", 1.5f);
    m_MaxAngleSpeed = read("Camera.Tracking.MaxAngleSpeed", 60.0f) * kMechFishCameraControlDegreesToRadians;
    m_StartSlowDownAngle = read("Camera.Tracking.StartSlowDownAngle", 6.0f) * kMechFishCameraControlDegreesToRadians;
    m_NextTrackingDolphinAngle = read("Camera.Tracking.NextTrackingDolphinAngle", 90.0f) * kMechFishCameraControlDegreesToRadians;
    m_NextTrackingDolphinMinDistance = read("Camera.Tracking.NextTrackingDolphinMinDistance", 100.0f);
    m_NextTrackingDolphinMaxDistance = read("Camera.Tracking.NextTrackingDolphinMaxDistance", 500.0f);
    m_TimeToSwap = read("Camera.ControlledCamera.TimeToSwap", 1.0f);
    m_TimeToStaticSwap = read("Camera.ControlledCamera.TimeToStaticSwap", 1.0f);
    m_BlackTime = read("Camera.BlackTime", 3.0f);

    m_ZoomFOV = m_BaseFOV * RandomFloat(m_ZoomFOVMin, m_ZoomFOVMax);
    m_FOVTransition.Jump(m_BaseFOV, RandomFloat(m_ZoomTimeMin, m_ZoomTimeMax));
    m_ZoomedCountdown = 0.0f;
    m_UnzoomedCountdown = RandomFloat(m_UnzoomedTimeMin, m_UnzoomedTimeMax);
    m_TrackCountdown = RandomFloat(m_TrackTimeMin, m_TrackTimeMax);
    m_ChangeDuration = RandomFloat(m_ChangeTargetTimeMin, m_ChangeTargetTimeMax);
    m_ChangeCountdown = 0.0f;
}

void MechFishCameraControl::LinkTargetNoiseToCtrl(TuningControl* tuning, const std::string& prefix)
{
    m_TuningListener.SetTuningControl(tuning);
    m_TuningListener.AddParameterLink(prefix + "Strength.x", prefix + "Strength.y", prefix + "Strength.z",
                                      [this](float x, float y, float z) {
                                          m_TargetNoiseStrength = Ogre::Vector3(x, y, z);
                                          m_TargetNoiseEnabled = true;
                                          for (int k = 0; k < 3; ++k)
                                          {
                                              if (std::fabs(m_TargetNoiseStrength[k]) > kMechFishCameraControlNoticeableStrength)
                                                  m_TargetNoiseAxes[k] = true;
                                          }
                                      });
    m_TuningListener.AddParameterLink(prefix + "Frequency.x", prefix + "Frequency.y", prefix + "Frequency.z",
                                      [this](float x, float y, float z) {
                                          m_TargetNoiseFrequency = Ogre::Vector3(x, y, z);
                                      });
}

bool MechFishCameraControl::SwitchCameraMode()
{
    if (m_Elapsed < m_BlackTime)
        return false;
    m_SwitchKind = 2;
    float& countdown = m_StaticSwapCountdown;
    // Fading out: turn back at this opacity, no switch. Fading in after a
    // switch: turn back toward black, and switch again there.
    if (countdown > 0.0f || countdown > -m_TimeToStaticSwap)
    {
        countdown = -countdown;
        return true;
    }
    if (m_SwapClock > -m_TimeToSwap)
        return false;
    if (m_TimeToStaticSwap > 0.0f)
    {
        countdown = m_TimeToStaticSwap;
        return true;
    }
    // Without a fade the camera changes at once.
    countdown = 0.0f;
    m_UseStaticCamera = !m_UseStaticCamera;
    Activate();
    return true;
}

void MechFishCameraControl::Activate()
{
    StaticControlledCamera* camera = GetControlledCamera();
    if (!camera)
        return;
    camera->ClearUserRotation();
    if (m_UseStaticCamera && m_StaticCamera)
    {
        camera->SetFromCamera(m_StaticCamera, false);
        camera->SetPosition(m_StaticPosition);
        camera->SetOrientation(m_StaticOrientation);
        if (CSpanModeCameraControl* span = CSpanModeCameraControl::getSingletonPtr())
            span->SetFOVy(m_StaticCamera->getFOVy().valueRadians());
        camera->SetFOVy(m_BaseFOV);
        return;
    }
    camera->SetFromCamera(m_DynamicCamera, true);
    camera->SetPosition(m_DynamicPosition);
    camera->SetOrientation(m_DynamicOrientation);
    SelectNewTarget();
}

void MechFishCameraControl::Update(float dt)
{
    m_Elapsed += dt;
    m_SwapClock -= dt;
    const float before = m_StaticSwapCountdown;
    m_StaticSwapCountdown = before - dt;
    if (before > 0.0f && m_StaticSwapCountdown <= 0.0f)
    {
        m_UseStaticCamera = !m_UseStaticCamera;
        Activate();
    }
    StaticControlledCamera* camera = GetControlledCamera();
    const Ogre::Vector3 view = camera ? camera->GetWorldDirection() : Ogre::Vector3::ZERO;
    ApplyNoise(dt);
    m_Opacity = FadeOpacity(dt);
    SetFaderConstants(m_Opacity);
    if (m_UseStaticCamera && m_StaticCamera)
        return;
    Ogre::Vector3 point;
    if (camera && TrackingPoint(dt, view, point))
        TurnToward(point, dt);
    UpdateZoom(dt);
}

void MechFishCameraControl::ApplyNoise(float dt)
{
    StaticControlledCamera* camera = GetControlledCamera();
    if (!camera)
        return;
    camera->ClearUserRotation();
    camera->RestoreStoredPose();
    Ogre::SceneNode* node = camera->GetNode();
    if (m_UseStaticCamera)
    {
        if (m_StaticTranslationNoise)
        {
            m_StaticTranslationNoise->m_Time += dt;
            m_StaticTranslationNoise->Modify(node);
        }
        if (m_StaticCamera && m_StaticRotationNoise)
        {
            m_StaticRotationNoise->Modify(node);
            m_StaticRotationNoise->m_Time += dt;
        }
    }
    else if (m_DynamicTranslationNoise)
    {
        m_DynamicTranslationNoise->Modify(node);
        m_DynamicTranslationNoise->m_Time += dt;
    }
}

float MechFishCameraControl::FadeOpacity(float dt)
{
    if (m_BlackScreenEvents.empty())
    {
        if (m_Elapsed < m_BlackTime)
            return 1.0f - m_Elapsed / m_BlackTime;
        if (!(m_TimeToStaticSwap > 0.0f))
            return 0.0f;
        if (m_StaticSwapCountdown > 0.0f)
            return 1.0f - m_StaticSwapCountdown / m_TimeToStaticSwap;
        if (m_SwitchKind == 2)
            return 1.0f - std::min(std::fabs(m_StaticSwapCountdown) / m_TimeToStaticSwap, 1.0f);
        return 0.0f;
    }
    const bool fadingOut = m_EventFadeTime < 0.0f;
    // The update after the events leaves the time where they ran.
    if (m_EventsFired)
        m_EventsFired = false;
    else
        m_EventFadeTime += dt;
    if (m_EventFadeTime >= 0.0f && fadingOut)
    {
        m_EventFadeTime = 0.0f;
        // A copy: an event may queue further events.
        const std::map<std::string, int> events = m_BlackScreenEvents;
        for (const auto& [name, value] : events)
        {
            if (m_EventCallback)
                m_EventCallback(value, name);
        }
        m_EventsFired = true;
    }
    if (m_EventFadeTime >= m_EventFadeDuration)
    {
        m_EventFadeTime = 0.0f;
        m_BlackScreenEvents.clear();
        m_EventsFired = false;
        return 0.0f;
    }
    return 1.0f - (std::cos((1.0f - std::fabs(m_EventFadeTime) / m_EventFadeDuration) * kMechFishCameraControlPi) + 1.0f) / 2.0f;
}

void MechFishCameraControl::SetFaderConstants(float opacity)
{
    if (!m_FaderMaterial || m_FaderMaterial->getNumTechniques() == 0)
        return;
    Ogre::Technique* technique = m_FaderMaterial->getTechnique(0);
    if (technique->getNumPasses() == 0 || !technique->getPass(0)->hasFragmentProgram())
        return;
    const Ogre::GpuProgramParametersSharedPtr parameters = technique->getPass(0)->getFragmentProgramParameters();
    SetNamedConstantIfExists(parameters, "opacity", opacity);
    if (std::fabs(opacity) < kMechFishCameraControlEpsilon)
        SetNamedConstantIfExists(parameters, "color", m_FadeColour);
}
}
