#pragma once

#include <OgrePrerequisites.h>
#include <OgreQuaternion.h>
#include <OgreVector.h>

namespace Marivelle3D
{
// Moves an OGRE camera through a scene node of its own: the attached camera
// (never owned) sits at the node's origin and the node carries the whole
// pose. Keeps a stored pose that its subclasses return to. Owns the node
// ("Camera_node<n>", n counting wrappers in the process). Used from the
// scene's creation, update and input hooks, one at a time.
//
// The virtual operations are a contract for subclasses: keep their order.
class CCamera
{
public:
    explicit CCamera(Ogre::SceneManager* sceneManager);
    virtual ~CCamera();
    CCamera(const CCamera&) = delete;
    CCamera& operator=(const CCamera&) = delete;

    // Moves camera onto the node with no pose of its own; false, and nothing
    // changed, for null or while another camera is attached.
    virtual bool AttachCamera(Ogre::Camera* camera);
    // Takes the camera off the node; null when none is attached.
    virtual Ogre::Camera* DetachCamera();
    // Stores the source camera's world pose and gives it to the node; upright
    // turns it first so that the camera's up points along world +z.
    virtual void SetFromCamera(Ogre::Camera* source, bool upright);
    // Once per frame.
    virtual void Update(const Ogre::FrameEvent& event) = 0;
    // The node's pose (the stored pose stays).
    virtual void SetPosition(const Ogre::Vector3& position);
    virtual void SetOrientation(const Ogre::Quaternion& orientation);
    virtual const Ogre::Vector3& GetWorldPosition();
    // Where the node looks: its local −z in the world.
    virtual Ogre::Vector3 GetWorldDirection();
    virtual const Ogre::Quaternion& GetOrientation();
    // Turns the node's −z toward target (in the parent's space).
    virtual void LookAt(const Ogre::Vector3& target);
    // The attached camera's vertical field of view in radians.
    virtual void SetFOVy(float radians);

    Ogre::Camera* GetCamera() const { return m_Camera; }
    Ogre::SceneNode* GetNode() const { return m_Node; }
    const Ogre::Vector3& GetStoredPosition() const { return m_Position; }
    const Ogre::Quaternion& GetStoredOrientation() const { return m_Orientation; }
    // Puts the node back to the stored pose.
    void RestoreStoredPose();

protected:
    Ogre::Camera* m_Camera = nullptr;
    Ogre::SceneNode* m_Node;
    Ogre::Quaternion m_Orientation = Ogre::Quaternion::IDENTITY;
    Ogre::Vector3 m_Position = Ogre::Vector3::ZERO;
};
}
