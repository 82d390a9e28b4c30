#include "Common/Effects/WaterParticles/WaterParticleSystems.h"

#include <CGlobalTimer.h>
#include <CSceneLoader.h>
#include <ProgramDefines.h>
#include <util.h>

#include <OgreSceneManager.h>
#include <OgreTextureManager.h>

void WaterParticleSystems::Create(Ogre::SceneManager* sceneManager, TuningControl* tuning)
{
    Create(sceneManager, tuning, Setup());
}

void WaterParticleSystems::Create(Ogre::SceneManager* sceneManager, TuningControl* tuning, const Setup& setup)
{
    if (setup.stretchParticles)
        AddProgramDefinesToMaterials("Watermill/WaterParticle", "STRETCH_PARTICLES=1", "", "");
    if (setup.oneColour)
        AddProgramDefinesToMaterials("Watermill/WaterParticle", "USE_ONE_COLOR=1", "", "");
    CSceneLoader loader;
    std::string textureName = "WaterParticle.tga";
    Ogre::TexturePtr drops;
    if (loader.LoadTexture(textureName, textureName))
        drops = Ogre::TextureManager::getSingleton().getByName(textureName, Ogre::RGN_AUTODETECT);
    const CGlobalTimer* clock = CGlobalTimer::getSingletonPtr();

    for (int b = 1; sceneManager->hasSceneNode(FormatString("Emitter%02i_main01", b)); ++b)
    {
        auto system = std::make_shared<CWaterParticleSystem>();
        system->renderer.SetTexture(drops);
        system->renderer.DestroyGeometry();
        system->renderer.sceneManager = sceneManager;
        for (int m = 1;; ++m)
        {
            const std::string main = FormatString("Emitter%02i_main%02i", b, m);
            const std::string vector1 = FormatString("Emitter%02i_vector01_%02i", b, m);
            const std::string vector2 = FormatString("Emitter%02i_vector02_%02i", b, m);
            if (!sceneManager->hasSceneNode(main) || !sceneManager->hasSceneNode(vector1) ||
                !sceneManager->hasSceneNode(vector2))
                break;
            system->emitter.AddEmitterPoint(sceneManager->getSceneNode(main), sceneManager->getSceneNode(vector1),
                                            sceneManager->getSceneNode(vector2));
        }
        system->options.appearTimeFactor = 1.0f;
        system->AddToTuningControl(FormatString(setup.tuningPrefix.c_str(), b), tuning);
        for (int second = 0; second < 50; ++second)
            system->Update(1.0f);
        Step(*system, clock ? clock->delta : 0.0f);
        m_Systems.push_back(system);
    }
}

void WaterParticleSystems::Step(CWaterParticleSystem& system, float frameTime)
{
    system.Update(system.time.m_Clock.speed * frameTime);
    system.renderer.UpdateShaderParameters();
}

void WaterParticleSystems::Update(Ogre::Camera* camera, float frameTime, DebugLines& debugLines)
{
    for (const std::shared_ptr<CWaterParticleSystem>& system : m_Systems)
    {
        system->renderer.camera = camera;
        Step(*system, frameTime);
        system->emitter.DrawDebug(debugLines);
    }
}
