#pragma once

#include <OgreQuaternion.h>
#include <OgreVector.h>

namespace Ogre
{
class Camera;
}

namespace Orbelline3D
{
// What the camera manager asks of the ground observer's controller (type 2)
// beyond the controller interface: it takes the camera over at a view, either
// the other sky camera's (keepView) or a point of the globe and the
// orientation looking at it.
class CSkyViewActivation
{
public:
    virtual ~CSkyViewActivation() = default;

    virtual void ActivateFromView(Ogre::Camera* camera, const Ogre::Vector3& position,
                                  const Ogre::Quaternion& orientation, bool keepView) = 0;
};
}
