#include "Town/Traffic/TrafficCamera.h"

#include <OgreCamera.h>
#include <OgreSphere.h>

namespace Town3D
{
bool TrafficCamera::Hides(const Ogre::Vector3& centre, float radius) const
{
    return m_Camera && !m_Camera->isVisible(Ogre::Sphere(centre, radius));
}
}
