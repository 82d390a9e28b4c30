#include "Marivelle/Camera/CCamera.h"

#include <util.h>

#include <OgreCamera.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

namespace Marivelle3D
{
namespace
{
// Numbers the wrappers' nodes for the life of the process.
int g_NodeNumber = 0;
}

CCamera::CCamera(Ogre::SceneManager* sceneManager)
    : m_Node(sceneManager->getRootSceneNode()->createChildSceneNode(FormatString("Camera_node%i", ++g_NodeNumber),
                                                                     Ogre::Vector3::ZERO, Ogre::Quaternion::IDENTITY))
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
    camera->detachFromParent();
    m_Node->attachObject(camera);
    // The node carries the whole pose: the camera's own offset goes.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    camera->setPosition(Ogre::Vector3::ZERO);
    camera->setOrientation(Ogre::Quaternion::IDENTITY);
#pragma GCC diagnostic pop
    m_Camera = camera;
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

void CCamera::SetFromCamera(Ogre::Camera* source, bool upright)
{
    m_Position = source->getDerivedPosition();
    m_Node->setPosition(m_Position);
    Ogre::Quaternion orientation = source->getDerivedOrientation();
    if (upright)
        orientation = (orientation * Ogre::Vector3::UNIT_Y).getRotationTo(Ogre::Vector3::UNIT_Z) * orientation;
    m_Orientation = orientation;
    m_Node->setOrientation(orientation);
}

void CCamera::SetPosition(const Ogre::Vector3& position)
{
    m_Node->setPosition(position);
}

void CCamera::SetOrientation(const Ogre::Quaternion& orientation)
{
    m_Node->setOrientation(orientation);
}

const Ogre::Vector3& CCamera::GetWorldPosition()
{
    return m_Node->_getDerivedPosition();
}

Ogre::Vector3 CCamera::GetWorldDirection()
{
    return m_Node->_getDerivedOrientation() * Ogre::Vector3::NEGATIVE_UNIT_Z;
}

const Ogre::Quaternion& CCamera::GetOrientation()
{
    return m_Node->getOrientation();
}

void CCamera::LookAt(const Ogre::Vector3& target)
{
    m_Node->lookAt(target, Ogre::Node::TS_PARENT);
}

void CCamera::SetFOVy(float radians)
{
    if (m_Camera)
        m_Camera->setFOVy(Ogre::Radian(radians));
}

void CCamera::RestoreStoredPose()
{
    m_Node->setPosition(m_Position);
    m_Node->setOrientation(m_Orientation);
}
}
