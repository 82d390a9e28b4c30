#pragma once

#include <CTuningControlListener.h>
#include <LocalClock.h>

#include <OgrePrerequisites.h>
#include <OgreQuaternion.h>
#include <OgreVector.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace CameraInteractionSystem
{
class InteractiveObject;
}

// The interactive objects of a scene's interaction files: loads them, runs
// each once per frame in id order with the right to act ("requires" and
// "blocked_by" taken into account), keeps them quiet for the first cameras of
// a run, and turns the camera toward the target of one running object and
// back. The scene calls Update first in its frame and SetCamera whenever it
// makes a camera current. Load thread for LoadFile and AddToTuning, render
// thread for the rest.
class CameraInteractionController : public CTuningControlListener
{
public:
    enum class TurnState : int32_t
    {
        Idle = 0,
        TurningToTarget = 1,
        OnTarget = 2,
        TurningBack = 3,
    };

    CameraInteractionController();
    ~CameraInteractionController() override;

    // Adds the objects of one file of the resource groups; ids continue
    // across files. A file that does not parse is logged and adds nothing; an
    // element with a wrong type in it is logged with the file name and
    // dropped, keeping its id.
    void LoadFile(const std::string& fileName, Ogre::SceneManager* sceneManager);
    void Update();
    void SetCamera(Ogre::Camera* camera);
    // The controller's keys under the prefix and each named object's under
    // "<prefix>.Actions.<name>".
    void AddToTuning(TuningControl* tuning, const std::string& prefix);
    bool IsObjectFired(const std::string& name) const;

    using ObjectMap = std::map<int32_t, std::unique_ptr<CameraInteractionSystem::InteractiveObject>>;
    const ObjectMap& GetObjects() const { return m_Objects; }
    int32_t GetCurrentTargetId() const { return m_CurrentTargetId; }
    TurnState GetTurnState() const { return m_TurnState; }
    const Ogre::Vector3& GetLookPoint() const { return m_LookPoint; }
    uint64_t GetCameraChangeCount() const { return m_CameraChangeCount; }

private:
    bool IsActivityAllowed() const;
    bool IsBlocked(const CameraInteractionSystem::InteractiveObject& object) const;
    bool AreRequirementsFired(const CameraInteractionSystem::InteractiveObject& object) const;
    void ChooseTarget(const std::vector<int32_t>& candidates);
    void UpdateCameraTurn();
    void StartTurn(TurnState state);
    Ogre::Quaternion ComputeTurnRotation(const Ogre::Vector3& cameraPosition) const;
    void TurnCameraToLookPoint();

    Ogre::Camera* m_Camera = nullptr;
    ObjectMap m_Objects;
    int32_t m_NextId = 1;
    int32_t m_CurrentTargetId = 0;
    Ogre::Vector3 m_LookPoint = Ogre::Vector3::ZERO;
    Ogre::Vector3 m_TurnStartPoint = Ogre::Vector3::ZERO;
    Ogre::Vector3 m_TurnEndPoint = Ogre::Vector3::ZERO;
    TurnState m_TurnState = TurnState::Idle;
    LocalClock m_TurnRamp;
    float m_TurnSpeedToTarget = 3.1415927f;
    float m_TurnSpeedFromTarget = 1.0471976f;
    bool m_ShowDebugInfo = false;
    uint64_t m_NumCamerasToSkip = 8;
    uint64_t m_CameraChangeCount = 0;
    bool m_SuppressAllActivities = false;
    bool m_SkipProbabilityChecks = false;
};
