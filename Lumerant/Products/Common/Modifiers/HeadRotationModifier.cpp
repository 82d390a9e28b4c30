#include "HeadRotationModifier.h"

#include <RandomGenerators.h>

#include <OgreSceneNode.h>

#include <algorithm>
#include <cmath>

namespace
{
const float kHeadRotationModifierDegree = 0.017453292f;
const float kDegreesPerRadian = 57.29578f;
}

Ogre::Camera* HeadRotationModifier::TrackedCamera = nullptr;

HeadRotationModifier::HeadRotationModifier(Ogre::SceneNode* headNode)
    : m_HeadNode(headNode)
{
}

Ogre::Vector3 HeadRotationModifier::HeadPosition() const
{
    return m_HeadNode->_getDerivedPosition();
}

Ogre::Vector3 HeadRotationModifier::HeadForward() const
{
    return m_HeadNode->_getDerivedOrientation() * Ogre::Vector3::UNIT_X;
}

void HeadRotationModifier::StepClock()
{
    m_Clock.Advance();
    m_LookCounter -= m_Clock.elapsed;
    m_Clock.elapsed = 0.0f;
}

void HeadRotationModifier::Modify(Ogre::Node* node)
{
    auto* sceneNode = dynamic_cast<Ogre::SceneNode*>(node);
    if (!sceneNode)
        return;
    sceneNode->setOrientation(Ogre::Quaternion::IDENTITY);
    m_HeadNode->setOrientation(Ogre::Quaternion::IDENTITY);

    StepClock();
    m_Looking = m_LookCounter > 0.0f;
    if (m_LookCounter < -m_RestTime)
    {
        ChooseNextTarget(m_HeadNode);
        m_RestTime = RandomFloat(m_MinRestTime, m_MaxRestTime);
    }

    bool exceeded = false;
    const Ogre::Quaternion target = TargetRotation(exceeded);
    if (exceeded)
    {
        // The target left the limits: the look ends now.
        m_LookCounter = 0.0f;
        Resynchronise();
    }
    m_CurrentRotation = Ogre::Quaternion::Slerp(m_RotationSpeedFactor, m_CurrentRotation, target, false);
    if (std::isnan(m_CurrentRotation.w))
        m_CurrentRotation = Ogre::Quaternion::IDENTITY;
    sceneNode->rotate(m_CurrentRotation, Ogre::Node::TS_WORLD);
}

Ogre::Quaternion HeadRotationModifier::TargetRotation(bool& exceeded)
{
    exceeded = false;
    const Ogre::Vector3 target = m_Looking ? GetTargetPosition() : Ogre::Vector3::ZERO;
    if (target.squaredLength() < 1e-12f)
        return Ogre::Quaternion::IDENTITY;

    const Ogre::Vector3 direction = (target - HeadPosition()).normalisedCopy();
    const Ogre::Quaternion head = m_HeadNode->_getDerivedOrientation();
    const Ogre::Vector3 x = head * Ogre::Vector3::UNIT_X;
    const Ogre::Vector3 y = head * Ogre::Vector3::UNIT_Y;
    const Ogre::Vector3 z = head * Ogre::Vector3::UNIT_Z;

    const float yaw = std::atan2(x.crossProduct(direction).dotProduct(y), x.dotProduct(direction));
    const Ogre::Quaternion turn(Ogre::Radian(yaw), y);
    if (std::fabs(yaw) * kDegreesPerRadian > m_HorizAngleLimit)
        exceeded = true;

    const Ogre::Vector3 turnedX = turn * x;
    const Ogre::Vector3 turnedZ = turn * z;
    const float pitch =
        std::atan2(turnedX.crossProduct(direction).dotProduct(turnedZ), turnedX.dotProduct(direction));
    const Ogre::Quaternion tilt(Ogre::Radian(pitch), turnedZ);
    if (std::fabs(pitch) * kDegreesPerRadian > m_VertAngleLimit)
        exceeded = true;
    return turn * tilt;
}

void HeadRotationModifier::ChooseNextTarget(Ogre::Node*)
{
    ChooseRandomLook();
}

void HeadRotationModifier::ChooseRandomLook()
{
    const Ogre::Quaternion head = m_HeadNode->_getDerivedOrientation();
    const Ogre::Vector3 x = head * Ogre::Vector3::UNIT_X;
    const Ogre::Vector3 y = head * Ogre::Vector3::UNIT_Y;
    const Ogre::Vector3 z = head * Ogre::Vector3::UNIT_Z;

    const float yaw = RandomFloat(-m_HorizAngleLimit, m_HorizAngleLimit) * kHeadRotationModifierDegree;
    const Ogre::Quaternion turn(Ogre::Radian(yaw), y);
    const Ogre::Vector3 turnedX = turn * x;
    const Ogre::Vector3 turnedZ = turn * z;

    const float spread = std::clamp(m_VerticalSpread(HeadRotationRandom()), -0.95f, 0.95f);
    const float pitch = spread * m_VertAngleLimit * kHeadRotationModifierDegree;
    const Ogre::Quaternion tilt(Ogre::Radian(pitch), turnedZ);
    m_TargetPoint = HeadPosition() + 100.0f * (tilt * turnedX);

    m_LookCounter = RandomFloat(m_MinLookTime, m_MaxLookTime);
    Resynchronise();
}

Ogre::Vector3 HeadRotationModifier::GetTargetPosition()
{
    return m_TargetPoint;
}

void HeadRotationModifier::AddToTuningControl(TuningControl* control, const std::string& prefix)
{
    SetTuningControl(control);
    GetParameter(prefix + ".MinLookTime", 3.0f);
    GetParameter(prefix + ".MaxLookTime", 5.0f);
    AddParameterLink(prefix + ".MinLookTime", prefix + ".MaxLookTime", [this](float minimum, float maximum) {
        m_MinLookTime = minimum;
        m_MaxLookTime = maximum;
    });
    GetParameter(prefix + ".NextTargetIntervalMin", 1.0f);
    GetParameter(prefix + ".NextTargetIntervalMax", 3.0f);
    AddParameterLink(prefix + ".NextTargetIntervalMin", prefix + ".NextTargetIntervalMax",
                     [this](float minimum, float maximum) {
                         m_MinRestTime = minimum;
                         m_MaxRestTime = maximum;
                         m_RestTime = RandomFloat(minimum, maximum);
                     });
    GetParameter(prefix + ".RotationSpeedFactor", 0.02f);
    AddParameterLink(prefix + ".RotationSpeedFactor", [this](float factor) { m_RotationSpeedFactor = factor; });
    GetParameter(prefix + ".HorizAngleLimit", 80.0f);
    GetParameter(prefix + ".VertAngleLimit", 60.0f);
    AddParameterLink(prefix + ".HorizAngleLimit", prefix + ".VertAngleLimit", [this](float horizontal, float vertical) {
        m_HorizAngleLimit = horizontal;
        m_VertAngleLimit = vertical;
    });
    // Read by no one: kept so that values files that set it stay valid.
    AddParameterLink(prefix + ".DrawDebugInfo", [](float) {});
}
