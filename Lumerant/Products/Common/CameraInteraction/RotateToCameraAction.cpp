#include "RotateToCameraAction.h"

#include "JsonValues.h"

#include <Common/Modifiers/NoiseStrength.h>

#include <RandomGenerators.h>

#include <OgreCamera.h>
#include <OgreSceneNode.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace CameraInteractionSystem
{
namespace
{
constexpr float kRotateToCameraActionTiny = 1.1920929e-7f;
constexpr float kDegrees = 57.29578f;
constexpr float kRadians = 0.017453292f;
// The ramp rate of a turn whose remaining angle is nil: done at the next frame.
constexpr float kAtOnce = 1.0e6f;

// The rate at which speed covers angle as a progress of 0..1 per second.
float TurnRate(float speed, float angle)
{
    return angle > kRotateToCameraActionTiny ? speed / angle : kAtOnce;
}

Ogre::Vector3 Level(Ogre::Vector3 v)
{
    v.z = 0.0f;
    v.normalise();
    return v;
}
}

RotateToCameraAction::RotateToCameraAction(const nlohmann::json& object, Ogre::SceneManager* sceneManager)
{
    std::string name;
    if (ReadString(object, "object", name))
        m_Node = FindSceneNode(sceneManager, name);
    if (m_Node)
        m_Node->setInitialState();
    ReadFloat(object, "angle_speed", m_AngleSpeed);
    ReadFloat(object, "angle_limit", m_AngleLimit);
    ReadFloat(object, "range", m_Range);
    const float rotationSeed = RandomGaussian();
    m_NoiseRotation.m_StartPhase = Ogre::Vector3(rotationSeed);
    const float translationSeed = RandomGaussian();
    m_NoiseTranslation.m_StartPhase = Ogre::Vector3(translationSeed);
    if (m_Node)
        m_Node->resetToInitialState();
}

float RotateToCameraAction::Yaw()
{
    if (!m_Node || !m_Camera)
        return 0.0f;
    m_Node->resetToInitialState();
    const Ogre::Vector3 forward = Level(m_Node->_getDerivedOrientation().yAxis());
    const Ogre::Vector3 toCamera =
        Level((m_Camera->getDerivedPosition() - m_Node->_getDerivedPosition()).normalisedCopy());
    return std::atan2(forward.crossProduct(toCamera).z, forward.dotProduct(toCamera));
}

float RotateToCameraAction::Distance() const
{
    if (!m_Node || !m_Camera)
        return FLT_MAX;
    return m_Camera->getDerivedPosition().distance(m_Node->_getDerivedPosition());
}

float RotateToCameraAction::ReadTurnRamp()
{
    m_TurnRamp.Advance();
    return m_TurnRamp.elapsed;
}

bool RotateToCameraAction::Start(bool active)
{
    if (!active)
        return false;
    const float yaw = std::fabs(Yaw());
    if (!m_Node || !m_Camera || yaw > m_AngleLimit || Distance() > m_Range)
        return false;
    m_TurnRamp.Restart(0.0f, TurnRate(m_AngleSpeed, yaw));
    m_ActivityRamp.Restart(0.0f);
    return true;
}

bool RotateToCameraAction::InReach(float yaw, float distance)
{
    if (std::fabs(yaw) > m_AngleLimit || distance > m_Range)
        return false;
    if (m_ActivityTimeLimit <= kRotateToCameraActionTiny)
        return true;
    m_ActivityRamp.Advance();
    return m_ActivityRamp.elapsed <= m_ActivityTimeLimit;
}

bool RotateToCameraAction::Update(bool)
{
    if (!m_Node)
        return false;
    const float yaw = Yaw();
    const float distance = Distance();
    m_TurnRamp.Advance();
    m_Progress = std::clamp(m_TurnRamp.elapsed, 0.0f, 1.0f);
    // The progress is a share of the whole yaw, so the angle speed over the
    // whole yaw is its rate both ways, from wherever the turn has got to.
    if (InReach(yaw, distance))
    {
        if (m_TurnRamp.speed < kRotateToCameraActionTiny)
            m_TurnRamp.Restart(std::max(m_Progress, 0.0f), TurnRate(m_AngleSpeed, std::fabs(yaw)));
    }
    else
    {
        if (m_TurnRamp.speed > 0.0f)
            m_TurnRamp.Restart(std::min(m_Progress, 1.0f), -TurnRate(m_AngleSpeed, std::fabs(yaw)));
        if (m_Progress <= 0.0f)
            return false;
    }
    Apply(yaw);
    return true;
}

void RotateToCameraAction::Apply(float yaw)
{
    SetNoiseStrength(m_NoiseRotation, m_RotationStrength * m_Progress);
    SetNoiseStrength(m_NoiseTranslation, m_TranslationStrength * m_Progress);
    m_Node->resetToInitialState();
    m_Node->roll(Ogre::Radian(yaw * m_Progress), Ogre::Node::TS_LOCAL);
    m_NoiseTranslation.Modify(m_Node);
    m_NoiseRotation.m_Clock.Advance();
    const Ogre::Vector3 noise = m_NoiseRotation.GetNoise(m_NoiseRotation.m_Clock.elapsed);
    m_Node->setOrientation(m_Node->getOrientation() * CNoiseCoord::ToRotation(noise));
}

void RotateToCameraAction::Reset(Ogre::Camera* camera)
{
    m_Camera = camera;
    m_Progress = 0.0f;
    if (!m_Node)
        return;
    if (m_TurnAwayOnCameraChange)
    {
        const float yaw = Yaw();
        m_Node->roll(Ogre::Radian(yaw + Ogre::Math::PI), Ogre::Node::TS_LOCAL);
        m_Node->setInitialState();
    }
    else
    {
        m_Node->resetToInitialState();
    }
}

void RotateToCameraAction::AddToTuning(TuningControl* tuning, const std::string& prefix)
{
    SetTuningControl(tuning);
    GetParameter(prefix + ".AngleLimit", m_AngleLimit * kDegrees);
    GetParameter(prefix + ".AngleSpeed", m_AngleSpeed * kDegrees);
    GetParameter(prefix + ".Range", m_Range);
    AddParameterLink(prefix + ".AngleLimit", prefix + ".AngleSpeed", prefix + ".Range",
                     [this](float limit, float speed, float range) {
                         m_AngleLimit = limit * kRadians;
                         m_AngleSpeed = speed * kRadians;
                         m_Range = range;
                     });
    const auto vectorLink = [this, &prefix](const std::string& stem, const std::function<void(Ogre::Vector3)>& set) {
        AddParameterLink(prefix + stem + "x", prefix + stem + "y", prefix + stem + "z",
                         [set](float x, float y, float z) { set(Ogre::Vector3(x, y, z)); });
    };
    vectorLink(".NoiseRotation.Frequency.", [this](Ogre::Vector3 v) { m_NoiseRotation.m_Frequency = v; });
    vectorLink(".NoiseRotation.Strength.", [this](Ogre::Vector3 v) {
        m_RotationStrength = v;
        SetNoiseStrength(m_NoiseRotation, v * m_Progress);
    });
    vectorLink(".NoiseTranslation.Frequency.", [this](Ogre::Vector3 v) { m_NoiseTranslation.m_Frequency = v; });
    vectorLink(".NoiseTranslation.Strength.", [this](Ogre::Vector3 v) {
        m_TranslationStrength = v;
        SetNoiseStrength(m_NoiseTranslation, v * m_Progress);
    });
    AddParameterLink(prefix + ".TurnAwayOnCameraChange",
                     [this](float value) { m_TurnAwayOnCameraChange = value > 0.01f; });
    AddParameterLink(prefix + ".ActivityTimeLimit", [this](float seconds) { m_ActivityTimeLimit = seconds; });
}
}
