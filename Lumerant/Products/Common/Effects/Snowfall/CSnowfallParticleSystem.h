#pragma once

#include "Common/Effects/Snowfall/CSnowfallParticleEmitter.h"
#include "Common/Effects/Snowfall/CSnowfallParticleRenderer.h"
#include "Common/Effects/Snowfall/TSnowfallParticleOptions.h"

#include <CTimedModifier.h>

#include <memory>

namespace Snow
{
class CSnowfallParticleCollection;

// The parts of one snowfall held together: renderer, emitter, options and the
// flake list, wired to each other. The owner advances the collection by its
// time record's speed times the frame time, then lets the renderer draw.
class CSnowfallParticleSystem
{
public:
    CSnowfallParticleSystem();
    ~CSnowfallParticleSystem();
    CSnowfallParticleSystem(const CSnowfallParticleSystem&) = delete;
    CSnowfallParticleSystem& operator=(const CSnowfallParticleSystem&) = delete;

    CSnowfallParticleRenderer renderer;
    CSnowfallParticleEmitter emitter;
    TSnowfallParticleOptions options;
    std::unique_ptr<CSnowfallParticleCollection> collection;
    CTimedModifier time;
};
}
