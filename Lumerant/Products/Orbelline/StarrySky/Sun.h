#pragma once

#include "Orbelline/StarrySky/SkyOccluder.h"
#include "Orbelline/StarrySky/SunRaySystem.h"

#include <CTuningControlListener.h>

#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <map>
#include <memory>

namespace Orbelline3D
{
class CLensFlaresSystem;
class COrbellineCameraManager;

// The sun of the globe and of the sky: the billboard "bb2_Sun01" placed
// 3e8 units out where the scene time puts the sun, facing the camera and
// rolling slowly; the directional light "Sun" aimed from it; its lens
// flares and rays; and, per display, how much of it is seen. The owning
// scene calls Init while it builds, Update once per frame and, when
// render-queue group 97 starts for a display, UpdateObturation and then the
// flares' Update with GetObturation. Render thread.
class CSun : public CTuningControlListener
{
public:
    CSun();
    ~CSun() override;

    // Takes the scene's sun, light, flares ("Flare00.jpg" ... "Flare16.jpg")
    // and rays. Without "bb2_Sun01" it only keeps the scene manager and the
    // tuning control.
    void Init(Ogre::SceneManager* sceneManager, TuningControl* tuning);
    // Places, aims, faces and rolls the sun for the current camera; the
    // animation speed runs the rays' clocks.
    void Update(COrbellineCameraManager& cameras, float animationSpeed);
    // The sun's visibility for the display being drawn (key -1 without span
    // mode), from the viewport and the rays hidden by the globe or the occluder.
    void UpdateObturation(COrbellineCameraManager& cameras, const SkyOccluder& occluder, int displayKey);
    // The visibility summed over the displays, at most 1.
    float GetObturation() const;
    // Forgets every display's visibility and puts the flares out.
    void ResetObturation();
    // Gives every flare its size times factor in pixels of the span.
    void SetLensFlaresBrightness(float factor);

    Ogre::SceneNode* GetNode() const { return m_Node; }
    Ogre::Entity* GetEntity() const { return m_Entity; }
    Ogre::Light* GetLight() const { return m_Light; }
    CLensFlaresSystem* GetLensFlares() const { return m_LensFlares.get(); }
    SunRaySystem& GetRays() { return m_Rays; }
    float GetSunScale() const { return m_SunScale; }
    float GetRollAngle() const { return m_RollAngle; }
    bool IsLensFlareEnabled() const { return m_LensFlareEnabled; }
    void SetLensFlareEnabled(bool enabled) { m_LensFlareEnabled = enabled; }
    bool IsDisabled() const { return m_Disabled; }
    void SetDisabled(bool disabled) { m_Disabled = disabled; }

    // The sun node's distance from the globe's centre.
    static constexpr float kDistance = 3e8f;

protected:
    Ogre::SceneManager* m_SceneManager = nullptr;
    // Null while the scene has no sun.
    Ogre::SceneNode* m_Node = nullptr;
    Ogre::Entity* m_Entity = nullptr;
    std::unique_ptr<CLensFlaresSystem> m_LensFlares;
    Ogre::Light* m_Light = nullptr;
    float m_SunScale = 0.0f;
    std::map<int, float> m_Visibility;
    float m_RollAngle;
    float m_RollNoiseSpeed = 0.0f;
    float m_RollSpeedOnCameraMove = 0.0f;
    // The user's lens-flare switch.
    bool m_LensFlareEnabled = true;
    // Stops the visibility, the rays and the flares' placement.
    bool m_Disabled = false;
    SunRaySystem m_Rays;
    float m_AnimationSpeed = 1.0f;
    float m_NoiseTime = 0.0f;
    float m_NoiseFrequency = 0.0f;
    float m_NoiseScale = 0.0f;
    float m_NoiseStrength = 0.0f;
    Ogre::Vector3 m_Position = Ogre::Vector3::ZERO;

private:
    void AddToTuning();
    void AddLensFlares(Ogre::SceneManager* sceneManager, TuningControl* tuning);
    void SetScaleFactor(float factor);
    // Puts the node where the scene time has the sun and aims the light from it.
    void Place();
    void Roll(Ogre::Camera* camera);
    // The sun's direction on a plane just inside the camera's near plane.
    Ogre::Vector3 Anchor(Ogre::Camera* camera) const;

    // The camera's right and up vectors against the sun's direction last
    // frame; the first frame of a sun sees no camera move.
    bool m_HasLastDots = false;
    float m_LastRightDot = 0.0f;
    float m_LastUpDot = 0.0f;
};
}
