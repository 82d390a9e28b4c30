#pragma once

#include "Common/Particles/TListParticle.h"

#include <PerlinNoise.h>

#include <OgreVector.h>

namespace Cottage3D
{
class SnowfallStepShared;
class TSnowfallParticleOptions;

// Added to every cottage flake's velocity each step, one for the process (the
// cottage scenes keep it at zero, so flakes keep their emission velocity).
Ogre::Vector3& SnowfallAcceleration();

// One cottage flake: falls along a straight line, fades in and out over its
// life and near the faces of the W x W x W/2 box around the snowfall camera
// (Snow::SnowfallCentre), into which its drawn position wraps, and drifts
// sideways by 3D noise: x along the noise's column through (B, 0) from A,
// y along the one through (0, A) from B, for the flake's two random phases A
// and B, at the drift frequency times its age. A plain record that the list
// stores by value.
class TSnowfallParticle : public TListParticle
{
public:
    // Birth: takes the start, draws the lifetime, the noise phases and the atlas cell.
    void Init(const TListParticleStart& start, const TSnowfallParticleOptions* options);
    // One step of dt seconds around the box of the step (its centre and the
    // options' values); the simulated position is not wrapped.
    void Update(float dt, const SnowfallStepShared& step);

    const TSnowfallParticleOptions* options = nullptr;
    float noisePhaseA = 0.0f;
    float noisePhaseB = 0.0f;
    // The drift's columns of the noise, fixed at birth.
    PerlinNoiseColumn driftX;
    PerlinNoiseColumn driftY;
};
}
