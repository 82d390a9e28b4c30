#include "Orbelline/Picker/TextObject.h"

#include "Orbelline/Captions/CaptionBatch.h"
#include "Orbelline/Groups/OrbellineObjectsGroup.h"
#include "Orbelline/ObjectsDB/OrbellineObject.h"

#include <OgreMath.h>
#include <OgreSphere.h>

namespace Orbelline3D
{
CObjectPicker::CTextObject::CTextObject(OrbellineObject* record, CCaptionBatch* batch, float globeRadius)
    : CObject(static_cast<uint32_t>(record->objectID))
    , m_Batch(batch)
    , m_Record(record)
    , m_fGlobeRadius(globeRadius)
{
}

CObjectPicker::Hit CObjectPicker::CTextObject::Intersect(const Ogre::Ray& ray, float screenX, float screenY) const
{
    Hit hit;
    if (!m_Batch)
        return hit;
    const CaptionHandle handle = COrbellineObjectsGroup::HandleOf(*m_Record);
    const auto& batches = m_Batch->GetBatches();
    if (handle.batch >= batches.size() || handle.index >= batches[handle.batch].visibility.size() ||
        !batches[handle.batch].visibility[handle.index])
        return hit;
    const CCaptionBatch::Rect rect = m_Batch->GetCaptionRect(handle);
    if (screenX < rect.x || screenX > rect.x + rect.width || screenY < rect.y || screenY > rect.y + rect.height)
        return hit;
    const Ogre::RayTestResult test =
        Ogre::Math::intersects(ray, Ogre::Sphere(Ogre::Vector3::ZERO, m_fGlobeRadius), false);
    hit.hit = test.first;
    hit.point = ray.getPoint(test.second);
    return hit;
}

Ogre::Vector3 CObjectPicker::CTextObject::GetPosition() const
{
    return m_Record->position;
}
}
