#include "Cairnfell/Smoke/CSmokeParticle.h"

#include "Cairnfell/Smoke/SharedSmokeState.h"
#include "Cairnfell/Smoke/TParticleOptions.h"

#include <CGlobalTimer.h>
#include <PerlinNoise.h>
#include <RandomGenerators.h>

#include <OgreCamera.h>

#include <cmath>

namespace Cairnfell3D::Smoke
{
namespace
{
// Below this an angle acceleration counts as a slowing one.
constexpr float kSlowing = -1.1920929e-7f;

float Noise(double x, double y, double z)
{
    return static_cast<float>(PerlinNoise(x, y, z));
}
}

void CSmokeParticle::Born(const TParticleOptions& particleOptions)
{
    TParticle::Born(particleOptions);
    smoke = &particleOptions;
    cell = RandomInt(0, 3);
    windSpeed = 0.0f;
    const CGlobalTimer* clock = CGlobalTimer::getSingletonPtr();
    const double time = (clock ? clock->total : 0.0) * smoke->noiseMoveFrequency;
    const float s = smoke->noiseMoveScale;
    const Ogre::Vector3& strength = smoke->noiseMoveStrength;
    noiseAcceleration = Ogre::Vector3(Noise(s * place.y, s * place.z, time) * strength.x,
                                      Noise(s * place.x, s * place.z, time) * strength.y,
                                      Noise(s * place.y, s * place.x, time) * strength.z);
}

void CSmokeParticle::Update(float dt, Ogre::Camera*)
{
    Age(dt);
    Spin(dt);
    sizeSpeed += smoke->sizeAcceleration * dt;
    size += sizeSpeed * dt;
    Move(dt);
    Drift(dt);
    position = place;
    if (const Ogre::Camera* camera = SharedState().camera)
        cameraDistance = camera->getDerivedPosition().distance(place);
}

void CSmokeParticle::Spin(float dt)
{
    const float a = smoke->angleAcceleration;
    if (a > kSlowing || std::fabs(a * dt) < std::fabs(angleSpeed))
    {
        // Away from zero while speeding up, towards it while slowing down.
        const float sign = angleSpeed > 0.0f ? 1.0f : angleSpeed < 0.0f ? -1.0f : 0.0f;
        angleSpeed += sign * a * dt;
    }
    else
    {
        angleSpeed = 0.0f;
    }
    angle += angleSpeed * dt;
}

void CSmokeParticle::Move(float dt)
{
    const float startSquared = velocity.squaredLength();
    // The turbulence grows with the puff's speed against the options' middle speed.
    const float speedSum = smoke->moveSpeedFrom + smoke->moveSpeedTo;
    if (speedSum != 0.0f)
        velocity += noiseAcceleration * velocity.length() * 2.0f / speedSum * dt;
    place += velocity * dt;
    if (velocity.squaredLength() > 0.0f)
        velocity -= velocity.normalisedCopy() * (smoke->airDragCoefficient * 0.7f * startSquared) * dt;
    velocity += SharedState().gravitation * dt;
}

void CSmokeParticle::Drift(float dt)
{
    const float step = smoke->acceleration * dt;
    if (smoke->windSpeed - windSpeed <= step)
        windSpeed = smoke->windSpeed;
    else
        windSpeed += step;
    place += smoke->windDirection.normalisedCopy() * windSpeed * dt;
}
}
