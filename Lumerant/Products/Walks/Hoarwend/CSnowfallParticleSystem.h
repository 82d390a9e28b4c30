#pragma once

#include "Common/Particles/CParticleSystem.h"
#include "Common/Particles/TWindowParticle.h"

#include <OgrePrerequisites.h>

namespace Walks
{
// The falling snow of the frosty walk: flakes born on a disc around the
// emitter node, falling along the emitter's direction, and drawn wrapped into
// a cube of the options' window width around the camera (so a few thousand
// flakes fill the whole view), fading out near its faces. All flakes are one
// mesh of camera-facing quads drawn with the material "Snow". The owner sets
// the scene manager, the emitter's node and direction, the camera and
// rendererEnabled, links the options ("<prefix>.ParticleLifeTimeFrom" ...,
// "<prefix>.EmitterAreaRadius") and then, on the render thread, calls Update
// and Draw every frame. Seconds and scene units; z is up.
class CSnowfallParticleSystem : public CParticleSystem<TWindowParticle>
{
public:
    // The mesh's room: flakes beyond it are not drawn.
    static constexpr size_t kMaxFlakes = 10000;
    static constexpr Ogre::uint8 kRenderQueue = 80;

    // After Update: makes the mesh on first use, writes the live flakes into
    // it and forgets the dead ones. Nothing is drawn while rendererEnabled is
    // false or no flake was ever born.
    void Draw();

    Ogre::SceneManager* sceneManager = nullptr;
    bool rendererEnabled = false;
};
}
