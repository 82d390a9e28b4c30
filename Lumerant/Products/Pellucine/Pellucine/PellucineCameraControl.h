#pragma once

#include <CNoiseCoord.h>
#include <CTuningControlListener.h>

#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <atomic>
#include <string>

namespace Pellucine3D
{
// Links prefix + "Strength.x/y/z" (each axis switched on once it is not 0)
// and prefix + "Frequency.x/y/z" to the noise.
void LinkNoiseToTuning(CTuningControlListener& listener, const std::string& prefix, CNoiseCoord& noise);

// The desk camera's look: it rests on the default target and, when the
// scene turns it to one of three targets, swings over in the turn time while
// zooming in, shows the target for the show time, swings back zooming out
// and shows the default target once more before it takes a new target. The
// look-at point drifts with a noise. The camera looks from its parent node.
// Render thread, once a frame; the host writes the two flags from any thread.
class PellucineCameraControl : public CTuningControlListener
{
public:
    PellucineCameraControl();

    void LinkTargetNoiseToCtrl(TuningControl& tuning, const std::string& prefix);
    // Advances the turn and the show by dt seconds, then aims and zooms the camera.
    void Update(float dt);
    // No turn under way and none shown: a new target may be taken.
    bool IsIdleAtDefault() const;
    void TurnTo(Ogre::SceneNode* target) { m_To = target; }

    Ogre::Camera* m_Camera = nullptr;
    Ogre::SceneNode* m_DefaultTarget = nullptr;
    Ogre::SceneNode* m_Targets[3] = {nullptr, nullptr, nullptr};
    Ogre::Vector3 m_LookAt = Ogre::Vector3::ZERO;
    Ogre::SceneNode* m_From = nullptr;
    Ogre::SceneNode* m_To = nullptr;
    // 0..1 along the turn; 1 while a target is shown.
    float m_Progress = 0.0f;
    float m_ShowRemaining = 0.0f;
    float m_ShowTime = 2.0f;
    float m_TurnTime = 2.0f;
    float m_TurnElapsed = 0.0f;
    // Vertical fields of view, radians.
    float m_CurrentFOV = 0.6f;
    float m_ZoomFOV = 0.5f;
    float m_BaseFOV = 0.6f;
    // The widest horizontal field of view the camera may show.
    float m_MaxFOV = 6.2831855f;
    float m_FOVScale = 1.0f;
    CNoiseCoord m_TargetNoise;
    float m_NoiseTime = 0.0f;
    std::atomic<bool> m_NoisePaused{false};
    bool m_StayAtDefault = false;
    // Zooms half as far (a single display chosen for the wallpaper).
    std::atomic<bool> m_HalfZoom{false};

private:
    // The aspect of the picture the camera draws now.
    float CurrentAspect() const;
};
}
