#pragma once

#include "Orbelline/Picker/ObjectPicker.h"

#include <OgreSphere.h>

namespace Orbelline3D
{
// A pick object around the point of an objects group's record: a sphere of
// the picker's radius at the record's place, pickable while the record's
// caption shows (or while the record is only a caption).
class CObjectPicker::CSphereObject : public CObjectPicker::CObject
{
public:
    CSphereObject(OrbellineObject* record, float radius);

    bool IntersectsBounds(const Ogre::Ray& ray, float screenX, float screenY) const override;
    // A hit in front of the ray's origin reports the centre.
    CObjectPicker::Hit Intersect(const Ogre::Ray& ray, float screenX, float screenY) const override;
    Ogre::Vector3 GetPosition() const override { return m_Sphere.getCenter(); }
    void SetScale(float globeRadius, float heightScale) override;
    int GetType() const override { return kSphere; }

    const Ogre::Sphere& GetSphere() const { return m_Sphere; }
    const OrbellineObject* GetRecord() const { return m_Record; }

private:
    OrbellineObject* m_Record;
    Ogre::Sphere m_Sphere;
};
}
