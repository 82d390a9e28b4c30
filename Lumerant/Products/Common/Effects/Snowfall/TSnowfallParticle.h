#pragma once

#include "Common/Particles/TListParticle.h"

#include <OgreCamera.h>

namespace Snow
{
class TSnowfallParticleOptions;

// Flakes closer than this to a face of the snow box fade out.
constexpr float kEdgeFade = 30.0f;

// The camera the flakes wrap around, one for the process: the snowfall's
// owner sets it before every update. Null reads as a camera at the origin.
Ogre::Camera*& SnowfallCamera();
// Where the snowfall camera stands (the origin without one): the centre that
// the flakes of one step wrap around.
Ogre::Vector3 SnowfallCentre();

// What the emitter hands to a new flake.
struct TSnowfallParticleStart : TListParticleStart
{
};

// One flake, a plain record that the list stores by value and reuses when it dies.
class TSnowfallParticle : public TListParticle
{
public:
    // Birth: takes the start, draws the lifetime and the atlas cell.
    void Init(const TSnowfallParticleStart& start, const TSnowfallParticleOptions* options);
    // One step of dt seconds: ages, fades, turns and falls; wraps the drawn
    // position around the centre (SnowfallCentre) and fades near the edges of
    // the snow box; a flake below the bottom level goes back to the top.
    void Update(float dt, const Ogre::Vector3& centre);
    // The step of a flake that is not drawn this frame: ages, turns and
    // falls, and goes back to the top below the bottom level as Update does;
    // its fade and drawn position wait for the next Update, which makes them
    // from where the flake then is.
    void Advance(float dt);

    const TSnowfallParticleOptions* options = nullptr;

private:
    void Move(float dt);
    void ReturnToTopBelowTheBottom();
};
}
