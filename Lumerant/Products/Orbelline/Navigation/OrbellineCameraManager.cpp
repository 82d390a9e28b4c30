#include "Orbelline/Navigation/OrbellineCameraManager.h"

#include "Orbelline/Navigation/OrbellineCamera.h"
#include "Orbelline/Navigation/SkyViewActivation.h"

#include <EngineLog.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreSceneNode.h>

namespace Orbelline3D
{
namespace
{
bool IsGlobeCamera(int type)
{
    return type == kOrbitalCamera || type == kAutoviewCamera;
}

bool IsSkyCamera(int type)
{
    return type == kSkyCamera || type == kAutoSkyCamera;
}

bool IsCameraType(int type)
{
    return type >= 0 && type < kCameraTypeCount;
}
}

COrbellineCameraManager::COrbellineCameraManager(Ogre::Camera* camera)
    : m_Camera(camera)
{
}

COrbellineCameraManager::~COrbellineCameraManager() = default;

void COrbellineCameraManager::AddCamera(COrbellineCamera* camera, OrbellineCameraType type)
{
    std::unique_ptr<COrbellineCamera> owned(camera);
    if (!IsCameraType(type))
        return;
    if (m_Cameras[type])
        LogEngineMessage(FormatString("%s: Already has camera %i", __PRETTY_FUNCTION__, static_cast<int>(type)));
    // The old controller takes the camera off its node as it goes; the next
    // switch to the type puts it on the new one.
    if (type == m_CurrentType)
        m_CurrentType = -1;
    m_Cameras[type] = std::move(owned);
}

COrbellineCamera* COrbellineCameraManager::ReleaseCamera(int type)
{
    return IsCameraType(type) ? m_Cameras[type].release() : nullptr;
}

COrbellineCamera* COrbellineCameraManager::GetCamera(int type) const
{
    return IsCameraType(type) ? m_Cameras[type].get() : nullptr;
}

void COrbellineCameraManager::SwitchToCamera(int type)
{
    if (type == m_CurrentType)
        return;
    COrbellineCamera* incoming = GetCamera(type);
    if (!incoming)
    {
        LogEngineMessage(FormatString("%s: No camera %i", __PRETTY_FUNCTION__, type));
        return;
    }
    if (type == kSkyCamera && m_CurrentType == -1)
    {
        LogEngineMessage(FormatString("%s: The sky camera needs a current camera to start from", __PRETTY_FUNCTION__));
        return;
    }

    const bool keepView = (IsSkyCamera(type) && IsSkyCamera(m_CurrentType)) ||
                          (IsGlobeCamera(type) && IsGlobeCamera(m_CurrentType));
    COrbellineCamera* outgoing = GetCurrentCamera();
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    Ogre::Quaternion orientation = Ogre::Quaternion::IDENTITY;
    Ogre::Quaternion previousOrientation = Ogre::Quaternion::IDENTITY;
    if (keepView || type == kAutoviewCamera)
    {
        position = m_Camera->getDerivedPosition();
        orientation = m_Camera->getDerivedOrientation();
    }
    else if (type == kSkyCamera)
    {
        // From the globe: the sky opens over the point the globe camera looks at.
        Ogre::SceneNode* holder = m_Camera->getParentSceneNode();
        if (outgoing)
            position = outgoing->GetTargetPoint();
        if (position.squaredLength() < 1e-12f && holder)
            position = holder->_getDerivedPosition();
        if (holder)
            orientation = holder->_getDerivedOrientation();
    }

    if (outgoing)
    {
        previousOrientation = outgoing->GetOrientation();
        outgoing->Deactivate();
    }
    m_CurrentType = type;
    if (outgoing)
        incoming->SetZoom(outgoing->GetZoom());
    HandOver(incoming, type, keepView, position, orientation, previousOrientation);
}

void COrbellineCameraManager::HandOver(COrbellineCamera* incoming, int type, bool keepView,
                                       const Ogre::Vector3& position, const Ogre::Quaternion& orientation,
                                       const Ogre::Quaternion& previousOrientation)
{
    if (type == kSkyCamera)
    {
        if (auto* sky = dynamic_cast<CSkyViewActivation*>(incoming))
            sky->ActivateFromView(m_Camera, position, orientation, keepView);
        else
            incoming->AttachCamera(m_Camera);
    }
    else if (type != kOrbitalCamera || keepView)
    {
        incoming->Activate(m_Camera, position, previousOrientation, orientation * previousOrientation.Inverse());
    }
    else
    {
        incoming->AttachCamera(m_Camera);
    }
}

bool COrbellineCameraManager::IsAnimating()
{
    COrbellineCamera* current = GetCurrentCamera();
    return current && current->IsAnimating();
}

bool COrbellineCameraManager::HasMovingObjects()
{
    COrbellineCamera* current = GetCurrentCamera();
    return current && current->HasMovingObjects();
}
}
