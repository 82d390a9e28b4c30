#include "Marivelle/Camera/CControlledCamera.h"

#include <OgreFrameListener.h>
#include <OgreSceneNode.h>

namespace Marivelle3D
{
namespace
{
constexpr int kKeyUp = 200;
constexpr int kKeyDown = 208;
constexpr int kKeyLeft = 203;
constexpr int kKeyRight = 205;
constexpr int kKeyLeftShift = 42;
constexpr int kKeyRightShift = 54;
constexpr int kKeyLeftControl = 29;
constexpr float kFastFactor = 10.0f;
}

void CControlledCamera::OnKeyDown(int key)
{
    SetKey(key, true);
}

void CControlledCamera::OnKeyUp(int key)
{
    SetKey(key, false);
}

void CControlledCamera::SetKey(int key, bool down)
{
    if (!m_Camera)
        return;
    switch (key)
    {
    case kKeyUp:
        m_Forward = down;
        break;
    case kKeyDown:
        m_Backward = down;
        break;
    case kKeyLeft:
        m_Left = down;
        break;
    case kKeyRight:
        m_Right = down;
        break;
    case kKeyLeftShift:
    case kKeyRightShift:
        m_Fast = down;
        break;
    case kKeyLeftControl:
        m_Control = down;
        break;
    default:
        break;
    }
}

void CControlledCamera::Update(const Ogre::FrameEvent& event)
{
    if (!m_Camera)
        return;
    Ogre::Vector3 move = Ogre::Vector3::ZERO;
    if (m_Forward)
        move -= Ogre::Vector3::UNIT_Z;
    if (m_Backward)
        move += Ogre::Vector3::UNIT_Z;
    if (m_Left)
        move -= Ogre::Vector3::UNIT_X;
    if (m_Right)
        move += Ogre::Vector3::UNIT_X;
    move *= m_MoveSpeed * event.timeSinceLastFrame;
    if (m_Fast)
        move *= kFastFactor;

    RestoreStoredPose();
    m_Node->yaw(Ogre::Radian(m_Yaw));
    m_Node->pitch(Ogre::Radian(m_Pitch));
    m_Offset += m_Node->getOrientation() * move;
    m_Node->translate(m_Offset, Ogre::Node::TS_WORLD);
}
}
