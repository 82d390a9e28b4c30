#pragma once

#include <CPowerManagerObject.h>
#include <CTuningControlListener.h>

#include <OgreQuaternion.h>
#include <OgreVector.h>

#include <utility>

namespace Ogre
{
class Camera;
class SceneNode;
}

namespace Orbelline3D
{
// One of the controllers that drive the scene's single Ogre camera: each owns
// a scene node ("CameraNode" and the next unique-name number, a child of the
// root node), and the current one has the camera hanging on that node and
// moves it. The camera manager switches between them; the scene calls the
// current one's Update and input operations on its render thread. The input
// operations a controller does not answer log their signature and change
// nothing.
class COrbellineCamera : public CPowerManagerObject, public CTuningControlListener
{
public:
    // Creates the node; the camera is not attached yet.
    COrbellineCamera(Ogre::Camera* camera, TuningControl* tuning);
    // Detaches the camera when it hangs on the node, then drops the node and its children.
    ~COrbellineCamera() override;
    COrbellineCamera(const COrbellineCamera&) = delete;
    COrbellineCamera& operator=(const COrbellineCamera&) = delete;

    // Field of view and clip distances of this controller, right after attaching.
    virtual void InitView() = 0;
    // Takes the camera over from another controller of its pair; the base
    // only attaches it and ignores the pose.
    virtual void Activate(Ogre::Camera* camera, const Ogre::Vector3& position,
                          const Ogre::Quaternion& previousOrientation, const Ogre::Quaternion& viewRotation);
    // Hangs the camera on the node with a zero own pose, then InitView and Update.
    virtual void AttachCamera(Ogre::Camera* camera);
    // Takes the camera off the node when it hangs there.
    virtual void Deactivate();
    // Once per frame while current.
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
    // Zoom runs from -1 through 0 (the middle) to 1.
    virtual void SetZoom(float zoom) = 0;
    virtual float GetZoom() = 0;
    // Multiplies the field of view.
    virtual void SetFovFactor(float factor) = 0;
    // Device tilt; controllers without a gyro ignore it.
    virtual void OnGyroRotation(const Ogre::Radian& angle, const Ogre::Vector3& axis);
    virtual void SetGyroSensitivity(float t);
    // True while the view changes.
    virtual bool IsMoving() = 0;
    virtual void SetPan(Ogre::Quaternion orientation);
    // Near and far clip distances.
    virtual std::pair<float, float> GetClipDistances() = 0;
    // The point the view centres on; zero when the controller has none.
    virtual Ogre::Vector3 GetTargetPoint();
    virtual Ogre::Vector3 GetTargetDirection();
    // How large objects appear at the current zoom; 1 in the base.
    virtual float GetRelativeScale();
    virtual float GetScale();
    // The rotation of the last frame; only the orbital controller has one:
    // the base throws std::logic_error.
    virtual const Ogre::Quaternion& GetFrameRotation();
    // The node's world orientation.
    virtual const Ogre::Quaternion& GetOrientation();

    Ogre::Camera* GetCamera() const { return m_Camera; }
    Ogre::SceneNode* GetCameraNode() const { return m_CameraNode; }

protected:
    // Not owned; AttachCamera may replace it.
    Ogre::Camera* m_Camera;
    Ogre::SceneNode* m_CameraNode;
};
}
