#pragma once

#include "Orbelline/Groups/OrbellineObjectsGroup.h"
#include "Orbelline/Picker/ObjectPicker.h"

#include <OgrePrerequisites.h>

namespace Orbelline3D
{
// A round body of the sky around a scene node's world position: picked as a
// sphere, and covering the captions that its projected disc overlaps.
class CSpherePickObject : public CObjectPicker::CObject, public COrbellineObjectsGroup::CCoveringObject
{
public:
    CSpherePickObject(const std::unordered_set<uint32_t>& objectIds, const TypeLookup& lookupType,
                      Ogre::Node* node);

    bool IntersectsBounds(const Ogre::Ray&, float, float) const override { return true; }
    CObjectPicker::Hit Intersect(const Ogre::Ray& ray, float screenX, float screenY) const override;
    Ogre::Vector3 GetPosition() const override;
    // The pick radius in scene units.
    virtual float GetRadius() const = 0;

    // Whether the disc the body projects to in the current viewport (its
    // radius measured along the camera's up vector) overlaps the rectangle
    // {left, top, width, height} in pixels; never for a body behind the camera.
    bool IntersectsScreenRect(const float rect[4]) override;

private:
    Ogre::Node* m_Node;
};
}
