#include "Marivelle/Plankton/CSmokeParticle.h"

#include "Common/Particles/TParticleOptions.h"

#include <PerlinNoise.h>
#include <RandomGenerators.h>

#include <OgreCamera.h>

#include <algorithm>
#include <cmath>

namespace Marivelle3D
{
namespace
{
// Keeps fmod's argument positive for specks far behind the camera.
constexpr float kFarBehind = 100000.0f;
// The share of the window width over which a speck fades out at a face.
constexpr float kEdgeShare = 0.05f;
}

void CSmokeParticle::Born(const TParticleOptions& particleOptions)
{
    TParticle::Born(particleOptions);
    phaseY = RandomFloat(0.0f, 30.0f);
    phaseX = RandomFloat(0.0f, 30.0f);
    phaseZ = 0.0f;
}

void CSmokeParticle::Update(float dt, const Ogre::Camera* camera)
{
    Age(dt);
    angle += angleSpeed * dt;
    place += velocity * dt;

    const float width = options->windowWidth;
    // Without a window the speck is drawn where it is.
    if (!(width > 0.0f))
    {
        position = place;
        return;
    }
    const Ogre::Vector3 low =
        (camera ? camera->getDerivedPosition() : Ogre::Vector3::ZERO) - Ogre::Vector3(width / 2.0f);
    Ogre::Vector3 inside;
    for (int axis = 0; axis < 3; ++axis)
        inside[axis] = std::fmod(place[axis] - low[axis] + kFarBehind, width);
    const float edge = width * kEdgeShare;
    const float nearest = std::min({inside.x, inside.y, inside.z});
    const float farthest = width - std::max({inside.x, inside.y, inside.z});
    float fade = 1.0f;
    if (nearest < edge)
        fade = nearest / edge;
    if (farthest < edge)
        fade *= farthest / edge;
    alpha *= fade;

    position = low + inside;
    const double wobble = static_cast<double>(options->noiseMoveFrequency) * age;
    position.x += static_cast<float>(PerlinNoise(phaseY, phaseZ, phaseX + wobble)) * options->noiseMoveStrength.x;
    position.y += static_cast<float>(PerlinNoise(phaseZ, phaseX, phaseY + wobble)) * options->noiseMoveStrength.y;
}
}
