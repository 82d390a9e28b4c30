#include "Orbelline/Grid/OrbellineGridGeomObject.h"

#include "Orbelline/Grid/OrbellineGridPart.h"

namespace Orbelline3D
{
COrbellineGridGeomObject::COrbellineGridGeomObject(uint32_t objectId, const COrbellineGridPart* owner,
                                                   const std::string& name, int64_t lineIndex,
                                                   const TypeLookup& lookupType)
    : CObject(objectId, lookupType)
    , m_Owner(owner)
    , m_Name(name)
    , m_LineIndex(lineIndex)
{
}

CObjectPicker::Hit COrbellineGridGeomObject::Intersect(const Ogre::Ray& ray, float, float) const
{
    const COrbellineGridPart::Intersection line = m_Owner->IntersectLine(ray, m_LineIndex);
    return {line.hit, ray.getOrigin() + ray.getDirection() * line.distance};
}
}
