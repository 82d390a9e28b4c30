#include "Shoalmere/Camera/CCamera.h"

#include <OgreCamera.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

namespace Shoalmere3D
{
CCamera::CCamera(Ogre::SceneManager* sceneManager)
    : m_Node(sceneManager->getRootSceneNode()->createChildSceneNode())
{
}

CCamera::~CCamera()
{
    m_Node->detachAllObjects();
    m_Node->getCreator()->destroySceneNode(m_Node);
}

bool CCamera::AttachCamera(Ogre::Camera* camera)
{
    if (m_Camera || !camera)
        return false;
    m_Camera = camera;
    if (Ogre::SceneNode* holder = camera->getParentSceneNode())
    {
        holder->detachObject(camera);
        m_Node->setPosition(holder->getPosition());
        m_Node->setOrientation(holder->getOrientation());
    }
    // The engine places cameras by their nodes alone: the camera sits at the node's origin.
    m_Node->attachObject(camera);
    return true;
}

Ogre::Camera* CCamera::DetachCamera()
{
    Ogre::Camera* camera = m_Camera;
    if (camera)
        m_Node->detachObject(camera);
    m_Camera = nullptr;
    return camera;
}

void CCamera::CopyView(const Ogre::Camera* camera)
{
    SetPosition(camera->getDerivedPosition());
    SetOrientation(camera->getDerivedOrientation());
}

void CCamera::Update(const Ogre::FrameEvent&)
{
    if (!m_FovAnimating)
        return;
    m_FovClock.Advance();
    const float t = m_FovClock.elapsed;
    if (t <= m_FovDuration)
    {
        SetFOV(Ogre::Radian(m_FovStart + (m_FovEnd - m_FovStart) * t / m_FovDuration));
        return;
    }
    SetFOV(Ogre::Radian(m_FovEnd));
    m_FovAnimating = false;
}

void CCamera::SetPosition(const Ogre::Vector3& position)
{
    m_Position = position;
    m_Node->setPosition(position);
}

void CCamera::SetOrientation(const Ogre::Quaternion& orientation)
{
    m_Orientation = orientation;
    m_Node->setOrientation(orientation);
}

Ogre::Vector3 CCamera::GetPosition() const
{
    return m_Node->getPosition();
}

Ogre::Vector3 CCamera::GetDirection() const
{
    return m_Node->getOrientation() * Ogre::Vector3::NEGATIVE_UNIT_Z;
}

Ogre::Quaternion CCamera::GetOrientation() const
{
    return m_Node->getOrientation();
}

void CCamera::LookAt(const Ogre::Vector3& point)
{
    m_Node->lookAt(point, Ogre::Node::TS_PARENT);
}

void CCamera::SetFOV(Ogre::Radian fovY)
{
    if (m_Camera)
        m_Camera->setFOVy(fovY);
}

void CCamera::StartFovAnimation(float start, float end, float duration)
{
    m_FovStart = start;
    m_FovEnd = end;
    m_FovDuration = duration;
    m_FovClock.Restart(0.0f);
    m_FovAnimating = true;
}
}
