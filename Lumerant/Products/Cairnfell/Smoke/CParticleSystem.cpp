#include "Cairnfell/Smoke/CParticleSystem.h"

#include "Cairnfell/Smoke/SharedSmokeState.h"

#include "Common/Particles/ParticleEmission.h"

#include <CGlobalTimer.h>

namespace Cairnfell3D::Smoke
{
CParticleSystem::~CParticleSystem()
{
    renderer.DestroyGeometry();
}

void CParticleSystem::AddParametersToTuningControl(const std::string& prefix, TuningControl* tuning)
{
    options.AddParametersToTuningControl(prefix, tuning);
    emitter.AddParametersToTuningControl(prefix + ".Emitter", tuning);
}

void CParticleSystem::SetCamera(Ogre::Camera* newCamera)
{
    renderer.camera = newCamera;
    SharedState().camera = newCamera;
}

void CParticleSystem::Update()
{
    const CGlobalTimer* clock = CGlobalTimer::getSingletonPtr();
    Advance(clock ? clock->delta * timeScale : 0.0f);
    if (!renderer.enabled || renderer.GetRenderList().empty())
        return;
    if (!renderer.GetEntity())
        renderer.CreateGeometry();
    renderer.FillVertexBuffer();
}

void CParticleSystem::Advance(float seconds)
{
    const long steps =
        ParticleEmission::TakeSteps(SharedState().stepRemainder, seconds, CObjectParticleEmitter::kStep);
    for (long i = 0; i < steps; ++i)
        Step();
}

void CParticleSystem::Step()
{
    const size_t live = particles.size();
    emitter.room = live < CSmokeParticleRenderer::kMaxParticles
                       ? static_cast<int>(CSmokeParticleRenderer::kMaxParticles - live)
                       : 0;
    SmokeParticleSystem::Update(CObjectParticleEmitter::kStep);
    RemoveDead();
}
}
