#include "Orbelline/StarrySky/StarPickObject.h"

namespace Orbelline3D
{
CObjectPicker::Hit CStarPickObject::IntersectLocal(const Ogre::Ray& ray, float, float) const
{
    return IntersectSphereFromOutside(ray, sphere.getCenter(), sphere.getRadius());
}
}
