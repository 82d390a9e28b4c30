#pragma once

#include <OgreVector.h>

class TParticleOptions;
struct TParticle;

// The start of a particle launched from a horizontal disc: at a distance and
// bearing (radians) from the centre, moving along the direction's Z and
// outwards on the same bearing by up to the dispersion radius.
struct DiscLaunch
{
    // Draws, in this order: the size, the growth, the two dispersion shares
    // (x, y), the speed, the angle and the turn, each from the options' range.
    DiscLaunch(const Ogre::Vector3& centre, float distance, float bearing, float dispersionRadius, float directionZ,
               const TParticleOptions& options);

    // Gives a new particle this start: its place (drawn there too), velocity,
    // size, growth, angle and turn.
    void Apply(TParticle& particle) const;

    Ogre::Vector3 position;
    Ogre::Vector3 velocity;
    float size;
    float sizeSpeed;
    float angle;
    float angleSpeed;
};
