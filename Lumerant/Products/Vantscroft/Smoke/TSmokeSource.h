#pragma once

#include "Vantscroft/Smoke/CObjectParticleEmitter.h"
#include "Vantscroft/Smoke/CSmokeParticle.h"
#include "Vantscroft/Smoke/CSmokeParticleRenderer.h"
#include "Vantscroft/Smoke/TParticleOptions.h"

#include "Common/Particles/CParticleSystem.h"

#include <memory>
#include <string>

namespace Vantscroft3D
{
using CSmokeParticleSystem = CParticleSystem<CSmokeParticle, CObjectParticleEmitter, CSmokeParticleRenderer,
                                             CNoCollisionObject, TParticleOptions>;

// One chimney's smoke and the tuning prefix it shares with the others.
struct TSmokeSource
{
    std::unique_ptr<CSmokeParticleSystem> system;
    std::string prefix;
};
}
