#pragma once

#include <OgreVector.h>

#include <cstdint>
#include <list>

namespace Orbelline3D
{
// One point of a contrail.
struct TracePoint
{
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    // The emitter's forward axis when the point last followed it.
    Ogre::Vector3 direction = Ogre::Vector3::ZERO;
    Ogre::Vector3 noiseOffset = Ogre::Vector3::ZERO;
    // Path length from the newest point over the contrail's full length, 0..1.
    float age = 0.0f;
    float viewAlpha = 0.0f;
};

// The contrail of one emitter: its newest point (the front) rides on the
// emitter, the older ones stay where they were laid.
struct PlaneTrace
{
    std::list<TracePoint> points;
    float textureOffset = 0.0f;
    float textureScroll = 0.0f;
};

// The alpha byte of a contrail vertex, saturated: the trace alpha of the
// values may ask for more than full.
uint32_t TraceAlphaByte(float alpha);

// Three decorrelated channels of the engine's gradient noise at the point,
// moving with frequency x time.
Ogre::Vector3 NoiseVector(const Ogre::Vector3& point, float frequency, float time);
}
