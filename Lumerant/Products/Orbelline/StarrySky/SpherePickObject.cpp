#include "Orbelline/StarrySky/SpherePickObject.h"

#include "Orbelline/StarrySky/StarrySkyPickObject.h"

#include <OgreCamera.h>
#include <OgreNode.h>
#include <OgreRenderSystem.h>
#include <OgreRoot.h>
#include <OgreViewport.h>

namespace Orbelline3D
{
namespace
{
// A clip-space point in pixels from the viewport's top-left corner.
Ogre::Vector2 ToPixels(const Ogre::Vector4& clip, float width, float height)
{
    return Ogre::Vector2((clip.x / clip.w + 1.0f) * 0.5f * width, (0.5f - clip.y / clip.w * 0.5f) * height);
}
}

CSpherePickObject::CSpherePickObject(const std::unordered_set<uint32_t>& objectIds, const TypeLookup& lookupType,
                                     Ogre::Node* node)
    : CObjectPicker::CObject(objectIds, lookupType)
    , m_Node(node)
{
}

Ogre::Vector3 CSpherePickObject::GetPosition() const
{
    return m_Node->_getDerivedPosition();
}

CObjectPicker::Hit CSpherePickObject::Intersect(const Ogre::Ray& ray, float, float) const
{
    return IntersectSphereFromOutside(ray, GetPosition(), GetRadius());
}

bool CSpherePickObject::IntersectsScreenRect(const float rect[4])
{
    Ogre::RenderSystem* renderSystem = Ogre::Root::getSingletonPtr() ? Ogre::Root::getSingleton().getRenderSystem()
                                                                      : nullptr;
    Ogre::Viewport* viewport = renderSystem ? renderSystem->_getViewport() : nullptr;
    Ogre::Camera* camera = viewport ? viewport->getCamera() : nullptr;
    if (!camera)
        return false;
    const Ogre::Matrix4 M = camera->getProjectionMatrix() * camera->getViewMatrix();
    const Ogre::Vector3 C = GetPosition();
    const Ogre::Vector4 centre = M * Ogre::Vector4(C);
    if (centre.z < 0.0f)
        return false;
    const Ogre::Vector4 edge = M * Ogre::Vector4(C + camera->getDerivedUp() * GetRadius());
    const float W = static_cast<float>(viewport->getActualWidth());
    const float H = static_cast<float>(viewport->getActualHeight());
    const Ogre::Vector2 S = ToPixels(centre, W, H);
    const float R = S.distance(ToPixels(edge, W, H));

    const float L = rect[0];
    const float Tp = rect[1];
    const float Rt = rect[0] + rect[2];
    const float B = rect[1] + rect[3];
    for (const Ogre::Vector2& corner : {Ogre::Vector2(L, Tp), Ogre::Vector2(Rt, Tp), Ogre::Vector2(L, B),
                                        Ogre::Vector2(Rt, B)})
        if (corner.distance(S) < R)
            return true;
    if (L <= S.x && S.x <= Rt && Tp - R <= S.y && S.y <= B + R)
        return true;
    return L - R <= S.x && S.x <= Rt + R && Tp <= S.y && S.y <= B;
}
}
