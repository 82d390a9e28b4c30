#include "Common/Particles/TWindowParticle.h"

#include "Common/Particles/TParticleOptions.h"
#include "Common/Random/FastTables.h"

#include <RandomGenerators.h>

#include <OgreCamera.h>

#include <algorithm>
#include <cmath>

namespace
{
// The faces' fade-out depth.
constexpr float kEdge = 1000.0f;
// Keeps fmod's argument positive for places far below the cube.
constexpr float kFarBelow = 1000000.0f;
}

void TWindowParticle::Born(const TParticleOptions& particleOptions)
{
    TParticle::Born(particleOptions);
    phaseY = RandomFloat(0.0f, 30.0f);
    phaseX = RandomFloat(0.0f, 30.0f);
}

void TWindowParticle::Update(float dt, const Ogre::Camera* camera)
{
    Age(dt);
    angle += angleSpeed * dt;
    place += velocity * dt;
    velocity.z -= kGravity * dt;

    const float width = options->windowWidth;
    const Ogre::Vector3 centre = camera ? camera->getDerivedPosition() : Ogre::Vector3::ZERO;
    const Ogre::Vector3 low = centre - Ogre::Vector3(width / 2.0f);
    Ogre::Vector3 inside;
    for (int axis = 0; axis < 3; ++axis)
        inside[axis] = std::fmod(place[axis] - low[axis] + kFarBelow, width);
    const float nearest = std::min({inside.x, inside.y, inside.z});
    const float farthest = width - std::max({inside.x, inside.y, inside.z});
    float fade = nearest < kEdge ? nearest / kEdge : 1.0f;
    if (farthest < kEdge)
        fade *= farthest / kEdge;
    alpha *= fade;

    position = low + inside;
    const float time = options->noiseMoveFrequency * age;
    position.x += FastNoise1D(time + phaseX) * options->noiseMoveStrength.x;
    position.y += FastNoise1D(time + phaseY) * options->noiseMoveStrength.y;
}
