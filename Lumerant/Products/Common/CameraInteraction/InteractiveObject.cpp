#include "InteractiveObject.h"

#include "Action.h"
#include "ActionFactory.h"
#include "JsonValues.h"
#include "Trigger.h"
#include "TriggerFactory.h"

#include <NodeObject.h>

#include <nlohmann/json.hpp>

namespace CameraInteractionSystem
{
namespace
{
// Durations at most this long mean that the target is offered without limit.
constexpr float kUnlimited = 1.1920929e-7f;
}

std::unique_ptr<InteractiveObject> CreateInteractiveObject(const nlohmann::json& element,
                                                           Ogre::SceneManager* sceneManager)
{
    if (!element.is_object() || !element.contains("name"))
        return nullptr;
    return std::make_unique<InteractiveObject>(element.at("name").get<std::string>(), element, sceneManager);
}

InteractiveObject::InteractiveObject(const std::string& name, const nlohmann::json& element,
                                     Ogre::SceneManager* sceneManager)
    : m_Name(name)
{
    const auto triggers = element.find("triggers");
    if (triggers != element.end() && triggers->is_array())
        for (const nlohmann::json& value : *triggers)
            if (std::unique_ptr<Trigger> trigger = CreateTrigger(value, sceneManager))
                m_Triggers.push_back(std::move(trigger));
    const auto action = element.find("action");
    if (action != element.end())
        m_Action = CreateAction(*action, sceneManager);
    std::string target;
    if (ReadString(element, "camera_target", target))
        m_CameraTarget = FindNodeObject(sceneManager, target);
    std::string condition;
    if (ReadString(element, "condition_type", condition) && condition == "AllTriggers")
        m_ConditionType = ConditionType::AllTriggers;
    ReadFloat(element, "camera_rotation_delay", m_RotationDelay);
    ReadFloat(element, "camera_rotation_duration", m_RotationDuration);
    ReadNames(element, "requires", m_Requires);
    ReadNames(element, "blocked_by", m_BlockedBy);
    ReadBool(element, "setup_action", m_SetupAction);
}

InteractiveObject::~InteractiveObject() = default;

bool InteractiveObject::EvaluateTriggers(bool active, bool skipProbabilityChecks)
{
    const bool all = m_ConditionType == ConditionType::AllTriggers;
    if (m_Triggers.empty())
        return all;
    for (const std::unique_ptr<Trigger>& trigger : m_Triggers)
    {
        const bool value = trigger->Evaluate(m_Camera, active, skipProbabilityChecks);
        if (value != all)
            return value;
    }
    return all;
}

void InteractiveObject::UpdateCameraTarget()
{
    m_TargetPosition = Ogre::Vector3::ZERO;
    m_RotationRamp.Advance();
    const float time = m_RotationRamp.elapsed;
    if (m_CameraTarget && time > 0.0f && (m_RotationDuration <= kUnlimited || time <= m_RotationDuration))
        m_TargetPosition = m_CameraTarget->GetPosition();
}

bool InteractiveObject::UpdateSetup(bool active, bool skipProbabilityChecks)
{
    const bool condition = active && EvaluateTriggers(active, skipProbabilityChecks);
    if (m_Action && m_Action->Start(condition))
        m_Fired = true;
    return false;
}

bool InteractiveObject::Update(bool active, bool skipProbabilityChecks)
{
    if (m_SetupAction)
        return UpdateSetup(active, skipProbabilityChecks);
    UpdateCameraTarget();
    if (m_Triggers.empty() || !m_Action)
        return false;
    if (m_Running)
        m_Running = m_Action->Update(active);
    const bool condition = EvaluateTriggers(active, skipProbabilityChecks);
    if (m_Running)
        return true;
    if (!condition)
    {
        m_Armed = true;
        return false;
    }
    if (!m_Armed)
        return false;
    if (!m_Action->Start(active))
    {
        ResetTriggers();
        return false;
    }
    m_Fired = true;
    m_RotationRamp.Restart(-m_RotationDelay);
    m_TargetPosition = Ogre::Vector3::ZERO;
    m_Running = true;
    m_Armed = false;
    return true;
}

bool InteractiveObject::HasCameraTarget() const
{
    return m_CameraTarget != nullptr;
}

const Ogre::Vector3& InteractiveObject::GetCameraTargetPosition() const
{
    return m_TargetPosition;
}

void InteractiveObject::Reset(Ogre::Camera* camera)
{
    m_Camera = camera;
    ResetTriggers();
    if (!m_SetupAction && m_Action)
        m_Action->Reset(camera);
    m_Running = false;
    m_Armed = true;
}

void InteractiveObject::ResetTriggers()
{
    for (const std::unique_ptr<Trigger>& trigger : m_Triggers)
        trigger->Reset();
}

void InteractiveObject::AddToTuning(TuningControl* tuning, const std::string& prefix)
{
    SetTuningControl(tuning);
    GetParameter(prefix + ".CameraRotationDelay", m_RotationDelay);
    GetParameter(prefix + ".TargetingDuration", m_RotationDuration);
    AddParameterLink(prefix + ".CameraRotationDelay", prefix + ".TargetingDuration",
                     [this](float delay, float duration) {
                         m_RotationDelay = delay;
                         m_RotationDuration = duration;
                     });
    if (!m_Triggers.empty())
        m_Triggers.front()->AddToTuning(tuning, prefix + ".Trigger");
    if (m_Action)
        m_Action->AddToTuning(tuning, prefix + ".Action");
}
}
