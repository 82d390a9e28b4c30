#pragma once

#include <OgreVector.h>

#include <cstdint>

class TWaterParticleOptions;
struct TWaterParticleStart;

// One water drop, a plain record that the list stores by value and reuses when it dies.
class TWaterParticle
{
public:
    // The surface of the water the drops fall into (Z).
    static constexpr float kWaterLevel = -32.791f;

    void Init(const TWaterParticleStart& start, const TWaterParticleOptions* options);
    // One step of dt seconds: ages and fades; falls under gravity above the
    // water and is slowed and carried along +X below it; air drag; turns and grows.
    void Update(float dt);

    bool dead = true;
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    float size = 0.0f;
    float sizeSpeed = 0.0f;
    Ogre::Vector3 velocity = Ogre::Vector3::ZERO;
    float age = 0.0f;
    float transparency = 0.0f;
    float fadeInTime = 0.0f;
    float fadeOutTime = 0.0f;
    float lifetime = 0.0f;
    float angle = 0.0f;
    float angleSpeed = 0.0f;
    const TWaterParticleOptions* options = nullptr;
    Ogre::Vector3 renderPosition = Ogre::Vector3::ZERO;
    uint64_t atlasColumn = 0;
    uint64_t atlasRow = 0;
};
