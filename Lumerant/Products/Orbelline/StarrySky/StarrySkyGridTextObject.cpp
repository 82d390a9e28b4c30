#include "Orbelline/StarrySky/StarrySkyGridTextObject.h"

#include "Orbelline/StarrySky/SceneObjectIds.h"

#include <OgreMath.h>
#include <OgreSceneNode.h>
#include <OgreSphere.h>

namespace Orbelline3D
{
CStarrySkyGridTextObject::CStarrySkyGridTextObject(CStaticText3D* textSet, const CStaticText3D::TextHandle& handle,
                                                   const std::string& sceneObjectName, float radius)
    : CObject(SceneObjectIds(sceneObjectName))
    , m_TextSet(textSet)
    , m_Handle(handle)
    , m_Name(sceneObjectName)
    , m_Radius(radius)
{
}

bool CStarrySkyGridTextObject::IntersectsBounds(const Ogre::Ray& ray, float, float) const
{
    if (!m_TextSet->IsTextVisible(m_Handle))
        return false;
    const std::vector<CStaticText3D::BatchRecord>& batches = m_TextSet->GetBatches();
    if (m_Handle.batch >= batches.size() || m_Handle.index >= batches[m_Handle.batch].bounds.size())
        return false;
    Ogre::AxisAlignedBox box = batches[m_Handle.batch].bounds[m_Handle.index];
    if (const Ogre::SceneNode* parent = m_TextSet->GetParentNode())
        box.transform(parent->_getFullTransform());
    return Ogre::Math::intersects(ray, box).first;
}

CObjectPicker::Hit CStarrySkyGridTextObject::Intersect(const Ogre::Ray& ray, float screenX, float screenY) const
{
    CObjectPicker::Hit result;
    if (!IntersectsBounds(ray, screenX, screenY))
        return result;
    // A ray from inside the sphere, as the observer's, counts.
    const auto met = Ogre::Math::intersects(ray, Ogre::Sphere(Ogre::Vector3::ZERO, m_Radius), false);
    result.hit = met.first;
    result.point = ray.getPoint(met.second);
    return result;
}
}
