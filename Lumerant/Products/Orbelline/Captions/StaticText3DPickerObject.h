#pragma once

#include "Orbelline/Captions/StaticText3D.h"
#include "Orbelline/Picker/ObjectPicker.h"

#include <OgreVector.h>

#include <string>
#include <vector>

namespace Orbelline3D
{
// Makes one path text pickable: the text's path sampled into a strip of
// bottom and top points along the glyphs, which rays are tested against.
// Made after the set's Build; must not outlive the set.
class CStaticText3DPickerObject : public CObjectPicker::CObject
{
public:
    CStaticText3DPickerObject(CStaticText3D* textSet, const CStaticText3D::TextHandle& handle,
                              const std::string& name, uint32_t objectId, const TypeLookup& lookupType = DatabaseType);

    bool IntersectsBounds(const Ogre::Ray& ray, float screenX, float screenY) const override;
    CObjectPicker::Hit Intersect(const Ogre::Ray& ray, float screenX, float screenY) const override;
    Ogre::Vector3 GetPosition() const override { return m_Position; }
    void SetScale(float globeRadius, float heightScale) override;
    int GetType() const override { return CObjectPicker::kPathCaption; }
    const std::string& GetName() const { return m_Name; }

    // Samples the strip anew; owners call it when the set's text scale has
    // moved more than 0.01 from PointsTextScale.
    void PreparePoints();
    float PointsTextScale() const { return m_PointsTextScale; }
    const std::vector<Ogre::Vector3>& GetStripPoints() const { return m_Points; }
    // A point of the text in the world, following the height scale.
    Ogre::Vector3 TransformPoint(const Ogre::Vector3& point) const;

private:
    CStaticText3D* m_TextSet;
    CStaticText3D::TextHandle m_Handle;
    std::string m_Name;
    Ogre::Vector3 m_Position;
    std::vector<Ogre::Vector3> m_Points;
    float m_Radius = 0.0f;
    float m_Scale = 1.0f;
    float m_PointsTextScale = 1.0f;
};
}
