#pragma once

#include "Orbelline/Picker/ObjectPicker.h"

namespace Orbelline3D
{
// A pick object fixed to the stars: the picker's world-space ray is turned
// into the sky's frame (SkyFrameRotation) before the object tests it, and
// a hit is mapped back onto the ray.
class CStarrySkyPickObject : public CObjectPicker::CObject
{
public:
    using CObjectPicker::CObject::CObject;

    bool IntersectsBounds(const Ogre::Ray& ray, float screenX, float screenY) const override;
    CObjectPicker::Hit Intersect(const Ogre::Ray& ray, float screenX, float screenY) const override;
    // Sky objects do not follow the globe's height scale.
    void SetScale(float globeRadius, float heightScale) override;

    virtual bool IntersectsBoundsLocal(const Ogre::Ray& ray, float screenX, float screenY) const = 0;
    virtual CObjectPicker::Hit IntersectLocal(const Ogre::Ray& ray, float screenX, float screenY) const = 0;
};

// A sky pick object fixed to the observer rather than to the stars (the
// horizon): it tests the ray as it comes.
class CStarrySkyNoRotationPickObject : public CStarrySkyPickObject
{
public:
    using CStarrySkyPickObject::CStarrySkyPickObject;

    bool IntersectsBounds(const Ogre::Ray& ray, float screenX, float screenY) const override;
    CObjectPicker::Hit Intersect(const Ogre::Ray& ray, float screenX, float screenY) const override;
};

// The hit of a ray with a sphere at a positive distance; a ray starting
// inside the sphere does not hit it.
CObjectPicker::Hit IntersectSphereFromOutside(const Ogre::Ray& ray, const Ogre::Vector3& centre, float radius);
}
