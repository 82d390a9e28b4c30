#pragma once

#include "Orbelline/Picker/ObjectPicker.h"

#include <cstdint>
#include <string>

namespace Orbelline3D
{
class COrbellineGridPart;

// One grid line as a pick object: every ray passes its coarse test, and its
// part decides whether the ray meets the line.
class COrbellineGridGeomObject : public CObjectPicker::CObject
{
public:
    COrbellineGridGeomObject(uint32_t objectId, const COrbellineGridPart* owner, const std::string& name,
                             int64_t lineIndex, const TypeLookup& lookupType = DatabaseType);

    bool IntersectsBounds(const Ogre::Ray&, float, float) const override { return true; }
    // The point where the ray meets the globe's sphere, when it meets the line there.
    CObjectPicker::Hit Intersect(const Ogre::Ray& ray, float screenX, float screenY) const override;
    // A line has no one place: the origin.
    Ogre::Vector3 GetPosition() const override { return Ogre::Vector3::ZERO; }
    void SetScale(float, float) override {}
    const std::string& GetName() const { return m_Name; }
    int64_t GetLineIndex() const { return m_LineIndex; }

private:
    const COrbellineGridPart* m_Owner;
    std::string m_Name;
    int64_t m_LineIndex;
};
}
