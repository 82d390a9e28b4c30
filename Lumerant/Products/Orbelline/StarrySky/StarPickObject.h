#pragma once

#include "Orbelline/StarrySky/StarrySkyPickObject.h"

#include <Common/Starry Sky/StarCatalogue.h>

#include <OgreSphere.h>

namespace Orbelline3D
{
// A star of the sky: a small sphere around the star's place on the sky
// sphere, in the frame of the stars.
class CStarPickObject : public CStarrySkyPickObject
{
public:
    using CStarrySkyPickObject::CStarrySkyPickObject;

    Ogre::Vector3 GetPosition() const override { return sphere.getCenter(); }
    bool IntersectsBoundsLocal(const Ogre::Ray&, float, float) const override { return true; }
    CObjectPicker::Hit IntersectLocal(const Ogre::Ray& ray, float screenX, float screenY) const override;

    Ogre::Sphere sphere;
    // The catalogue star it stands for.
    const StarRecord* star = nullptr;
};
}
