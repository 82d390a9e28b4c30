#pragma once

#include "Yulemont/Snowfall/CSnowfallParticleEmitter.h"
#include "Yulemont/Snowfall/CSnowfallParticleRenderer.h"
#include "Yulemont/Snowfall/TSnowfallParticle.h"
#include "Yulemont/Snowfall/TSnowfallParticleOptions.h"

#include <CTimedModifier.h>

#include <vector>

namespace Yulemont3D
{
// The village snowfall: flakes appear on a disk of sky around a node, fall
// and drift, and are drawn as one mesh of quads. Advanced in fixed steps of
// 0.03 s from one process-wide remainder, so a long frame runs several steps
// and a short one none. At most 30,000 flakes (the mesh's room) are kept:
// births wait while the list is full of live flakes. Render thread.
class CSnowfallParticleSystem
{
public:
    static constexpr float kStep = 0.03f;

    CSnowfallParticleSystem();
    ~CSnowfallParticleSystem();
    CSnowfallParticleSystem(const CSnowfallParticleSystem&) = delete;
    CSnowfallParticleSystem& operator=(const CSnowfallParticleSystem&) = delete;

    // Options and renderer under prefix, emitter under prefix + ".Emitter.".
    void AddToTuningControl(const std::string& prefix, TuningControl* tuning);
    // dt seconds more; answers the steps run.
    long Update(float dt);
    // One fixed step of step seconds.
    void Step(float step);
    void Render() { renderer.Render(m_Particles); }

    const std::vector<TSnowfallParticle>& GetParticles() const { return m_Particles; }
    // The time not yet stepped, shared by every snowfall of the process.
    static float StepRemainder();

    CSnowfallParticleRenderer renderer;
    CSnowfallParticleEmitter emitter;
    TSnowfallParticleOptions options;
    // The scene multiplies its speed into the frame time.
    CTimedModifier time;

private:
    std::vector<TSnowfallParticle> m_Particles;
};
}
