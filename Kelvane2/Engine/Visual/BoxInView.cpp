#include "BoxInView.h"

#include "WindowViewports.h"

#include <OgreCamera.h>
#include <OgrePlane.h>
#include <OgreVector.h>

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
