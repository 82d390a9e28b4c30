#include "Orbelline/Picker/SphereObject.h"

#include "Orbelline/ObjectsDB/OrbellineObject.h"

#include <OgreMath.h>

#include <cmath>
#include <limits>

namespace Orbelline3D
{
CObjectPicker::CSphereObject::CSphereObject(OrbellineObject* record, float radius)
    : CObject(static_cast<uint32_t>(record->objectID))
    , m_Record(record)
    , m_Sphere(record->position, radius)
{
}

bool CObjectPicker::CSphereObject::IntersectsBounds(const Ogre::Ray&, float, float) const
{
    return m_Record && (m_Record->placed || m_Record->captionOnly);
}

CObjectPicker::Hit CObjectPicker::CSphereObject::Intersect(const Ogre::Ray& ray, float, float) const
{
    const Ogre::RayTestResult test = Ogre::Math::intersects(ray, m_Sphere, false);
    return {test.first && test.second > 0.0f, GetPosition()};
}

void CObjectPicker::CSphereObject::SetScale(float globeRadius, float heightScale)
{
    Ogre::Vector3 centre = m_Record->position;
    const float length = centre.length();
    if (std::fabs(heightScale - 1.0f) > std::numeric_limits<float>::epsilon() && length > 0.0f)
        centre *= ((length - globeRadius) * heightScale + globeRadius) / length;
    m_Sphere.setCenter(centre);
}
}
