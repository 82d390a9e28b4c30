#pragma once

#include <InstancedGeometry.h>

#include <OgreAxisAlignedBox.h>
#include <OgreQuaternion.h>

#include <memory>

namespace Marivelle3D
{
// One shaft of light of OceanSunRays: its copy in the batch, its age and life
// on show, and how long the visibility camera has not seen it. Always in
// exactly one of the rays' two lists (free or active).
struct OceanSunRayInstanced
{
    // Seconds since it appeared.
    float age = 0.0f;
    // Seconds on show.
    float lifeTime = 0.0f;
    // To go back to the free list.
    bool dead = true;
    float timeOutOfView = 0.0f;
    // Second coordinate of the breathing noise.
    float noisePhase = 0.0f;
    std::shared_ptr<InstancedGeometry::InstancedObject> object;
    // The template's world bounds around its node's position.
    Ogre::AxisAlignedBox bounds;
    Ogre::Quaternion baseOrientation = Ogre::Quaternion::IDENTITY;
    // Its entry in the batch's alpha values.
    int index = 0;
};
}
