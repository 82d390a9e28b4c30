#pragma once

#include <CPowerManagerObject.h>
#include <CTuningControlListener.h>

#include <OgrePrerequisites.h>
#include <OgreQuaternion.h>
#include <OgreVector.h>

#include <utility>

namespace Orbelline3D
{
// The interface of the globe's camera controllers. Each owns a scene node
// ("CameraNode<n>") under the root; the current controller carries the one
// Ogre camera on that node and moves it. Zooms run from -1 to 1. The
// operations a controller does not support log their signature and change
// nothing. Render thread.
class COrbellineCamera : public CPowerManagerObject, public CTuningControlListener
{
public:
    // Makes the node; does not attach the camera.
    COrbellineCamera(Ogre::Camera* camera, TuningControl* tuning);
    // Lets go of the camera when it hangs on the node, then removes the node.
    ~COrbellineCamera() override;
    COrbellineCamera(const COrbellineCamera&) = delete;
    COrbellineCamera& operator=(const COrbellineCamera&) = delete;

    // Field of view and clip distances for this controller, right after attaching.
    virtual void InitView() = 0;
    // Takes over from another controller whose camera stood at position with
    // previousOrientation; viewRotation turns that orientation into the
    // camera's. Here: only attaches.
    virtual void Activate(Ogre::Camera* camera, const Ogre::Vector3& position,
                          const Ogre::Quaternion& previousOrientation, const Ogre::Quaternion& viewRotation);
    // Puts the camera on the node at rest, then InitView and Update.
    virtual void AttachCamera(Ogre::Camera* camera);
    // Lets go of the camera when it hangs on the node.
    virtual void Deactivate();
    // Once a frame while current.
    virtual void Update() = 0;
    // Places the node on its orbit.
    virtual void UpdatePosition() = 0;
    virtual void Rotate(float angle, float x, float y);
    virtual void Pan(float dx, float dy);
    virtual void Pan(float x, float y, bool inertia);
    virtual void EndPan(bool keepInertia);
    virtual void LookAt(const Ogre::Vector3& point);
    virtual void LookAt(float latitude, float longitude);
    virtual void LookAtAnimated(const Ogre::Vector3& point, float zoom);
    virtual void StopRotation();
    virtual void RotateToNorth(bool animated);
    virtual void SetZoom(float zoom) = 0;
    virtual float GetZoom() = 0;
    // Multiplies the field of view.
    virtual void SetFovFactor(float factor) = 0;
    virtual void OnGyroRotation(const Ogre::Radian& angle, const Ogre::Vector3& axis);
    virtual void SetGyroSensitivity(float sensitivity);
    // True while the view changes.
    virtual bool IsMoving() = 0;
    virtual void SetPan(Ogre::Quaternion orientation);
    // Near and far clip distances.
    virtual std::pair<float, float> GetClipDistances() = 0;
    // The globe point looked at; zero here.
    virtual Ogre::Vector3 GetTargetPoint();
    // The direction of travel; zero here.
    virtual Ogre::Vector3 GetTargetDirection();
    virtual float GetRelativeScale();
    virtual float GetScale();
    // Only the user-steered camera has a frame rotation: throws
    // std::logic_error here.
    virtual const Ogre::Quaternion& GetFrameRotation();
    // The node's world orientation.
    virtual const Ogre::Quaternion& GetOrientation();

    Ogre::Camera* GetCamera() const { return m_Camera; }
    Ogre::SceneNode* GetCameraNode() const { return m_CameraNode; }
    // True while the Ogre camera hangs on this controller's node.
    bool IsCameraAttached() const;

protected:
    Ogre::Camera* m_Camera;
    Ogre::SceneNode* m_CameraNode;
};
}
