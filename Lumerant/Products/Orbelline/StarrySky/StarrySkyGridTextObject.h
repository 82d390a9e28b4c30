#pragma once

#include "Orbelline/Captions/StaticText3D.h"
#include "Orbelline/Picker/ObjectPicker.h"

#include <string>

namespace Orbelline3D
{
// A caption of the sky-map grid as a pick object: a ray that meets the
// caption's box (while the caption shows) picks it, at the point where the
// ray meets the grid's sphere. It stands for the database objects of its
// line's scene-object name. Must not outlive its text set; the horizon
// points it to the set that replaces its own.
class CStarrySkyGridTextObject : public CObjectPicker::CObject
{
public:
    CStarrySkyGridTextObject(CStaticText3D* textSet, const CStaticText3D::TextHandle& handle,
                             const std::string& sceneObjectName, float radius);

    bool IntersectsBounds(const Ogre::Ray& ray, float screenX, float screenY) const override;
    CObjectPicker::Hit Intersect(const Ogre::Ray& ray, float screenX, float screenY) const override;
    Ogre::Vector3 GetPosition() const override { return Ogre::Vector3::ZERO; }
    void SetScale(float, float) override {}
    const std::string& GetName() const { return m_Name; }

    void SetTextSet(CStaticText3D* textSet) { m_TextSet = textSet; }
    CStaticText3D* GetTextSet() const { return m_TextSet; }

private:
    CStaticText3D* m_TextSet;
    CStaticText3D::TextHandle m_Handle;
    std::string m_Name;
    float m_Radius;
};
}
