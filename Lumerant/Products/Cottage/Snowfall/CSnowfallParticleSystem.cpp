#include "Cottage/Snowfall/CSnowfallParticleSystem.h"

#include <CGlobalTimer.h>

namespace Cottage3D
{
CSnowfallParticleSystem::CSnowfallParticleSystem()
{
    options.renderer = &renderer;
    emitter.options = &options;
    collection = std::make_unique<CSnowfallParticleSimpleList>(&emitter, &options);
    renderer.collection = collection.get();
}

CSnowfallParticleSystem::~CSnowfallParticleSystem()
{
    renderer.collection = nullptr;
    collection.reset();
    options.ClearParameterLinks();
    emitter.ClearParameterLinks();
    renderer.ClearParameterLinks();
    renderer.DestroyGeometry();
}

void CSnowfallParticleSystem::Update()
{
    const CGlobalTimer* clock = CGlobalTimer::getSingletonPtr();
    collection->Update(timeScale * (clock ? clock->delta : 0.0f));
    renderer.Render();
}

void CSnowfallParticleSystem::WarmUp(int steps, float step)
{
    for (int i = 0; i < steps; ++i)
        collection->Update(step);
}
}
