#include "Vantscroft/Smoke/CSmokeParticle.h"

#include "Vantscroft/Smoke/TParticleOptions.h"

#include <PerlinNoise.h>

namespace Vantscroft3D
{
void CSmokeParticle::Born(const TParticleOptions& particleOptions)
{
    TParticle::Born(particleOptions);
    smoke = &particleOptions;
    const float s = particleOptions.noiseMoveScale;
    const Ogre::Vector3& strength = particleOptions.noiseMoveStrength;
    noiseOffset.x = static_cast<float>(PerlinNoise(place.y * s, place.z * s, 0.0)) * strength.x;
    noiseOffset.y = static_cast<float>(PerlinNoise(place.x * s, place.z * s, 0.0)) * strength.y;
    noiseOffset.z = static_cast<float>(PerlinNoise(place.y * s, place.x * s, 0.0)) * strength.z;
    windSpeed = 0.0f;
}

void CSmokeParticle::Update(float dt, Ogre::Camera*)
{
    Age(dt);
    angle += dt * angleSpeed;
    const float youth = 1.0f - age / lifetime;
    size += youth * youth * youth * dt * sizeSpeed;

    // The drift grows with the puff's speed against the mean start speed; a
    // range of 0 to 0 has no mean and gives none.
    const Ogre::Vector3 before = velocity;
    const float meanSpeed = (smoke->moveSpeedFrom + smoke->moveSpeedTo) * 0.5f;
    const float drift = meanSpeed != 0.0f ? before.length() / meanSpeed : 0.0f;
    velocity += noiseOffset * drift * dt;
    place += velocity * dt;
    velocity -= velocity.normalisedCopy() * 0.7f * smoke->airDragCoefficient * before.squaredLength() * dt;
    if (smoke->gravitation)
        velocity += *smoke->gravitation * dt;

    if (dt * smoke->acceleration >= smoke->windSpeed - windSpeed)
        windSpeed = smoke->windSpeed;
    else
        windSpeed += dt * smoke->acceleration;
    place += smoke->windDirection.normalisedCopy() * windSpeed * dt;
    position = place;
}
}
