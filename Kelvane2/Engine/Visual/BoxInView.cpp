#include "BoxInView.h"

#include "WindowViewports.h"

#include <OgreCamera.h>
#include <OgrePlane.h>
#include <OgreVector.h>

#include <algorithm>
#include <limits>

bool BoxReachesIntoView(const Ogre::Matrix4& viewProjection, const Ogre::AxisAlignedBox& box)
{
    if (box.isNull())
        return false;
    if (box.isInfinite())
        return true;
    const Ogre::Vector3 centre = box.getCenter();
    const Ogre::Vector3 half = box.getHalfSize();
    const auto row = [&viewProjection](int i) {
        return Ogre::Vector4(viewProjection[i][0], viewProjection[i][1], viewProjection[i][2], viewProjection[i][3]);
    };
    const Ogre::Vector4 w = row(3);
    // Left, right, bottom, top and near, each positive inside.
    for (const Ogre::Vector4& p : {w + row(0), w - row(0), w + row(1), w - row(1), w + row(2)})
    {
        if (Ogre::Plane(p.x, p.y, p.z, p.w).getSide(centre, half) == Ogre::Plane::NEGATIVE_SIDE)
            return false;
    }
    return true;
}

bool ProjectBox(const Ogre::Matrix4& viewProjection, const Ogre::AxisAlignedBox& box, ProjectedBox& out)
{
    if (!box.isFinite())
        return false;
    // A corner this close to the eye's plane or behind it has no usable projection.
    constexpr float kNearestDepth = 1e-5f;
    constexpr float kEndless = std::numeric_limits<float>::max();
    out = {kEndless, -kEndless, kEndless, -kEndless, -kEndless};
    for (const Ogre::Vector3& corner : box.getAllCorners())
    {
        const Ogre::Vector4 clip = viewProjection * Ogre::Vector4(corner.x, corner.y, corner.z, 1.0f);
        if (!(clip.w > kNearestDepth))
            return false;
        out.left = std::min(out.left, clip.x / clip.w);
        out.right = std::max(out.right, clip.x / clip.w);
        out.bottom = std::min(out.bottom, clip.y / clip.w);
        out.top = std::max(out.top, clip.y / clip.w);
        out.far = std::max(out.far, clip.z / clip.w);
    }
    return true;
}

bool BoxInSomeWindowView(const Ogre::AxisAlignedBox& box)
{
    return AnyWindowViewport([&box](const Ogre::Viewport& viewport) {
        const Ogre::Camera* camera = viewport.getCamera();
        return camera && BoxReachesIntoView(camera->getProjectionMatrix() * camera->getViewMatrix(), box);
    });
}

Ogre::AxisAlignedBox CameraViewBox(const Ogre::Camera& camera)
{
    Ogre::AxisAlignedBox box;
    const Ogre::Vector3* corners = camera.getWorldSpaceCorners();
    for (int i = 0; i < 8; ++i)
        box.merge(corners[i]);
    return box;
}
