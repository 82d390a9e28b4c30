#pragma once

#include "Orbelline/Navigation/OrbellineCameraType.h"

#include <CPowerManagerObject.h>

#include <OgreQuaternion.h>
#include <OgreVector.h>

#include <array>
#include <memory>

namespace Ogre
{
class Camera;
}

namespace Orbelline3D
{
class COrbellineCamera;

// Holds the scene's camera controllers by type (OrbellineCameraType) and puts
// the one Ogre camera on the current one. A switch within the globe pair or
// the sky pair carries the view over; the zoom carries over every switch.
// Answers the power manager for the current controller. Load and render
// thread of the scene, under the frame mutex.
class COrbellineCameraManager : public CPowerManagerObject
{
public:
    // The camera is not owned.
    explicit COrbellineCameraManager(Ogre::Camera* camera);
    ~COrbellineCameraManager() override;
    COrbellineCameraManager(const COrbellineCameraManager&) = delete;
    COrbellineCameraManager& operator=(const COrbellineCameraManager&) = delete;

    // Takes the controller. A type outside 0..3 is ignored (and the
    // controller deleted); a controller already registered under the type is
    // logged and deleted (when it was current, none is current then).
    void AddCamera(COrbellineCamera* camera, OrbellineCameraType type);
    // Makes the controller of the type current. A type without a controller,
    // or the sky camera while none is current (it has no view to start from),
    // is logged and changes nothing.
    void SwitchToCamera(int type);
    // Hands the controller of the type to the caller and empties its entry
    // (null when there is none); the current type stays as it is.
    COrbellineCamera* ReleaseCamera(int type);
    // Null for an empty entry or a type outside 0..3.
    COrbellineCamera* GetCamera(int type) const;
    COrbellineCamera* GetCurrentCamera() const { return GetCamera(m_CurrentType); }
    // -1 while none is current.
    int GetCurrentType() const { return m_CurrentType; }

    bool IsAnimating() override;
    bool HasMovingObjects() override;

private:
    void HandOver(COrbellineCamera* incoming, int type, bool keepView, const Ogre::Vector3& position,
                  const Ogre::Quaternion& orientation, const Ogre::Quaternion& previousOrientation);

    Ogre::Camera* m_Camera;
    std::array<std::unique_ptr<COrbellineCamera>, kCameraTypeCount> m_Cameras;
    int m_CurrentType = -1;
};
}
