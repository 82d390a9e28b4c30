#pragma once

#include "Cairnfell/Smoke/CObjectParticleEmitter.h"
#include "Cairnfell/Smoke/CSmokeParticle.h"
#include "Cairnfell/Smoke/CSmokeParticleRenderer.h"
#include "Cairnfell/Smoke/TParticleOptions.h"

#include "Common/Particles/CParticleSystem.h"

#include <string>

namespace Cairnfell3D::Smoke
{
using SmokeParticleSystem =
    ::CParticleSystem<CSmokeParticle, CObjectParticleEmitter, CSmokeParticleRenderer, CSmokeCollisionObject,
                      TParticleOptions>;

// One column of smoke (a chimney's or a locomotive's): it advances in fixed
// steps of 0.01 s through the remainder every smoke system shares and draws
// its live puffs. The scene sets its renderer's scene manager and enabled
// flag, the emitter's node and axis, and links it to the tuning tree. Load
// thread (set-up, warm-up), then render thread.
class CParticleSystem : public SmokeParticleSystem
{
public:
    CParticleSystem() = default;
    ~CParticleSystem();

    // The options under the prefix, the emitter under prefix + ".Emitter".
    void AddParametersToTuningControl(const std::string& prefix, TuningControl* tuning);
    // The camera of the renderer and of every smoke system's distances.
    void SetCamera(Ogre::Camera* camera);
    // One frame: the engine clock's frame time at the system's speed, in whole
    // steps through the shared remainder; then the puffs are drawn.
    void Update();
    // One fixed step: births, every puff's step, the dead dropped.
    void Step();
    // The steps of seconds of simulated time through the shared remainder.
    void Advance(float seconds);
};
}
