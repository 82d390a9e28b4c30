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
    // Nearer to the eye's plane than this a point has no usable projection:
    // the box is cut there, and only its part in front counts.
    constexpr float kNearestDepth = 1e-5f;
    constexpr float kEndless = std::numeric_limits<float>::max();
    out = {kEndless, -kEndless, kEndless, -kEndless, -kEndless};
    const auto add = [&out](const Ogre::Vector4& clip) {
        out.left = std::min(out.left, clip.x / clip.w);
        out.right = std::max(out.right, clip.x / clip.w);
        out.bottom = std::min(out.bottom, clip.y / clip.w);
        out.top = std::max(out.top, clip.y / clip.w);
        out.far = std::max(out.far, clip.z / clip.w);
    };
    // Corner i takes the maximum on x, y and z where bit 0, 1 and 2 of i are set.
    const Ogre::Vector3& low = box.getMinimum();
    const Ogre::Vector3& high = box.getMaximum();
    Ogre::Vector4 clip[8];
    bool inFront = false;
    for (int i = 0; i < 8; ++i)
    {
        const Ogre::Vector4 corner((i & 1) ? high.x : low.x, (i & 2) ? high.y : low.y, (i & 4) ? high.z : low.z,
                                   1.0f);
        clip[i] = viewProjection * corner;
        if (clip[i].w > kNearestDepth)
        {
            add(clip[i]);
            inFront = true;
        }
    }
    if (!inFront)
        return false;
    // Where an edge (corners one bit apart) passes the cut, the part in front
    // ends: clip space is linear along the edge.
    for (int a = 0; a < 8; ++a)
    {
        for (int bit : {1, 2, 4})
        {
            const int b = a | bit;
            if (b == a || (clip[a].w > kNearestDepth) == (clip[b].w > kNearestDepth))
                continue;
            const float t = (kNearestDepth - clip[a].w) / (clip[b].w - clip[a].w);
            Ogre::Vector4 cut = clip[a] + (clip[b] - clip[a]) * t;
            cut.w = kNearestDepth;
            add(cut);
        }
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
