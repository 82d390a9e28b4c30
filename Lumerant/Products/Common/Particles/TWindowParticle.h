#pragma once

#include "Common/Particles/TParticle.h"

#include <OgrePrerequisites.h>

// A particle that lives in a cube of the options' window width around the
// camera (falling snow): wherever it flies it is drawn inside the cube,
// wrapped round its faces, fading out within 1000 units of a face, and
// swaying sideways by noise.
struct TWindowParticle : TParticle
{
    // Gravity along -Z, scene units per second squared.
    static constexpr float kGravity = 2.0f;

    // TParticle::Born, then the sway phases (y, then x) from [0, 30).
    void Born(const TParticleOptions& particleOptions);
    // One step of dt seconds around the camera's world position (the origin
    // without a camera).
    void Update(float dt, const Ogre::Camera* camera);

    float phaseX = 0.0f;
    float phaseY = 0.0f;
};
