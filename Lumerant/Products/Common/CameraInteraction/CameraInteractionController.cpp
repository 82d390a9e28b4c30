#include "CameraInteractionController.h"

#include "InteractiveObject.h"
#include "JsonValues.h"
#include "ProjectedRotation.h"

#include <EngineLog.h>
#include <RandomGenerators.h>
#include <TFile.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreSceneNode.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <random>

using CameraInteractionSystem::InteractiveObject;

namespace
{
constexpr float kTiny = 1.1920929e-7f;
constexpr float kDegrees = 57.29578f;
constexpr float kRadians = 0.017453292f;
// How far ahead of the camera its own look point lies.
constexpr float kNaturalLookDistance = 100.0f;
// Turns take between 0.2 s and 2 s whatever their angle.
constexpr float kSlowestTurnRate = 0.5f;
constexpr float kFastestTurnRate = 5.0f;
constexpr uint64_t kMostCamerasToSkip = 1000000000000000000;

bool IsPresent(const Ogre::Vector3& point)
{
    return point.squaredLength() > kTiny;
}

// The elements of an interaction file in load order: array elements in
// order, object members in ascending name order, a lone value as itself.
std::vector<const nlohmann::json*> ElementsOf(const nlohmann::json& document)
{
    std::vector<const nlohmann::json*> elements;
    if (document.is_array() || document.is_object())
    {
        for (const nlohmann::json& element : document)
            elements.push_back(&element);
    }
    else if (!document.is_null())
    {
        elements.push_back(&document);
    }
    return elements;
}
}

CameraInteractionController::CameraInteractionController() = default;

CameraInteractionController::~CameraInteractionController()
{
    while (!m_Objects.empty())
        m_Objects.erase(m_Objects.begin());
}

void CameraInteractionController::LoadFile(const std::string& fileName, Ogre::SceneManager* sceneManager)
{
    std::string text;
    {
        TFile file(fileName, true);
        if (!file.data || file.size == 0)
            return;
        text.assign(reinterpret_cast<const char*>(file.data), static_cast<size_t>(file.size));
    }
    nlohmann::json document;
    try
    {
        document = nlohmann::json::parse(text);
    }
    catch (const std::exception& e)
    {
        LogEngineMessage("Error while parsing JSON:");
        LogEngineMessage(FormatString("%s", e.what()));
        return;
    }
    for (const nlohmann::json* element : ElementsOf(document))
    {
        const int32_t id = m_NextId++;
        try
        {
            if (std::unique_ptr<InteractiveObject> object =
                    CameraInteractionSystem::CreateInteractiveObject(*element, sceneManager))
                m_Objects[id] = std::move(object);
        }
        catch (const std::exception& e)
        {
            // Files may come with downloaded content: one bad element costs only itself.
            LogEngineMessage(FormatString("Interaction file %s: element %d dropped: %s", fileName.c_str(),
                                          static_cast<int>(id), e.what()));
        }
    }
}

bool CameraInteractionController::IsActivityAllowed() const
{
    return m_CameraChangeCount > m_NumCamerasToSkip && !m_SuppressAllActivities;
}

bool CameraInteractionController::IsObjectFired(const std::string& name) const
{
    for (const auto& [id, object] : m_Objects)
        if (object->GetName() == name && object->IsFired())
            return true;
    return false;
}

bool CameraInteractionController::AreRequirementsFired(const InteractiveObject& object) const
{
    const std::vector<std::string>& required = object.GetRequires();
    return std::all_of(required.begin(), required.end(),
                       [this](const std::string& name) { return IsObjectFired(name); });
}

bool CameraInteractionController::IsBlocked(const InteractiveObject& object) const
{
    for (const std::string& name : object.GetBlockedBy())
        for (const auto& [id, other] : m_Objects)
            if (other->GetName() == name && other->IsRunning())
                return true;
    return false;
}

void CameraInteractionController::Update()
{
    if (!m_Camera)
        return;
    if (!IsActivityAllowed())
    {
        m_LookPoint = Ogre::Vector3::ZERO;
        for (const auto& [id, object] : m_Objects)
            if (!object->IsSetupAction())
                object->Update(false, m_SkipProbabilityChecks);
    }
    else
    {
        std::vector<int32_t> candidates;
        for (const auto& [id, object] : m_Objects)
        {
            if (object->IsSetupAction())
                continue;
            const bool active = !IsBlocked(*object) && AreRequirementsFired(*object);
            if (object->Update(active, m_SkipProbabilityChecks) && object->HasCameraTarget())
                candidates.push_back(id);
        }
        ChooseTarget(candidates);
        UpdateCameraTurn();
    }
    TurnCameraToLookPoint();
}

void CameraInteractionController::ChooseTarget(const std::vector<int32_t>& candidates)
{
    if (m_CurrentTargetId != 0 &&
        std::find(candidates.begin(), candidates.end(), m_CurrentTargetId) == candidates.end())
    {
        m_CurrentTargetId = 0;
    }
    else if (m_CurrentTargetId == 0 && !candidates.empty())
    {
        std::uniform_int_distribution<size_t> pick(0, candidates.size() - 1);
        m_CurrentTargetId = candidates[pick(CameraInteractionRandom())];
    }
}

void CameraInteractionController::UpdateCameraTurn()
{
    if (!m_Camera)
    {
        m_LookPoint = Ogre::Vector3::ZERO;
        return;
    }
    const auto target = m_Objects.find(m_CurrentTargetId);
    const Ogre::Vector3 offered =
        target != m_Objects.end() ? target->second->GetCameraTargetPosition() : Ogre::Vector3::ZERO;
    const bool present = IsPresent(offered);
    const Ogre::Vector3 cameraPosition = m_Camera->getDerivedPosition();
    const Ogre::Vector3 natural = cameraPosition + m_Camera->getDerivedDirection() * kNaturalLookDistance;
    Ogre::Quaternion rotation = Ogre::Quaternion::IDENTITY;
    float progress = 0.0f;
    // Advances the running turn; true when it has arrived.
    const auto advance = [&]() {
        rotation = ComputeTurnRotation(cameraPosition);
        m_TurnRamp.Advance();
        progress = m_TurnRamp.elapsed;
        if (progress < 1.0f)
            return false;
        progress = 1.0f;
        return true;
    };
    switch (m_TurnState)
    {
    case TurnState::Idle:
        if (present)
        {
            m_TurnStartPoint = natural;
            m_TurnEndPoint = offered;
            StartTurn(TurnState::TurningToTarget);
        }
        break;
    case TurnState::TurningToTarget:
        if (present)
        {
            m_TurnEndPoint = offered;
            if (advance())
                m_TurnState = TurnState::OnTarget;
        }
        else
        {
            m_TurnStartPoint = m_LookPoint;
            m_TurnEndPoint = natural;
            StartTurn(TurnState::TurningBack);
        }
        break;
    case TurnState::OnTarget:
        if (present)
        {
            m_TurnEndPoint = offered;
        }
        else
        {
            m_TurnStartPoint = m_LookPoint;
            m_TurnEndPoint = natural;
            StartTurn(TurnState::TurningBack);
        }
        break;
    case TurnState::TurningBack:
        if (present)
        {
            m_TurnStartPoint = m_LookPoint;
            m_TurnEndPoint = offered;
            StartTurn(TurnState::TurningToTarget);
        }
        else
        {
            m_TurnEndPoint = natural;
            if (advance())
                m_TurnState = TurnState::Idle;
        }
        break;
    }
    switch (m_TurnState)
    {
    case TurnState::Idle:
        m_LookPoint = Ogre::Vector3::ZERO;
        break;
    case TurnState::OnTarget:
        m_LookPoint = m_TurnEndPoint;
        break;
    default:
    {
        const float eased = 0.5f - 0.5f * std::cos(Ogre::Math::PI * progress);
        const Ogre::Quaternion partial = Ogre::Quaternion::Slerp(eased, Ogre::Quaternion::IDENTITY, rotation, false);
        m_LookPoint = cameraPosition + partial * (m_TurnStartPoint - cameraPosition);
        break;
    }
    }
}

void CameraInteractionController::StartTurn(TurnState state)
{
    if (!m_Camera)
        return;
    const Ogre::Quaternion rotation = ComputeTurnRotation(m_Camera->getDerivedPosition());
    Ogre::Radian angle;
    Ogre::Vector3 axis;
    rotation.ToAngleAxis(angle, axis);
    const float speed = state == TurnState::TurningToTarget ? m_TurnSpeedToTarget : m_TurnSpeedFromTarget;
    const float radians = std::fabs(angle.valueRadians());
    float rate = kFastestTurnRate;
    if (radians > kTiny)
        rate = speed > kTiny ? std::clamp(speed / radians, kSlowestTurnRate, kFastestTurnRate) : kSlowestTurnRate;
    m_TurnRamp.Restart(0.0f, rate);
    m_TurnState = state;
    m_LookPoint = m_TurnStartPoint;
}

Ogre::Quaternion CameraInteractionController::ComputeTurnRotation(const Ogre::Vector3& cameraPosition) const
{
    if (!IsPresent(m_TurnStartPoint) || !IsPresent(m_TurnEndPoint))
        return Ogre::Quaternion::IDENTITY;
    const Ogre::Vector3 from = m_TurnStartPoint - cameraPosition;
    const Ogre::Vector3 to = m_TurnEndPoint - cameraPosition;
    const Ogre::Quaternion yaw = CameraInteractionSystem::ProjectedRotation(from, to, Ogre::Vector3::UNIT_Z);
    const Ogre::Quaternion tilt = CameraInteractionSystem::ProjectedRotation(yaw * from, to, Ogre::Vector3::ZERO);
    return tilt * yaw;
}

void CameraInteractionController::TurnCameraToLookPoint()
{
    Ogre::SceneNode* node = m_Camera->getParentSceneNode();
    if (!node || !IsPresent(m_LookPoint))
        return;
    const auto toLookPoint = [&]() { return (m_LookPoint - node->_getDerivedPosition()).normalisedCopy(); };
    const Ogre::Vector3 forward = node->_getDerivedOrientation() * Ogre::Vector3::NEGATIVE_UNIT_Z;
    node->rotate(CameraInteractionSystem::ProjectedRotation(forward, toLookPoint(), Ogre::Vector3::UNIT_Z,
                                                            Ogre::Vector3::UNIT_Z),
                 Ogre::Node::TS_WORLD);
    const Ogre::Quaternion turned = node->_getDerivedOrientation();
    node->rotate(CameraInteractionSystem::ProjectedRotation(turned * Ogre::Vector3::NEGATIVE_UNIT_Z, toLookPoint(),
                                                            turned.xAxis(), Ogre::Vector3::UNIT_Z),
                 Ogre::Node::TS_WORLD);
}

void CameraInteractionController::SetCamera(Ogre::Camera* camera)
{
    if (camera == m_Camera)
        return;
    m_Camera = camera;
    ++m_CameraChangeCount;
    for (const auto& [id, object] : m_Objects)
    {
        object->Reset(camera);
        if (object->IsSetupAction())
            object->Update(AreRequirementsFired(*object) && IsActivityAllowed(), m_SkipProbabilityChecks);
    }
    m_CurrentTargetId = 0;
    m_LookPoint = Ogre::Vector3::ZERO;
    m_TurnState = TurnState::Idle;
}

void CameraInteractionController::AddToTuning(TuningControl* tuning, const std::string& prefix)
{
    SetTuningControl(tuning);
    GetParameter(prefix + ".TurnSpeed.ToTarget", m_TurnSpeedToTarget * kDegrees);
    GetParameter(prefix + ".TurnSpeed.FromTarget", m_TurnSpeedFromTarget * kDegrees);
    AddParameterLink(prefix + ".TurnSpeed.ToTarget", prefix + ".TurnSpeed.FromTarget", [this](float to, float from) {
        m_TurnSpeedToTarget = to * kRadians;
        m_TurnSpeedFromTarget = from * kRadians;
    });
    GetParameter(prefix + ".ShowDebugInfo", m_ShowDebugInfo ? 1.0f : 0.0f);
    AddParameterLink(prefix + ".ShowDebugInfo", [this](float value) { m_ShowDebugInfo = value > 0.01f; });
    AddParameterLink(prefix + ".SuppressAllActivities", prefix + ".SkipProbabilityChecks",
                     [this](float suppress, float skip) {
                         m_SuppressAllActivities = suppress > 0.1f;
                         m_SkipProbabilityChecks = skip > 0.1f;
                     });
    GetParameter(prefix + ".NumCamerasToSkip", static_cast<float>(m_NumCamerasToSkip));
    AddParameterLink(prefix + ".NumCamerasToSkip", [this](float value) {
        m_NumCamerasToSkip = CameraInteractionSystem::ClampedCount(value, kMostCamerasToSkip);
    });
    for (const auto& [id, object] : m_Objects)
        if (!object->GetName().empty())
            object->AddToTuning(tuning, prefix + ".Actions." + object->GetName());
}
