#pragma once

#include <OgreCamera.h>
#include <OgreVector.h>

#include <cstdint>

namespace Snow
{
class TSnowfallParticleOptions;

// The camera the flakes wrap around, one for the process: the snowfall's
// owner sets it before every update. Null reads as a camera at the origin.
Ogre::Camera*& SnowfallCamera();

// What the emitter hands to a new flake.
struct TSnowfallParticleStart
{
    Ogre::Vector3 velocity = Ogre::Vector3::ZERO;
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    float size = 0.0f;
    float angle = 0.0f;
    float angleSpeed = 0.0f;
};

// One flake, a plain record that the list stores by value and reuses when it dies.
class TSnowfallParticle
{
public:
    // Birth: takes the start, draws the lifetime and the atlas cell.
    void Init(const TSnowfallParticleStart& start, const TSnowfallParticleOptions* options);
    // One step of dt seconds: ages, fades, turns and falls; wraps the drawn
    // position around the snowfall camera and fades near the edges of the
    // snow box; a flake below the bottom level goes back to the top.
    void Update(float dt);

    bool dead = true;
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    float size = 0.0f;
    Ogre::Vector3 velocity = Ogre::Vector3::ZERO;
    float age = 0.0f;
    float transparency = 0.0f;
    float fadeInTime = 0.0f;
    float fadeOutTime = 0.0f;
    float lifetime = 0.0f;
    float angle = 0.0f;
    float angleSpeed = 0.0f;
    const TSnowfallParticleOptions* options = nullptr;
    // Where the flake is drawn this frame.
    Ogre::Vector3 renderPosition = Ogre::Vector3::ZERO;
    uint64_t atlasColumn = 0;
    uint64_t atlasRow = 0;
};
}
