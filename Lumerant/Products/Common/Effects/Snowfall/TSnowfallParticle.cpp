#include "Common/Effects/Snowfall/TSnowfallParticle.h"

#include "Common/Effects/Snowfall/CSnowfallParticleRenderer.h"
#include "Common/Effects/Snowfall/TSnowfallParticleOptions.h"

#include <OgreSceneNode.h>

#include <algorithm>
#include <cmath>

namespace Snow
{
namespace
{
// Brings an offset into [-width/2, width/2] by whole windows.
float Wrap(float d, float width)
{
    if (width <= 0.0f || std::fabs(d) <= width / 2.0f)
        return d;
    const float windows = std::ceil(std::fabs(d) / width - 0.5f);
    return d - std::copysign(windows * width, d);
}
}

Ogre::Camera*& SnowfallCamera()
{
    static Ogre::Camera* camera = nullptr;
    return camera;
}

Ogre::Vector3 SnowfallCentre()
{
    const Ogre::Camera* camera = SnowfallCamera();
    return camera ? camera->getDerivedPosition() : Ogre::Vector3::ZERO;
}

void TSnowfallParticle::Init(const TSnowfallParticleStart& start, const TSnowfallParticleOptions* particleOptions)
{
    options = particleOptions;
    Begin(start, *options, options->renderer ? options->renderer->atlas : ParticleAtlasLayout{1, 1, 1});
}

void TSnowfallParticle::Move(float dt)
{
    angle += angleSpeed * dt;
    position += velocity * dt;
}

void TSnowfallParticle::ReturnToTopBelowTheBottom()
{
    if (position.z < options->bottomLevel)
        position.z = options->topLevel;
}

void TSnowfallParticle::Advance(float dt)
{
    Grow(dt);
    Move(dt);
    ReturnToTopBelowTheBottom();
}

void TSnowfallParticle::Update(float dt, const Ogre::Vector3& centre)
{
    Age(dt, options->maxTransparence);
    Move(dt);

    const float width = options->windowWidth;
    Ogre::Vector3 offset = position - centre;
    offset.x = Wrap(offset.x, width);
    offset.y = Wrap(offset.y, width);

    const float edge = std::max(
        0.0f, std::min({width / 2.0f - std::fabs(offset.x), width / 2.0f - std::fabs(offset.y),
                        std::fabs(position.z - options->topLevel), std::fabs(position.z - options->bottomLevel)}));
    if (edge < kEdgeFade)
        transparency *= edge / kEdgeFade;

    renderPosition = Ogre::Vector3(centre.x + offset.x, centre.y + offset.y, position.z);
    ReturnToTopBelowTheBottom();
}
}
