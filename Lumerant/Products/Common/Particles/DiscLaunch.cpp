#include "Common/Particles/DiscLaunch.h"

#include "Common/Particles/TParticle.h"
#include "Common/Particles/TParticleOptions.h"

#include <RandomGenerators.h>

#include <cmath>

DiscLaunch::DiscLaunch(const Ogre::Vector3& centre, float distance, float bearing, float dispersionRadius,
                       float directionZ, const TParticleOptions& options)
{
    const float cosine = std::cos(bearing);
    const float sine = std::sin(bearing);
    position = centre + Ogre::Vector3(distance * cosine, distance * sine, 0.0f);
    size = RandomFloat(options.startSizeFrom, options.startSizeTo);
    sizeSpeed = RandomFloat(options.sizeSpeedFrom, options.sizeSpeedTo);
    const float shareX = RandomFloat(0.0f, 1.0f);
    const float shareY = RandomFloat(0.0f, 1.0f);
    Ogre::Vector3 heading(shareX * dispersionRadius * cosine, shareY * dispersionRadius * sine, directionZ);
    // Straight along Z when nothing disperses and Z is 0: no direction to normalise.
    if (heading.length() > 0.0f)
        heading.normalise();
    velocity = heading * RandomFloat(options.moveSpeedFrom, options.moveSpeedTo);
    angle = RandomFloat(options.startAngleFrom, options.startAngleTo);
    angleSpeed = RandomFloat(options.angleSpeedFrom, options.angleSpeedTo);
}

void DiscLaunch::Apply(TParticle& particle) const
{
    particle.place = position;
    particle.position = position;
    particle.velocity = velocity;
    particle.size = size;
    particle.sizeSpeed = sizeSpeed;
    particle.angle = angle;
    particle.angleSpeed = angleSpeed;
}
