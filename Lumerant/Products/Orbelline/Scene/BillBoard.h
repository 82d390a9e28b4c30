#pragma once

#include <CPowerManagerObject.h>
#include <LocalClock.h>

#include <OgreQuaternion.h>

#include <string>
#include <vector>

namespace Ogre
{
class SceneNode;
}

namespace Orbelline3D
{
// Turns the globe's flat objects toward the camera every frame: map symbols
// and markers standing on the globe, labels lying on it, flying objects.
// Each node faces its camera node in one of three ways (see Mode). One blend
// factor, moved toward its target over the blend time, turns the lying
// labels between the orientation they were added with and the view's.
class CBillBoard : public CPowerManagerObject
{
public:
    enum Mode
    {
        // The node's -Y axis points at the camera.
        kFaceCamera = 0,
        // The node turns about its own Z axis until +Y points toward the camera.
        kTurnAboutAxis = 1,
        // The node turns in its plane until -Y follows the camera's up (its
        // forward when the camera looks straight down on it), as far as the
        // blend factor says.
        kLieWithView = 2,
    };

    // Adds node facing camera; its orientation now is the one blending goes
    // back to. Null pointers are ignored; a node already in the list is
    // logged and left as it is.
    void Add(Ogre::SceneNode* node, Ogre::SceneNode* camera, int mode);
    // Drops every entry whose node has this name.
    void Remove(const std::string& name);
    // Every entry faces this camera node from now on.
    void SetCamera(Ogre::SceneNode* camera);
    // Moves the blend factor by the frame's time, then turns every node.
    void Update();

    bool IsAnimating() override { return blendFactor != blendTarget; }
    bool HasMovingObjects() override { return false; }

    size_t GetCount() const { return m_Entries.size(); }

    // Only its speed is read: it scales the blend's pace.
    LocalClock clock;
    float blendTarget = 1.0f;
    // 0 keeps the added orientation, 1 turns fully with the view (mode 2 only).
    float blendFactor = 1.0f;
    // Seconds for the factor to move by 1.
    float blendTime = 0.3f;

private:
    struct Entry
    {
        Ogre::SceneNode* node;
        Ogre::SceneNode* camera;
        Ogre::Quaternion stored;
        int mode;
    };

    void StepBlend();
    void Turn(const Entry& entry) const;

    std::vector<Entry> m_Entries;
};
}
