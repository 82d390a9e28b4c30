#pragma once

#include "Common/Particles/TParticle.h"

#include <OgrePrerequisites.h>

namespace Marivelle3D
{
// A speck of plankton: it drifts on its straight course and is drawn inside
// a cube of the options' window width around the camera, wrapped round the
// cube's faces and faded out within 5 % of the width from any face, wobbling
// sideways by noise.
struct CSmokeParticle : TParticle
{
    // TParticle::Born, then the noise phases y and x from [0, 30).
    void Born(const TParticleOptions& particleOptions);
    // One step of dt seconds around the camera's world position (the origin
    // without a camera).
    void Update(float dt, const Ogre::Camera* camera);

    float phaseX = 0.0f;
    float phaseY = 0.0f;
    float phaseZ = 0.0f;
};
}
