#include "Drifthollow/Fireworks/CFireWorkParticleSystem.h"

#include <CGlobalTimer.h>
#include <CSceneLoader.h>

#include <OgreTextureManager.h>

float CFireWorkParticleSystem::FrameStep()
{
    clock.Advance();
    const CGlobalTimer* timer = CGlobalTimer::getSingletonPtr();
    return timer ? timer->delta * clock.speed : 0.0f;
}

void CFireWorkParticleSystem::SetUpRenderer(Ogre::SceneManager* sceneManager, const std::string& textureName)
{
    std::string resolved;
    if (CSceneLoader().LoadTexture(textureName, resolved))
        texture = Ogre::TextureManager::getSingleton().getByName(resolved, Ogre::RGN_AUTODETECT);
    renderer.sceneManager = sceneManager;
    renderer.enabled = true;
    renderer.SetTexture(texture);
}

void CFireWorkParticleSystem::Spawn(const TFireWorkParticleTemplate& from)
{
    CFireWorkParticle& particle = particles.emplace_back();
    particle.Init(from, options);
    renderer.AddParticle(&particle);
}

void CFireWorkParticleSystem::StepParticles(float dt)
{
    for (CFireWorkParticle& particle : particles)
        particle.Update(dt);
    if (renderer.enabled && !renderer.GetRenderList().empty())
    {
        if (!renderer.GetEntity())
            renderer.CreateGeometry();
        renderer.FillVertexBuffer();
    }
    // The fill has dropped the dead from the drawing order; without a fill they go here.
    else
        renderer.DropDead();
    particles.remove_if([](const CFireWorkParticle& particle) { return particle.dead; });
}
