#include "Common/Effects/Snowfall/CSnowfallParticleSystem.h"

#include "Common/Effects/Snowfall/CSnowfallParticleSimpleList.h"

namespace Snow
{
CSnowfallParticleSystem::CSnowfallParticleSystem()
{
    options.renderer = &renderer;
    emitter.options = &options;
    renderer.options = &options;
    collection = std::make_unique<CSnowfallParticleSimpleList>(&emitter, &options);
    renderer.collection = collection.get();
}

CSnowfallParticleSystem::~CSnowfallParticleSystem()
{
    renderer.collection = nullptr;
    collection.reset();
}
}
