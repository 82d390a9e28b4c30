#include "Orbelline/Scene/BillBoard.h"

#include <CGlobalTimer.h>
#include <EngineLog.h>
#include <util.h>

#include <OgreSceneNode.h>

#include <algorithm>
#include <cmath>

namespace Orbelline3D
{
namespace
{
// Closer than this to the node's axis, the camera's up says nothing about a
// turn in the node's plane: the camera looks down on it.
const float kTopViewAngle = 0.17453292f;

// The part of v across the unit axis, negated: (v x axis) x axis.
Ogre::Vector3 NegatedAcross(const Ogre::Vector3& v, const Ogre::Vector3& axis)
{
    return v.crossProduct(axis).crossProduct(axis);
}
}

void CBillBoard::Add(Ogre::SceneNode* node, Ogre::SceneNode* camera, int mode)
{
    if (!node || !camera)
        return;
    const bool known = std::any_of(m_Entries.begin(), m_Entries.end(),
                                   [node](const Entry& entry) { return entry.node == node; });
    if (known)
    {
        LogEngineMessage(FormatString("CBillBoard::Add(): %s already added.", node->getName().c_str()));
        return;
    }
    m_Entries.push_back({node, camera, node->getOrientation(), mode});
}

void CBillBoard::Remove(const std::string& name)
{
    m_Entries.erase(std::remove_if(m_Entries.begin(), m_Entries.end(),
                                   [&name](const Entry& entry) { return entry.node->getName() == name; }),
                    m_Entries.end());
}

void CBillBoard::SetCamera(Ogre::SceneNode* camera)
{
    for (Entry& entry : m_Entries)
        entry.camera = camera;
}

void CBillBoard::Update()
{
    StepBlend();
    for (const Entry& entry : m_Entries)
        Turn(entry);
}

void CBillBoard::StepBlend()
{
    const float step = CGlobalTimer::getSingleton().delta * clock.speed / blendTime;
    if (std::fabs(blendTarget - blendFactor) > step)
        blendFactor += blendTarget > blendFactor ? step : -step;
    else
        blendFactor = blendTarget;
}

void CBillBoard::Turn(const Entry& entry) const
{
    Ogre::SceneNode* node = entry.node;
    const Ogre::Vector3 toCamera = entry.camera->_getDerivedPosition() - node->_getDerivedPosition();
    if (entry.mode == kFaceCamera)
    {
        node->setOrientation(Ogre::Vector3::NEGATIVE_UNIT_Y.getRotationTo(toCamera));
        return;
    }

    node->setOrientation(entry.stored);
    const Ogre::Vector3 axis = entry.stored * Ogre::Vector3::UNIT_Z;
    if (entry.mode == kTurnAboutAxis)
    {
        const Ogre::Vector3 down = entry.stored * Ogre::Vector3::NEGATIVE_UNIT_Y;
        node->rotate(down.getRotationTo(NegatedAcross(toCamera, axis), axis), Ogre::Node::TS_WORLD);
        return;
    }

    const Ogre::Quaternion& view = entry.camera->_getDerivedOrientation();
    Ogre::Vector3 up = view * Ogre::Vector3::UNIT_Y;
    if (up.angleBetween(axis).valueRadians() <= kTopViewAngle)
        up = view * Ogre::Vector3::NEGATIVE_UNIT_Z;
    const Ogre::Vector3 side = entry.stored * Ogre::Vector3::UNIT_Y;
    const Ogre::Quaternion full = side.getRotationTo(NegatedAcross(up, axis), axis);
    node->rotate(Ogre::Quaternion::Slerp(blendFactor, Ogre::Quaternion::IDENTITY, full, false), Ogre::Node::TS_WORLD);
}
}
