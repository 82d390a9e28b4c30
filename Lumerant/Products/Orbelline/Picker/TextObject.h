#pragma once

#include "Orbelline/Picker/ObjectPicker.h"

namespace Orbelline3D
{
// A pick object of one caption of a caption batch: a ray at a screen point
// inside the caption's rectangle (while the caption shows) hits the globe
// where it meets it.
class CObjectPicker::CTextObject : public CObjectPicker::CObject
{
public:
    CTextObject(OrbellineObject* record, CCaptionBatch* batch, float globeRadius);

    bool IntersectsBounds(const Ogre::Ray&, float, float) const override { return true; }
    CObjectPicker::Hit Intersect(const Ogre::Ray& ray, float screenX, float screenY) const override;
    // The caption's anchor.
    Ogre::Vector3 GetPosition() const override;
    int GetType() const override { return kCaption; }

    const OrbellineObject* GetRecord() const { return m_Record; }

private:
    CCaptionBatch* m_Batch;
    OrbellineObject* m_Record;
    float m_fGlobeRadius;
};
}
