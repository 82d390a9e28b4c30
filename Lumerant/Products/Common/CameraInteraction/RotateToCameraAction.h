#pragma once

#include "Action.h"

#include <CNoiseRotation.h>
#include <CNoiseTranslation.h>
#include <LocalClock.h>

#include <OgreVector.h>

#include <nlohmann/json_fwd.hpp>

// Turns a node about its local Z axis toward the camera, with noise, and back
// ("RotateToCamera"). The object's forward is its +Y axis. It starts only for
// a camera within "range" and within "angle_limit" of its forward, turns at
// "angle_speed" (radians per second), and turns back from where it got to
// when the camera leaves that reach; it rests once back. A scene's own
// turning actions derive from it.
namespace CameraInteractionSystem
{
class RotateToCameraAction : public Action
{
public:
    RotateToCameraAction(const nlohmann::json& object, Ogre::SceneManager* sceneManager);

    bool Start(bool active) override;
    bool Update(bool active) override;
    // Takes the camera; the object rests facing its start pose, or, when
    // ".TurnAwayOnCameraChange" is set, facing away from the new camera.
    void Reset(Ogre::Camera* camera) override;
    void AddToTuning(TuningControl* tuning, const std::string& prefix) override;

    // How far the turn toward the camera has got, 0..1.
    float GetProgress() const { return m_Progress; }

protected:
    // The signed angle about world Z from the object's forward at rest to the
    // camera, in (-pi, pi]; 0 without node or camera.
    float Yaw();
    // From the camera to the node; the largest float without either.
    float Distance() const;
    // The turn ramp brought up to now: 0 when a turn starts, 1 facing the
    // camera, running on past 1 while the object holds its turn.
    float ReadTurnRamp();
    // The turn ramp's rate per second: above 0 while turning toward the
    // camera, below 0 while turning back, 0 at rest.
    float TurnRampRate() const { return m_TurnRamp.speed; }

    Ogre::SceneNode* m_Node = nullptr;
    Ogre::Camera* m_Camera = nullptr;

private:
    bool InReach(float yaw, float distance);
    // Turns the node by the yaw times the progress and adds the noise.
    void Apply(float yaw);

    LocalClock m_TurnRamp;
    float m_Progress = 0.0f;
    float m_AngleSpeed = 0.5235988f;
    float m_AngleLimit = 6.2831855f;
    float m_Range = 200.0f;
    bool m_TurnAwayOnCameraChange = false;
    float m_ActivityTimeLimit = 0.0f;
    LocalClock m_ActivityRamp;
    CNoiseRotation m_NoiseRotation;
    CNoiseTranslation m_NoiseTranslation;
    Ogre::Vector3 m_RotationStrength = Ogre::Vector3::ZERO;
    Ogre::Vector3 m_TranslationStrength = Ogre::Vector3::ZERO;
};
}
