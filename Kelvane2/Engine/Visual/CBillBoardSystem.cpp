#include "CBillBoardSystem.h"

#include <CGlobalTimer.h>
#include <EngineLog.h>
#include <util.h>

#include <OgreNode.h>

#include <algorithm>
#include <cmath>

namespace
{
// Within this angle of the target's up axis the roll follows its view direction instead.
constexpr float kNearlyParallel = 0.17453292f;
}

CBillBoardSystem::CBillBoardSystem() = default;

CBillBoardSystem::~CBillBoardSystem() = default;

void CBillBoardSystem::Add(Ogre::Node* node, Ogre::Node* target, int32_t mode)
{
    if (!node || !target)
        return;
    const bool known = std::any_of(m_Entries.begin(), m_Entries.end(), [node](const Entry& e) { return e.node == node; });
    if (known)
    {
        LogEngineMessage(FormatString("CBillBoard::Add(): %s already added.", node->getName().c_str()));
        return;
    }
    m_Entries.push_back(Entry{node, target, node->getOrientation(), mode});
}

void CBillBoardSystem::SetTarget(Ogre::Node* target)
{
    for (Entry& entry : m_Entries)
        entry.target = target;
}

void CBillBoardSystem::Update()
{
    StepBlend();
    for (const Entry& entry : m_Entries)
    {
        switch (entry.mode)
        {
        case LookAt:
            LookAtTarget(entry);
            break;
        case RollWithTargetUp:
            RollToTargetUp(entry);
            break;
        default:
            TurnAboutZ(entry);
            break;
        }
    }
}

void CBillBoardSystem::StepBlend()
{
    const CGlobalTimer* timer = CGlobalTimer::getSingletonPtr();
    const float step = (timer ? timer->delta : 0.0f) * m_Speed / m_TransitionTime;
    const float remaining = m_TargetBlend - m_CurrentBlend;
    if (std::fabs(remaining) <= step)
        m_CurrentBlend = m_TargetBlend;
    else
        m_CurrentBlend += remaining > 0.0f ? step : -step;
}

void CBillBoardSystem::LookAtTarget(const Entry& entry)
{
    const Ogre::Vector3 toTarget = entry.target->_getDerivedPosition() - entry.node->_getDerivedPosition();
    const Ogre::Quaternion rotation = Ogre::Vector3::UNIT_Y.getRotationTo(toTarget);
    const Ogre::Node* parent = entry.node->getParent();
    entry.node->setOrientation(parent ? parent->_getDerivedOrientation().Inverse() * rotation : rotation);
}

void CBillBoardSystem::RollToTargetUp(const Entry& entry) const
{
    entry.node->setOrientation(entry.orientation);
    const Ogre::Quaternion world = entry.node->_getDerivedOrientation();
    const Ogre::Vector3 axis = world * Ogre::Vector3::UNIT_Z;
    const Ogre::Vector3 up = world * Ogre::Vector3::UNIT_Y;
    const Ogre::Quaternion target = entry.target->_getDerivedOrientation();
    Ogre::Vector3 toward = target * Ogre::Vector3::UNIT_Y;
    if (toward.angleBetween(axis).valueRadians() <= kNearlyParallel)
        toward = target * Ogre::Vector3::NEGATIVE_UNIT_Z;
    const Ogre::Vector3 across = toward.crossProduct(axis).crossProduct(axis);
    const Ogre::Quaternion roll = up.getRotationTo(across, axis);
    entry.node->rotate(Ogre::Quaternion::Slerp(m_CurrentBlend, Ogre::Quaternion::IDENTITY, roll, false),
                       Ogre::Node::TS_WORLD);
}

void CBillBoardSystem::TurnAboutZ(const Entry& entry)
{
    entry.node->setOrientation(entry.orientation);
    const Ogre::Quaternion world = entry.node->_getDerivedOrientation();
    const Ogre::Vector3 axis = world * Ogre::Vector3::UNIT_Z;
    const Ogre::Vector3 back = world * Ogre::Vector3::NEGATIVE_UNIT_Y;
    const Ogre::Vector3 toTarget = entry.target->_getDerivedPosition() - entry.node->_getDerivedPosition();
    const Ogre::Vector3 across = toTarget.crossProduct(axis).crossProduct(axis);
    entry.node->rotate(back.getRotationTo(across, axis), Ogre::Node::TS_WORLD);
}
