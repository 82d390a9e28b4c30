#pragma once

#include <OgrePrerequisites.h>

namespace Pellucine3D
{
// A clock face that shows the wall-clock time on its digit nodes.
class CGenericClock
{
public:
    virtual ~CGenericClock() = default;
    // Once a frame while the face is seen.
    virtual void Update() = 0;
    // Shows value on a pair of digit nodes (null nodes are skipped).
    virtual void SetDigits(Ogre::SceneNode* tens, Ogre::SceneNode* ones, unsigned value) = 0;
    // Gives the digit nodes their own materials.
    virtual void ApplyMaterials() = 0;
    virtual void SetAmPm(bool isAM) = 0;
    virtual void SetSeparatorsVisible(bool on) = 0;
};
}
