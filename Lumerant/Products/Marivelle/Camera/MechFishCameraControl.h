#pragma once

#include <Common/Transitions/TTransition.h>

#include <CTuningControlListener.h>

#include <OgreColourValue.h>
#include <OgreMaterial.h>
#include <OgrePrerequisites.h>
#include <OgreQuaternion.h>
#include <OgreVector.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class CNoiseRotationManualTime;
class CNoiseTranslationManualTime;
class TuningControl;

namespace Ogre
{
class Overlay;
}

namespace Marivelle3D
{
class Unit;
class UnitManager;

// Drives the process-wide controlled camera of an open-sea scene in one of
// two modes: static (the scene's "Camera02" pose with drifting noise) or
// dynamic (from "Camera01" it follows one unit of a UnitManager, turning
// toward it at a limited angular speed, now and then blending over to
// another unit in view, and slowly zooming in and out). The full-screen fader
// ("Marivelle/Fader") fades in at the start, covers each mode switch and can
// black the screen out while the owner runs queued events. The scene owns it
// as a member and calls Update once a frame on its update thread.
// MechFishCameraControl.cpp: set-up, modes and the fader;
// MechFishCameraTracking.cpp: targets, turning and zoom.
class MechFishCameraControl
{
public:
    // Runs one queued black-screen event: its value and its name.
    using EventCallback = std::function<void(int value, const std::string& name)>;

    MechFishCameraControl();
    ~MechFishCameraControl();
    MechFishCameraControl(const MechFishCameraControl&) = delete;
    MechFishCameraControl& operator=(const MechFishCameraControl&) = delete;

    // The scene's dynamic ("Camera01") and static ("Camera02") cameras: their
    // world poses now, and the dynamic one's field of view as the base.
    void SetCamera(Ogre::Camera* dynamicCamera, Ogre::Camera* staticCamera);
    // Finds the fader's material and overlay and shows the overlay.
    void InitOverlay();
    // Gives the fader's panel its material (again, after a reload).
    void ApplyFaderMaterial();
    // Reads the camera's parameters and draws the first zoom and tracking times.
    void LoadParameters(TuningControl* tuning);
    // Links prefix + "Strength.x/y/z" and "Frequency.x/y/z" to the target noise.
    void LinkTargetNoiseToCtrl(TuningControl* tuning, const std::string& prefix);
    // Follows a unit of the manager drawn at random (none: the target stays).
    void SelectRandomTarget(UnitManager* unitManager);
    // Once a frame, dt seconds: the mode switch, the camera's noise, the
    // fader, then in the dynamic mode the tracking and the zoom.
    void Update(float dt);
    // Asks for a switch between the modes behind a fade; ignored (false)
    // while the start fade runs or before the swap time has passed. During a
    // fade it turns the fade back: before the switch no switch happens,
    // after it the switch happens again.
    bool SwitchCameraMode();
    // Places the controlled camera for the selected mode.
    void Activate();
    // Follows a unit in view, else the nearest (none: the target stays).
    void SelectNewTarget();
    // A unit other than the current target within the distance range and the
    // view angle of direction, drawn at random; null when there is none.
    Unit* FindTargetInView(const Ogre::Vector3& direction);
    void SetSwitchCallback(std::function<void()> callback) { m_SwitchCallback = std::move(callback); }

    // Forgets both targets (their units are going).
    void ClearTargets() { m_CurrentTarget = m_PreviousTarget = nullptr; }
    Unit* GetCurrentTarget() const { return m_CurrentTarget; }
    Unit* GetPreviousTarget() const { return m_PreviousTarget; }
    // The fader's opacity of the last update: 0 clear, 1 the fade colour.
    float GetOpacity() const { return m_Opacity; }
    const TFloatTransition& GetFOVTransition() const { return m_FOVTransition; }
    const Ogre::MaterialPtr& GetFaderMaterial() const { return m_FaderMaterial; }
    Ogre::Overlay* GetFaderOverlay() const { return m_FaderOverlay; }

    // The scene's camera noise (not owned); the static ones drift the static
    // pose, the dynamic translation the dynamic one.
    CNoiseTranslationManualTime* m_StaticTranslationNoise = nullptr;
    CNoiseRotationManualTime* m_StaticRotationNoise = nullptr;
    CNoiseTranslationManualTime* m_DynamicTranslationNoise = nullptr;
    CNoiseRotationManualTime* m_SpareNoise = nullptr;

    float m_BaseFOV = 1.0f;
    float m_ZoomFOV = 0.3f;
    // Zoom factors of the base field of view; times in seconds.
    float m_ZoomFOVMax = 0.8f;
    float m_ZoomFOVMin = 0.7f;
    float m_ZoomTimeMax = 0.6f;
    float m_ZoomTimeMin = 0.3f;
    float m_ZoomedCountdown = 0.0f;
    float m_ZoomedTimeMax = 2.0f;
    float m_ZoomedTimeMin = 1.0f;
    float m_UnzoomedCountdown = 2.0f;
    float m_UnzoomedTimeMax = 2.0f;
    float m_UnzoomedTimeMin = 1.0f;
    bool m_Zoomed = false;

    // The target noise, kept for the scene; no computation here reads it.
    Ogre::Vector3 m_TargetNoiseStrength = Ogre::Vector3::ZERO;
    bool m_TargetNoiseEnabled = true;
    bool m_TargetNoiseAxes[3] = {false, false, false};
    Ogre::Vector3 m_TargetNoiseFrequency = Ogre::Vector3::ZERO;

    float m_TrackCountdown = 0.0f;
    float m_TrackTimeMin = 0.0f;
    float m_TrackTimeMax = 0.0f;
    float m_ChangeDuration = 0.0f;
    float m_ChangeCountdown = 0.0f;
    float m_ChangeTargetTimeMin = 0.0f;
    float m_ChangeTargetTimeMax = 0.0f;
    // Radians: the widest angle between the view and a next target.
    float m_NextTrackingDolphinAngle = 1.5707964f;
    float m_NextTrackingDolphinMinDistance = 100.0f;
    float m_NextTrackingDolphinMaxDistance = 500.0f;
    // Radians per second; below the slow-down angle the turn slows.
    float m_MaxAngleSpeed = 1.5707964f;
    float m_StartSlowDownAngle = 0.034906585f;
    // Falls by the frame time; a switch starts only at or below −m_TimeToSwap.
    float m_SwapClock = 0.0f;
    float m_TimeToSwap = 2.0f;
    float m_Elapsed = 0.0f;
    // Seconds of the fade-in at the start.
    float m_BlackTime = 2.0f;
    bool m_UseStaticCamera = false;
    // Positive while fading out toward a switch, negative while fading in.
    float m_StaticSwapCountdown = 0.0f;
    // Seconds of each half of the switch fade.
    float m_TimeToStaticSwap = 2.0f;
    // 0 no switch yet, 2 a switch of the static camera.
    int32_t m_SwitchKind = 0;

    // The black-screen fade the owner drives: each half lasts the duration;
    // the time runs from −duration (clear) through 0 (black, the events run)
    // to +duration (clear again).
    float m_EventFadeDuration = 2.0f;
    float m_EventFadeTime = 0.0f;
    Ogre::ColourValue m_FadeColour{0.007674f, 0.29f, 0.39f, 1.0f};
    // Run once each, in name order, at full black.
    std::map<std::string, int> m_BlackScreenEvents;
    bool m_EventsFired = false;
    EventCallback m_EventCallback;

private:
    // The fader's opacity of this update, running the black-screen events.
    float FadeOpacity(float dt);
    void SetFaderConstants(float opacity);
    // The camera's pose before the tracking: the stored pose with its noise.
    void ApplyNoise(float dt);
    // Where the view should look in this update; false without a target.
    bool TrackingPoint(float dt, const Ogre::Vector3& view, Ogre::Vector3& point);
    void TurnToward(const Ogre::Vector3& point, float dt);
    void UpdateZoom(float dt);
    void SetFOV(float fov);
    // Heads the field-of-view transition for value from where it is.
    void StartFOVTransition(float value);

    Ogre::Camera* m_DynamicCamera = nullptr;
    Ogre::Camera* m_StaticCamera = nullptr;
    Ogre::MaterialPtr m_FaderMaterial;
    Ogre::Overlay* m_FaderOverlay = nullptr;
    uint64_t m_ReloadCallback = 0;
    TFloatTransition m_FOVTransition;
    CTuningControlListener m_TuningListener;
    UnitManager* m_UnitManager = nullptr;
    Unit* m_CurrentTarget = nullptr;
    Unit* m_PreviousTarget = nullptr;
    Ogre::Vector3 m_DynamicPosition = Ogre::Vector3::ZERO;
    Ogre::Quaternion m_DynamicOrientation = Ogre::Quaternion::IDENTITY;
    Ogre::Vector3 m_StaticPosition = Ogre::Vector3::ZERO;
    Ogre::Quaternion m_StaticOrientation = Ogre::Quaternion::IDENTITY;
    std::function<void()> m_SwitchCallback;
    float m_Opacity = 0.0f;
};
}
