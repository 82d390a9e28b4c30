#pragma once

#include "Drifthollow/Fireworks/CFireWorkParticle.h"
#include "Drifthollow/Fireworks/CFireWorkParticleRenderer.h"
#include "Drifthollow/Fireworks/TFireWorkParticleOptions.h"

#include <LocalClock.h>

#include <OgreTexture.h>

#include <list>
#include <string>

// A system's own clock on the engine clock.
using TLocalTimer = LocalClock;

// What a rocket trail and an explosion share: their particles in birth order
// (list nodes never move, so the renderer keeps pointers to them), the
// renderer, the clock, the options and the texture. Render thread.
class CFireWorkParticleSystem
{
public:
    CFireWorkParticleSystem() = default;
    CFireWorkParticleSystem(const CFireWorkParticleSystem&) = delete;
    CFireWorkParticleSystem& operator=(const CFireWorkParticleSystem&) = delete;

    std::list<CFireWorkParticle> particles;
    CFireWorkParticleRenderer renderer;
    TLocalTimer clock;
    Drifthollow3D::TFireWorkParticleOptions options;
    Ogre::TexturePtr texture;

protected:
    // Advances the clock; the engine's frame time at the clock's speed.
    float FrameStep();
    // Loads the texture through the scene loader (none when the load fails)
    // and gives the renderer the scene manager and the texture.
    void SetUpRenderer(Ogre::SceneManager* sceneManager, const std::string& textureName);
    // A new particle from the template, with the system's options, drawn next.
    void Spawn(const TFireWorkParticleTemplate& from);
    // Steps every particle, draws the live ones and frees the dead.
    void StepParticles(float dt);
};
