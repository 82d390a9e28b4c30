#pragma once

#include <CTuningControlListener.h>
#include <LocalClock.h>

#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class NodeObject;

// One named thing of an interaction file: triggers that decide when its
// action starts, and a camera target that the camera may look at while the
// action runs. After an action the triggers must be false for a frame before
// it can start again. A set-up object is evaluated only at camera changes and
// never runs. The controller owns the objects. Render thread.
namespace CameraInteractionSystem
{
class Action;
class Trigger;

enum class ConditionType : int32_t
{
    AnyTrigger = 0,
    AllTriggers = 1,
};

class InteractiveObject : public CTuningControlListener
{
public:
    InteractiveObject(const std::string& name, const nlohmann::json& element, Ogre::SceneManager* sceneManager);
    ~InteractiveObject() override;

    // One frame; true while the action runs, also in the frame it starts.
    virtual bool Update(bool active, bool skipProbabilityChecks);
    virtual bool HasCameraTarget() const;
    // The target position the last Update published; zero when none.
    virtual const Ogre::Vector3& GetCameraTargetPosition() const;
    // A camera change: triggers wait again, the action rests.
    virtual void Reset(Ogre::Camera* camera);
    // "<prefix>.CameraRotationDelay", ".TargetingDuration", the first
    // trigger's keys under ".Trigger" and the action's under ".Action".
    virtual void AddToTuning(TuningControl* tuning, const std::string& prefix);

    // The trigger condition of one frame.
    bool EvaluateTriggers(bool active, bool skipProbabilityChecks);

    const std::string& GetName() const { return m_Name; }
    bool IsRunning() const { return m_Running; }
    bool IsFired() const { return m_Fired; }
    bool IsSetupAction() const { return m_SetupAction; }
    const std::vector<std::string>& GetRequires() const { return m_Requires; }
    const std::vector<std::string>& GetBlockedBy() const { return m_BlockedBy; }
    Action* GetAction() const { return m_Action.get(); }

private:
    void UpdateCameraTarget();
    bool UpdateSetup(bool active, bool skipProbabilityChecks);
    void ResetTriggers();

    std::string m_Name;
    bool m_Running = false;
    bool m_Armed = true;
    Ogre::Vector3 m_TargetPosition = Ogre::Vector3::ZERO;
    std::vector<std::unique_ptr<Trigger>> m_Triggers;
    std::unique_ptr<Action> m_Action;
    ConditionType m_ConditionType = ConditionType::AnyTrigger;
    Ogre::Camera* m_Camera = nullptr;
    NodeObject* m_CameraTarget = nullptr;
    float m_RotationDelay = 0.0f;
    float m_RotationDuration = 0.0f;
    LocalClock m_RotationRamp;
    bool m_Fired = false;
    std::vector<std::string> m_Requires;
    std::vector<std::string> m_BlockedBy;
    bool m_SetupAction = false;
};

// A new object for a JSON object with "name"; null for any other element.
// A "name" that is no string throws nlohmann::json::type_error.
std::unique_ptr<InteractiveObject> CreateInteractiveObject(const nlohmann::json& element,
                                                           Ogre::SceneManager* sceneManager);
}
