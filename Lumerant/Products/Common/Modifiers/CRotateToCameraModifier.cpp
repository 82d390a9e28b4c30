#include "CRotateToCameraModifier.h"

#include <CGlobalTimer.h>
#include <RandomGenerators.h>

#include <OgreCamera.h>
#include <OgreMatrix4.h>
#include <OgreNode.h>
#include <OgreQuaternion.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
const float kRotateToCameraModifierDegree = 0.017453292f;
}

CRotateToCameraModifier::CRotateToCameraModifier(const Ogre::Vector3& lookAxis, const Ogre::Vector3& sideAxis)
    : m_LookAxis(lookAxis)
    , m_SideAxis(sideAxis)
{
}

void CRotateToCameraModifier::Tick()
{
    m_Clock.Advance();
    m_LookCounter += m_Clock.elapsed;
    m_Clock.elapsed = 0.0f;
}

void CRotateToCameraModifier::StartWait()
{
    m_LookCounter = -RandomFloat(m_WaitTimeMin, m_WaitTimeMax);
    if (CGlobalTimer::getSingletonPtr())
        m_Clock.Restart();
    m_LookDuration = RandomFloat(m_LookTimeMin, m_LookTimeMax);
}

void CRotateToCameraModifier::AddToTuningControl(TuningControl* control, const std::string& prefix)
{
    SetTuningControl(control);
    GetParameter(prefix + ".CameraDistance", 5000.0f);
    GetParameter(prefix + ".AngleSpeed", 200.0f);
    GetParameter(prefix + ".ViewAngle", 60.0f);
    AddParameterLink(prefix + ".CameraDistance", prefix + ".AngleSpeed", prefix + ".ViewAngle",
                     [this](float distance, float speed, float angle) {
                         m_CameraDistance = distance;
                         m_AngleSpeed = speed * kRotateToCameraModifierDegree;
                         m_ViewAngle = angle * kRotateToCameraModifierDegree;
                     });
    GetParameter(prefix + ".WaitTimeMin", 2.0f);
    GetParameter(prefix + ".WaitTimeMax", 10.0f);
    GetParameter(prefix + ".LookTimeMin", 3.0f);
    GetParameter(prefix + ".LookTimeMax", 6.0f);
    AddParameterLink(prefix + ".WaitTimeMin", prefix + ".WaitTimeMax", prefix + ".LookTimeMin",
                     prefix + ".LookTimeMax", [this](float waitMin, float waitMax, float lookMin, float lookMax) {
                         m_WaitTimeMin = waitMin;
                         m_WaitTimeMax = waitMax;
                         m_LookTimeMin = lookMin;
                         m_LookTimeMax = lookMax;
                         StartWait();
                     });
    GetParameter(prefix + ".LookSeveralTimes", 1.0f);
    AddParameterLink(prefix + ".LookSeveralTimes", [this](float value) { m_LookSeveralTimes = value > 0.5f; });
}

void CRotateToCameraModifier::Modify(Ogre::Node* node)
{
    if (!m_Camera || !node)
        return;
    const Ogre::Vector3 cameraPosition = m_Camera->getDerivedPosition();
    const Ogre::Vector3 nodePosition = node->_getDerivedPosition();
    const float distance = cameraPosition.distance(nodePosition);

    // The camera's direction and the world's up axis in the node's space.
    const Ogre::Matrix4 toLocal = node->_getFullTransform().inverse();
    const Ogre::Vector3 toCamera = (toLocal * cameraPosition).normalisedCopy();
    const Ogre::Vector3 up = (toLocal * (nodePosition + Ogre::Vector3(0.0f, 0.0f, 100.0f))).normalisedCopy();

    const float angle = std::acos(std::clamp(toCamera.dotProduct(m_LookAxis), -1.0f, 1.0f));
    const Ogre::Quaternion turn(Ogre::Radian(angle), m_LookAxis.crossProduct(toCamera).normalisedCopy());
    const Ogre::Vector3 turnedSide = turn * m_SideAxis;
    const Ogre::Vector3 level = up.crossProduct(toCamera).normalisedCopy();
    const float roll = std::acos(std::clamp(turnedSide.dotProduct(level), -1.0f, 1.0f));
    const Ogre::Quaternion levelling(Ogre::Radian(roll), turnedSide.crossProduct(level).normalisedCopy());
    const Ogre::Quaternion facing = turn * levelling;

    const bool inRange = distance < m_CameraDistance && angle < m_ViewAngle;
    // Facing the camera already, any turning speed completes the turn at
    // once; a frame without time makes no step.
    const CGlobalTimer* clock = CGlobalTimer::getSingletonPtr();
    const float turning = (clock ? clock->delta : 0.0f) * m_AngleSpeed;
    const float step = angle > 0.0f   ? turning / angle
                       : turning > 0 ? std::numeric_limits<float>::infinity()
                                     : 0.0f;

    if (m_TurnAmount < 1.0f && inRange)
    {
        Tick();
        if (m_LookCounter >= 0.0f && m_LookCounter < m_LookDuration)
        {
            m_TurnAmount = std::min(m_TurnAmount + step, 1.0f);
            if (!m_Started && m_StartCallback)
            {
                m_Started = true;
                m_StartCallback(node);
            }
        }
    }
    if (m_TurnAmount > 0.0f)
    {
        bool holding = false;
        if (inRange)
        {
            Tick();
            holding = m_LookCounter < m_LookDuration;
        }
        if (!holding)
        {
            m_TurnAmount -= step;
            if (!(m_TurnAmount > 0.0f))
            {
                m_TurnAmount = 0.0f;
                if (m_LookSeveralTimes)
                {
                    StartWait();
                    m_Started = false;
                }
            }
        }
    }
    if (!inRange)
    {
        StartWait();
        m_Started = false;
    }

    const float blend = 0.5f - 0.5f * std::cos(Ogre::Math::PI * m_TurnAmount);
    node->rotate(Ogre::Quaternion::Slerp(blend, Ogre::Quaternion::IDENTITY, facing, false), Ogre::Node::TS_LOCAL);
}
