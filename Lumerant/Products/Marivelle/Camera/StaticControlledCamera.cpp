#include "Marivelle/Camera/StaticControlledCamera.h"

#include <SpanModeCameraControl.h>
#include <TuningControl.h>

#include <OgreCamera.h>
#include <OgreSceneNode.h>

#include <algorithm>

namespace Marivelle3D
{
namespace
{
constexpr float kHalfPi = 1.5707964f;
constexpr float kDefaultKeySpeed = 0.002f;

// The one controlled camera of the process: one scene runs at a time.
StaticControlledCamera* s_ControlledCamera = nullptr;
}

StaticControlledCamera* CreateControlledCamera(Ogre::SceneManager* sceneManager)
{
    if (!s_ControlledCamera)
        s_ControlledCamera = new StaticControlledCamera(sceneManager);
    return s_ControlledCamera;
}

StaticControlledCamera* GetControlledCamera()
{
    return s_ControlledCamera;
}

void DestroyControlledCamera()
{
    delete s_ControlledCamera;
}

StaticControlledCamera::StaticControlledCamera(Ogre::SceneManager* sceneManager)
    : CControlledCamera(sceneManager)
{
}

StaticControlledCamera::~StaticControlledCamera()
{
    if (s_ControlledCamera == this)
        s_ControlledCamera = nullptr;
}

void StaticControlledCamera::Update(const Ogre::FrameEvent& /*event*/)
{
    if (!m_PitchLimitsEnabled)
        return;
    m_Node->setOrientation(m_BaseOrientation);
    m_Pitch = std::min(m_Pitch, kHalfPi - m_BottomConeAngle);
    m_Pitch = std::max(m_Pitch, m_TopConeAngle - kHalfPi);
    m_Node->yaw(Ogre::Radian(m_Yaw));
    m_Node->pitch(Ogre::Radian(m_Pitch));
}

void StaticControlledCamera::LookAt(const Ogre::Vector3& target)
{
    m_Node->setOrientation(m_Orientation);
    m_LookAtTarget = target;
    if (!m_Camera)
        return;
    const Ogre::Vector3 toTarget = (target - m_Node->_getDerivedPosition()).normalisedCopy();
    const Ogre::Vector3 up = m_Camera->getDerivedUp();
    // First about the up axis, to the target's direction flattened onto the
    // plane across it; then the tilt.
    const Ogre::Vector3 level = -toTarget.crossProduct(up).crossProduct(up).normalisedCopy();
    const Ogre::Vector3 forward = m_Camera->getDerivedDirection();
    m_Node->setOrientation(forward.getRotationTo(level, up) * m_Node->getOrientation());
    m_Node->setOrientation(m_Camera->getDerivedDirection().getRotationTo(toTarget) * m_Node->getOrientation());
}

void StaticControlledCamera::UpdateBaseOrientation()
{
    if (!m_Camera)
        return;
    const Ogre::Vector3 forward = m_Camera->getDerivedDirection();
    const Ogre::Vector3 heading(forward.x, forward.y, 0.0f);
    m_BaseOrientation = Ogre::Vector3::UNIT_Y.getRotationTo(heading) * m_Orientation;
    m_Camera->setFOVy(Ogre::Radian(m_FOV));
    if (CSpanModeCameraControl* span = CSpanModeCameraControl::getSingletonPtr())
        span->SetFOVy(m_FOV);
}

void StaticControlledCamera::LoadParameters(TuningControl* tuning)
{
    if (!tuning)
        return;
    for (const char* name : {"Camera.ControlledCamera.XSpeed", "Camera.ControlledCamera.YSpeed"})
    {
        if (!tuning->HasParameter(name))
            tuning->GetParameter(name, kDefaultKeySpeed);
    }
}

void StaticControlledCamera::ClearUserRotation()
{
    m_Pitch = 0.0f;
    m_Yaw = 0.0f;
    m_BaseOrientation = m_Node->getOrientation();
}
}
