#pragma once

#include "Common/Particles/CObjectParticleEmitter.h"
#include "Common/Particles/CParticleRenderer.h"
#include "Common/Particles/TParticleOptions.h"

#include <OgrePrerequisites.h>

#include <list>
#include <string>

// Nothing collides: the collision list of a system without obstacles stays empty.
struct CNoCollisionObject
{
};

// The particle-system template that the scenes instantiate with their own
// particle (a TParticle with Born(options) and Update(dt, camera)), emitter
// (EmissionCount(dt), Emit(particle), AddParametersToTuningControl) and
// renderer. Particles live in a list in birth order (nodes never move, so
// the renderer keeps pointers to them); the dead stay listed, undrawn, until
// RemoveDead. Made with the scene, then on the render thread: Update, the
// renderer's fill, RemoveDead.
template <class Particle, class Emitter = CObjectParticleEmitter, class Renderer = CParticleRenderer,
          class CollisionObject = CNoCollisionObject, class Options = TParticleOptions>
class CParticleSystem
{
public:
    CParticleSystem() { emitter.options = &options; }
    CParticleSystem(const CParticleSystem&) = delete;
    CParticleSystem& operator=(const CParticleSystem&) = delete;

    // The options' parameters under the prefix, then the emitter's.
    void AddParametersToTuningControl(const std::string& prefix, TuningControl* tuning)
    {
        options.AddParametersToTuningControl(prefix, tuning);
        emitter.AddParametersToTuningControl(prefix, tuning);
    }

    // Births the particles due in dt seconds (none while paused), then steps
    // every particle of the list, the new ones too.
    void Update(float dt)
    {
        const int births = paused ? 0 : emitter.EmissionCount(dt);
        for (int i = 0; i < births; ++i)
        {
            particles.emplace_back();
            Particle& particle = particles.back();
            emitter.Emit(particle);
            particle.Born(options);
            renderer.Add(&particle);
        }
        for (Particle& particle : particles)
            particle.Update(dt, camera);
    }

    // Forgets the dead particles, in the renderer's list first.
    void RemoveDead()
    {
        renderer.DropDead();
        particles.remove_if([](const Particle& particle) { return particle.dead; });
    }

    std::list<Particle> particles;
    std::list<CollisionObject> collisionObjects;
    Renderer renderer;
    Emitter emitter;
    Options options;
    // The camera the particles are drawn around (read by window particles); not owned.
    Ogre::Camera* camera = nullptr;
    // Owners scale the frame time by it.
    float timeScale = 1.0f;
    bool paused = false;
};
