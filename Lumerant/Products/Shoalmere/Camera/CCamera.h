#pragma once

#include <LocalClock.h>

#include <OgreFrameListener.h>
#include <OgrePrerequisites.h>
#include <OgreQuaternion.h>
#include <OgreVector.h>

namespace Shoalmere3D
{
// A camera on a scene node of its own (an unnamed child of the root): the
// node is moved and turned, the camera hangs on it at its origin. It can
// animate the camera's vertical field of view over a duration of engine
// seconds. Holds no camera at first; the node goes with it. Render thread,
// and the scene's set-up.
class CCamera
{
public:
    explicit CCamera(Ogre::SceneManager* sceneManager);
    virtual ~CCamera();
    CCamera(const CCamera&) = delete;
    CCamera& operator=(const CCamera&) = delete;

    // Takes the camera onto the node, which first takes the pose of the node
    // the camera hung on; false with a camera already held or none given.
    virtual bool AttachCamera(Ogre::Camera* camera);
    // Lets go of the camera (null when none is held) and answers it.
    virtual Ogre::Camera* DetachCamera();
    // The node takes the camera's world position and orientation.
    virtual void CopyView(const Ogre::Camera* camera);
    // Per frame: the field-of-view animation.
    virtual void Update(const Ogre::FrameEvent& event);
    virtual void SetPosition(const Ogre::Vector3& position);
    virtual void SetOrientation(const Ogre::Quaternion& orientation);
    virtual Ogre::Vector3 GetPosition() const;
    // The view direction (the node's -Z).
    virtual Ogre::Vector3 GetDirection() const;
    virtual Ogre::Quaternion GetOrientation() const;
    // Turns the node toward the point (in its parent's space).
    virtual void LookAt(const Ogre::Vector3& point);
    virtual void SetFOV(Ogre::Radian fovY);
    // Animates the field of view from start to end (radians) over duration seconds.
    virtual void StartFovAnimation(float start, float end, float duration);

    Ogre::Camera* GetCamera() const { return m_Camera; }
    Ogre::SceneNode* GetNode() const { return m_Node; }

protected:
    Ogre::Camera* m_Camera = nullptr;
    Ogre::SceneNode* m_Node;

private:
    Ogre::Quaternion m_Orientation = Ogre::Quaternion::IDENTITY;
    Ogre::Vector3 m_Position = Ogre::Vector3::ZERO;
    LocalClock m_FovClock;
    bool m_FovAnimating = false;
    float m_FovStart = 0.0f;
    float m_FovEnd = 0.0f;
    float m_FovDuration = 0.0f;
};
}
