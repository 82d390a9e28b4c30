#pragma once

#include "Cottage/Snowfall/CSnowfallParticleEmitter.h"
#include "Cottage/Snowfall/CSnowfallParticleRenderer.h"
#include "Cottage/Snowfall/CSnowfallParticleSimpleList.h"
#include "Cottage/Snowfall/TSnowfallParticleOptions.h"

#include <memory>

namespace Cottage3D
{
// The cottage snowfall that a snow scene embeds: renderer, emitter, options
// and the flake list wired to each other. The scene sets it up (texture,
// scene manager, emitter node and direction, rate divisor, tuning links under
// its prefix), may warm it up, and calls Update once per frame on the render
// thread after storing its camera in the renderer and in Snow::SnowfallCamera.
class CSnowfallParticleSystem
{
public:
    CSnowfallParticleSystem();
    ~CSnowfallParticleSystem();
    CSnowfallParticleSystem(const CSnowfallParticleSystem&) = delete;
    CSnowfallParticleSystem& operator=(const CSnowfallParticleSystem&) = delete;

    // One frame: the list steps by the engine clock's frame time times the time scale, then draws.
    void Update();
    // Snow that has been falling for steps x step seconds before the first frame.
    void WarmUp(int steps = 400, float step = 0.1f);

    CSnowfallParticleRenderer renderer;
    CSnowfallParticleEmitter emitter;
    TSnowfallParticleOptions options;
    std::unique_ptr<CSnowfallParticleSimpleList> collection;
    float timeScale = 1.0f;
};
}
