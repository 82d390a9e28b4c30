#pragma once

#include "Shoalmere/Camera/CCamera.h"
#include "Shoalmere/Camera/Object.h"

#include <CNoiseRotation.h>
#include <CNoiseTranslation.h>
#include <CRandomSelector.h>
#include <CTuningControlListener.h>
#include <LocalClock.h>

#include <memory>
#include <string>
#include <vector>

namespace Shoalmere3D
{
// Wanders the camera it holds between the views of its camera list (scene
// cameras): it rests on a view for a random time with a hand-held sway of
// rotation and translation noise, plays the view's path when the view has
// one, holds at its end, then flies to a neighbouring view, the least used
// one that is not the view it came from when there is a choice. The sway
// fades to a lower level while the camera moves. Distances are scene units,
// times engine seconds, angles radians. Its keys sit below a tuning prefix
// and act at once (MoveSpeed from the next path or flight on). Set up on the
// load thread; Update runs on the render thread for the control that holds
// the scene's camera.
class CameraControl : public CCamera, public CTuningControlListener
{
public:
    enum State
    {
        Resting = 0,
        PlayingPath = 1,
        HoldingAtPathEnd = 2,
        Flying = 3,
    };

    // One view: its scene camera, the node that carries it with its path,
    // the other views with the count of flights to each, the view last flown
    // to or arrived from and the views not to fly back to (the selector's
    // exclusions), and the path's playback speed.
    struct CameraRecord
    {
        Ogre::Camera* camera = nullptr;
        std::unique_ptr<Object> object;
        CRandomSelector<CameraRecord*> neighbours;
        float pathSpeed = 0.0f;
    };

    explicit CameraControl(Ogre::SceneManager* sceneManager);
    ~CameraControl() override;

    // Links the keys below the prefix (a "." is added when it lacks one),
    // each made with its default when missing.
    void AddToTuningControl(TuningControl& tuning, const std::string& prefix);
    // The views, in the scene's order; PrepareCameras reads them.
    void AddCamera(Ogre::Camera* camera) { m_Cameras.push_back(camera); }
    const std::vector<Ogre::Camera*>& GetCameras() const { return m_Cameras; }
    // Makes the views' records and starts resting on a random one.
    void PrepareCameras();
    // Per frame, with a camera held: the state's step, then the held
    // camera's node takes the view's pose with the sway around it.
    void Update(const Ogre::FrameEvent& event) override;

    State GetState() const { return m_State; }
    // The view in use (the one flown from during a flight) and the one flown to; null when none.
    const CameraRecord* GetCurrentView() const { return m_Current; }
    const CameraRecord* GetNextView() const { return m_Next; }
    const std::vector<std::unique_ptr<CameraRecord>>& GetViews() const { return m_Records; }
    float GetFlightDuration() const { return m_FlightDuration; }
    float GetMoveSpeed() const { return m_MoveSpeed; }
    const CNoiseRotation& GetRotationNoise() const { return m_RotationNoise; }
    const CNoiseTranslation& GetTranslationNoise() const { return m_TranslationNoise; }

private:
    // The sway's strength for a fade value f in [0, 1]: full at 1, MinNoiseLevel at 0.
    void ApplyNoiseLevel(float fade);
    // Reads the noise clock.
    float NoiseTime();
    // The noise clock counts down from a random rest or hold time.
    void StartCountdown();
    // Leaves the view by a path or a flight; the noise clock then counts the move's time up from 0.
    void StartMove(void (CameraControl::*start)());
    void StartPath();
    // Picks the next view and prepares the flight to it.
    void StartFlight();
    void FlyStep();
    void PlayPathStep();
    // The held camera's node takes the current view's world pose, then the sway.
    void FollowView();
    void ChangeRadius(float& stored, float value);

    std::vector<Ogre::Camera*> m_Cameras;
    std::vector<std::unique_ptr<CameraRecord>> m_Records;
    CNoiseRotation m_RotationNoise;
    CNoiseTranslation m_TranslationNoise;
    LocalClock m_NoiseClock;
    CameraRecord* m_Current = nullptr;
    CameraRecord* m_Next = nullptr;
    State m_State = Resting;
    NodePose m_FlightStart;
    NodePose m_FlightEnd;
    float m_FlightStartFov = 0.0f;
    float m_FlightEndFov = 0.0f;
    float m_FlightDuration = 0.0f;

    float m_FadeTime = 2.0f;
    float m_MinNoiseLevel = 0.3f;
    float m_TimeMin = 3.0f;
    float m_TimeMax = 6.0f;
    Ogre::Vector3 m_RotationStrength{0.2f, 0.2f, 0.0f};
    Ogre::Vector3 m_TranslationStrength{200.0f, 200.0f, 200.0f};
    float m_NoiseLevel = 1.0f;
    float m_MoveSpeed = 100.0f;
    float m_CameraTunnelRadius = 20.0f;
    float m_NextCameraRadius = 3000.0f;
};
}
