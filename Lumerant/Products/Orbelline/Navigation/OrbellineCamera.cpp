#include "Orbelline/Navigation/OrbellineCamera.h"

#include <EngineLog.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <stdexcept>

namespace Orbelline3D
{
namespace
{
// The scene the camera belongs to; without a camera, the engine's first one.
Ogre::SceneManager* SceneOf(Ogre::Camera* camera)
{
    if (camera)
        return camera->getSceneManager();
    return Ogre::Root::getSingleton().getSceneManagers().begin()->second;
}
}

COrbellineCamera::COrbellineCamera(Ogre::Camera* camera, TuningControl* tuning)
    : CTuningControlListener(tuning)
    , m_Camera(camera)
    , m_CameraNode(SceneOf(camera)->getRootSceneNode()->createChildSceneNode(MakeUniqueName("CameraNode")))
{
}

COrbellineCamera::~COrbellineCamera()
{
    if (m_Camera && m_Camera->getParentSceneNode() == m_CameraNode)
        m_CameraNode->detachObject(m_Camera);
    if (Ogre::SceneNode* parent = m_CameraNode->getParentSceneNode())
        parent->removeAndDestroyChild(m_CameraNode);
}

void COrbellineCamera::Activate(Ogre::Camera* camera, const Ogre::Vector3&, const Ogre::Quaternion&,
                                const Ogre::Quaternion&)
{
    AttachCamera(camera);
}

void COrbellineCamera::AttachCamera(Ogre::Camera* camera)
{
    m_Camera = camera;
    camera->detachFromParent();
    // The node carries the whole pose: the camera's own offset goes.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    camera->setPosition(Ogre::Vector3::ZERO);
    camera->setOrientation(Ogre::Quaternion::IDENTITY);
#pragma GCC diagnostic pop
    m_CameraNode->attachObject(camera);
    InitView();
    Update();
}

void COrbellineCamera::Deactivate()
{
    if (m_Camera && m_Camera->getParentSceneNode() == m_CameraNode)
        m_CameraNode->detachObject(m_Camera);
}

void COrbellineCamera::Rotate(float, float, float)
{
    LogEngineMessage(__PRETTY_FUNCTION__);
}

void COrbellineCamera::Pan(float, float)
{
    LogEngineMessage(__PRETTY_FUNCTION__);
}

void COrbellineCamera::Pan(float, float, bool)
{
    LogEngineMessage(__PRETTY_FUNCTION__);
}

void COrbellineCamera::EndPan(bool)
{
    LogEngineMessage(__PRETTY_FUNCTION__);
}

void COrbellineCamera::LookAt(const Ogre::Vector3&)
{
    LogEngineMessage(__PRETTY_FUNCTION__);
}

void COrbellineCamera::LookAt(float, float)
{
    LogEngineMessage(__PRETTY_FUNCTION__);
}

void COrbellineCamera::LookAtAnimated(const Ogre::Vector3&, float)
{
    LogEngineMessage(__PRETTY_FUNCTION__);
}

void COrbellineCamera::StopRotation()
{
    LogEngineMessage(__PRETTY_FUNCTION__);
}

void COrbellineCamera::RotateToNorth(bool)
{
    LogEngineMessage(__PRETTY_FUNCTION__);
}

void COrbellineCamera::OnGyroRotation(const Ogre::Radian&, const Ogre::Vector3&) {}

void COrbellineCamera::SetGyroSensitivity(float) {}

void COrbellineCamera::SetPan(Ogre::Quaternion)
{
    LogEngineMessage(__PRETTY_FUNCTION__);
}

Ogre::Vector3 COrbellineCamera::GetTargetPoint()
{
    return Ogre::Vector3::ZERO;
}

Ogre::Vector3 COrbellineCamera::GetTargetDirection()
{
    return Ogre::Vector3::ZERO;
}

float COrbellineCamera::GetRelativeScale()
{
    return 1.0f;
}

float COrbellineCamera::GetScale()
{
    return 1.0f;
}

const Ogre::Quaternion& COrbellineCamera::GetFrameRotation()
{
    throw std::logic_error("Unsupported operation");
}

const Ogre::Quaternion& COrbellineCamera::GetOrientation()
{
    return m_CameraNode->_getDerivedOrientation();
}
}
