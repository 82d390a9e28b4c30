#include "Orbelline/StarrySky/StarrySkyPickObject.h"

#include "Orbelline/StarrySky/SkyFrameRotation.h"

#include <OgreMath.h>
#include <OgreSphere.h>

namespace Orbelline3D
{
namespace
{
Ogre::Ray InSkyFrame(const Ogre::Ray& ray)
{
    return Ogre::Ray(SkyFrameRotation * ray.getOrigin(), SkyFrameRotation * ray.getDirection());
}
}

CObjectPicker::Hit IntersectSphereFromOutside(const Ogre::Ray& ray, const Ogre::Vector3& centre, float radius)
{
    const std::pair<bool, Ogre::Real> hit = Ogre::Math::intersects(ray, Ogre::Sphere(centre, radius), true);
    CObjectPicker::Hit result;
    result.hit = hit.first && hit.second > 0.0f;
    result.point = ray.getOrigin() + ray.getDirection() * hit.second;
    return result;
}

bool CStarrySkyPickObject::IntersectsBounds(const Ogre::Ray& ray, float screenX, float screenY) const
{
    return IntersectsBoundsLocal(InSkyFrame(ray), screenX, screenY);
}

CObjectPicker::Hit CStarrySkyPickObject::Intersect(const Ogre::Ray& ray, float screenX, float screenY) const
{
    const Ogre::Ray local = InSkyFrame(ray);
    CObjectPicker::Hit hit = IntersectLocal(local, screenX, screenY);
    // Exact for rays from the sky's centre, where the observer stands.
    hit.point = ray.getOrigin() + ray.getDirection() * (hit.point.length() / local.getDirection().length());
    return hit;
}

void CStarrySkyPickObject::SetScale(float, float)
{
}

bool CStarrySkyNoRotationPickObject::IntersectsBounds(const Ogre::Ray& ray, float screenX, float screenY) const
{
    return IntersectsBoundsLocal(ray, screenX, screenY);
}

CObjectPicker::Hit CStarrySkyNoRotationPickObject::Intersect(const Ogre::Ray& ray, float screenX,
                                                             float screenY) const
{
    return IntersectLocal(ray, screenX, screenY);
}
}
