#pragma once

#include "Common/Effects/WaterParticles/CWaterParticleRenderer.h"

#include <CTimedModifier.h>
#include <Common/WaterParticles/CWaterParticleEmitter.h>
#include <Common/WaterParticles/TWaterParticleOptions.h>

#include <memory>
#include <string>

class CWaterParticleCollection;

// The parts of one water particle system held together (renderer, emitter,
// options, drop list), advanced in fixed steps of 0.01 s.
class CWaterParticleSystem
{
public:
    static constexpr float kStep = 0.01f;

    CWaterParticleSystem();
    ~CWaterParticleSystem();
    CWaterParticleSystem(const CWaterParticleSystem&) = delete;
    CWaterParticleSystem& operator=(const CWaterParticleSystem&) = delete;

    // Options and renderer under the prefix, the emitter under prefix + ".Emitter.".
    void AddToTuningControl(const std::string& prefix, TuningControl* tuning);
    // Adds dt seconds to the step time that every water system of the process
    // shares and runs the whole steps it holds; the rest carries over to the
    // next system updated.
    void Update(float dt);

    // Seconds not yet stepped, one for the process.
    static float& StepAccumulator();

    CWaterParticleRenderer renderer;
    CWaterParticleEmitter emitter;
    TWaterParticleOptions options;
    std::unique_ptr<CWaterParticleCollection> collection;
    CTimedModifier time;
};
