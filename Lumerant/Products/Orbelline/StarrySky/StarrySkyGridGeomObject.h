#pragma once

#include "Orbelline/StarrySky/SceneObjectIds.h"
#include "Orbelline/StarrySky/StarrySkyGridPart.h"
#include "Orbelline/StarrySky/StarrySkyPickObject.h"

#include <string>

namespace Orbelline3D
{
// A line of the sky-map grid as a pick object: every ray passes the coarse
// test and the part decides whether the ray meets its line. Stands for the
// database objects of the line's scene-object name; must not outlive its
// part. Base is the sky pick object that gives the ray its frame.
template <typename Base>
class TStarrySkyGridLineObject : public Base
{
public:
    TStarrySkyGridLineObject(const std::string& sceneObjectName, const CStarrySkyGridPart* part)
        : Base(SceneObjectIds(sceneObjectName))
        , m_Part(part)
        , m_Name(sceneObjectName)
    {
    }

    Ogre::Vector3 GetPosition() const override { return Ogre::Vector3::ZERO; }
    bool IntersectsBoundsLocal(const Ogre::Ray&, float, float) const override { return true; }
    CObjectPicker::Hit IntersectLocal(const Ogre::Ray& ray, float, float) const override
    {
        const CStarrySkyGridPart::Intersection met = m_Part->IntersectLine(ray);
        CObjectPicker::Hit hit;
        hit.hit = met.hit;
        hit.point = ray.getPoint(met.distance);
        return hit;
    }
    const std::string& GetName() const { return m_Name; }

private:
    const CStarrySkyGridPart* m_Part;
    std::string m_Name;
};

// A line that turns with the stars: the part gets the ray in the sky frame.
class CStarrySkyGridGeomObject : public TStarrySkyGridLineObject<CStarrySkyPickObject>
{
public:
    using TStarrySkyGridLineObject::TStarrySkyGridLineObject;
};

// A line fixed to the observer (the horizon): the part gets the world-space ray.
class CStarrySkyNoRotationGridGeomObject : public TStarrySkyGridLineObject<CStarrySkyNoRotationPickObject>
{
public:
    using TStarrySkyGridLineObject::TStarrySkyGridLineObject;
};
}
