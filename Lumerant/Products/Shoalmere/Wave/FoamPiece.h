#pragma once

#include <LocalClock.h>

#include <OgreVector.h>

namespace Shoalmere3D
{
// One foam piece slot of a wave: its own clock (seconds of engine time since
// it was spawned) and the random values drawn when it spawns. Distances are
// scene units, angles radians, times seconds.
struct FoamPiece
{
    LocalClock clock;
    float moveSpeed = 0.0f;
    float startScale = 0.0f;
    float scaleSpeed = 0.0f;
    float startRotation = 0.0f;
    float rotationSpeed = 0.0f;
    float lifeTime = 0.0f;
    // The drift without a back slide peaks here: 0.8 of the life time.
    float innerLife = 0.0f;
    float distanceFactor = 1.0f;
    // Relative to the foam's node.
    Ogre::Vector3 spawnPosition = Ogre::Vector3::ZERO;
    bool active = false;
};
}
