#pragma once

#include <OgrePrerequisites.h>
#include <OgreVector.h>

namespace Cottage3D
{
// Whether a cottage flake's quad can reach the picture of a camera, as the
// camera stands now. The flake material turns each quad to face the camera
// in the plane through the flake's centre, with its corners at the half
// diagonal (size / sqrt 2) from the centre: a flake whose centre lies
// farther than that (and a margin for rounding) behind the plane through the
// camera, across its view, draws no pixel with any perspective projection.
// The projection itself is not asked: the window shapes and the span of
// displays give the camera another one for each window it draws in a frame.
// Without a camera every flake may show.
class FlakeSight
{
public:
    explicit FlakeSight(const Ogre::Camera* camera);
    // A camera at the position looking along the direction (of unit length).
    FlakeSight(const Ogre::Vector3& position, const Ogre::Vector3& direction);

    bool MayShow(const Ogre::Vector3& centre, float size) const;

private:
    Ogre::Vector3 m_Position;
    Ogre::Vector3 m_Direction;
    bool m_Everywhere;
};
}
