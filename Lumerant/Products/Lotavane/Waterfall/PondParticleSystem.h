#pragma once

#include "Lotavane/Waterfall/CObjectParticleEmitter.h"
#include "Lotavane/Waterfall/CSmokeCollisionObject.h"
#include "Lotavane/Waterfall/CSmokeParticle.h"
#include "Lotavane/Waterfall/CSmokeParticleRenderer.h"
#include "Lotavane/Waterfall/TParticleOptions.h"

#include "Common/Particles/CParticleSystem.h"

namespace Lotavane3D
{
// One of the waterfall's drops, bubbles or foam.
using CPondParticleSystem =
    CParticleSystem<CSmokeParticle, CObjectParticleEmitter, CSmokeParticleRenderer, CSmokeCollisionObject, TParticleOptions>;
}
