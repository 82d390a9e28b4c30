#include "Common/Effects/Snowfall/Snowfall.h"

#include "Common/Effects/Snowfall/CSnowfallParticleCollection.h"
#include "Common/Effects/Snowfall/TSnowfallParticle.h"

#include <CSceneLoader.h>
#include <util.h>

#include <OgreTextureManager.h>

#include <vector>

namespace
{
const char* const kPrefix = "Snowfall";

// A texture through the scene loader, or empty when no file of the name exists.
Ogre::TexturePtr LoadSnowTexture(CSceneLoader& loader, std::string name)
{
    if (!loader.LoadTexture(name, name))
        return Ogre::TexturePtr();
    return Ogre::TextureManager::getSingleton().getByName(name, Ogre::RGN_AUTODETECT);
}
}

Snowfall::~Snowfall()
{
    Snow::SnowfallCamera() = nullptr;
}

void Snowfall::InitSnowfall(Ogre::SceneManager* sceneManager, TuningControl* tuning, Ogre::Camera* camera)
{
    if (!enabled)
        return;
    CSceneLoader loader;
    const Ogre::TexturePtr flake = LoadSnowTexture(loader, "SnowParticle.tga");
    if (!flake)
        return;
    std::vector<Ogre::TexturePtr> colours;
    for (uint64_t i = 1; useColourTextures && i <= colourTextureCount; ++i)
    {
        const Ogre::TexturePtr colour =
            LoadSnowTexture(loader, FormatString("Snowcolors%02lu.tga", static_cast<unsigned long>(i)));
        if (!colour)
            return;
        colours.push_back(colour);
    }

    Snow::CSnowfallParticleRenderer& renderer = particleSystem.renderer;
    renderer.particleTexture = flake;
    renderer.colourTextures = colours;
    renderer.SetupTextureUnits();
    renderer.DestroyGeometry();
    renderer.sceneManager = sceneManager;
    particleSystem.emitter.direction = Ogre::Vector3(0.0f, 0.0f, -1.0f);
    particleSystem.options.emissionDivisor = 1.0f;
    particleSystem.options.AddParametersToTuningControl(kPrefix, tuning);
    renderer.AddParametersToTuningControl(kPrefix, tuning);
    particleSystem.emitter.AddToTuningControl(kPrefix, tuning);
    Snow::SnowfallCamera() = camera;
}

void Snowfall::UpdateSnowfall(Ogre::Camera* camera, float frameTime)
{
    if (!enabled)
        return;
    Snow::SnowfallCamera() = camera;
    particleSystem.collection->Update(particleSystem.time.m_Clock.speed * frameTime);
    particleSystem.renderer.UpdateShaderParameters();
}
