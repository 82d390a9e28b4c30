#include "Garden/Glimmerholt/Glimmerholt.h"

#include "Common/Effects/Astronomy/AstronomicalTime.h"
#include "Common/Effects/FlipbookFlames.h"
#include "Common/Effects/Snowfall/CSnowfallParticleCollection.h"
#include "Common/Effects/Snowfall/TSnowfallParticle.h"
#include "Common/Starry Sky/StarrySky.h"

#include <CGlobalTimer.h>
#include <CSceneLoader.h>

namespace
{
// Snow falls this long, in these steps, before the first frame.
constexpr int kSnowPreRuns = 400;
constexpr float kSnowPreRunStep = 0.1f;
}

Glimmerholt::Glimmerholt() = default;

Glimmerholt::~Glimmerholt()
{
    m_starrySky.reset();
}

bool Glimmerholt::InitScene()
{
    GardenBase::InitScene();
    InitStarrySky();
    InitParticleLights(sceneManager, &tuning);
    InitFlames();
    InitSnowfall(sceneManager, &tuning, GetCurrentCamera());
    if (enabled)
    {
        // A snowfall without its textures has not taken the camera.
        Snow::SnowfallCamera() = GetCurrentCamera();
        for (int i = 0; i < kSnowPreRuns; ++i)
            particleSystem.collection->Update(kSnowPreRunStep);
    }
    InitSnowSparkles(this);
    return true;
}

void Glimmerholt::InitStarrySky()
{
    if (m_starrySky)
        return;
    GetParameter("StarrySky.SpeedUpFactor", 0.0f);
    AddParameterLink("StarrySky.SpeedUpFactor", [](float factor) { GetAstronomicalTime().timerFactor = factor; });
    {
        CSceneLoader loader;
        loader.Load("Space.SSS", sceneManager);
        loader.Load("planets.SSS", sceneManager);
    }
    m_starrySky = std::make_unique<CStarrySky>(sceneManager, &tuning, true);
    m_starrySky->Init();
    // The stars lie beyond the cameras' far plane: the sky box's group draws them unclipped.
    m_starrySky->SetRenderQueueGroup(m_SkyboxRenderQueue);
    const std::vector<Ogre::Entity*> mirrored = m_starrySky->MirroredEntities();
    m_water.skyObjects.insert(m_water.skyObjects.end(), mirrored.begin(), mirrored.end());
}

void Glimmerholt::InitParticleLights(Ogre::SceneManager* sceneManager, TuningControl* tuning)
{
    ParticleLights::InitParticleLights(sceneManager, tuning);
    for (const auto& [name, group] : groups)
        if (group->entity)
            m_water.abovewaterObjects.push_back(group->entity);
}

void Glimmerholt::InitFlames()
{
    const FlipbookFlames flames(sceneManager, *this, FlipbookFlames::Candles());
    m_flames = flames.Flames();
}

void Glimmerholt::UpdateScene(const Ogre::FrameEvent& event)
{
    GardenBase::UpdateScene(event);
    // The sky turns with the astronomical time every frame, so that
    // "StarrySky.SpeedUpFactor" shows.
    if (m_starrySky)
        m_starrySky->Update(event.timeSinceLastFrame, GetCurrentCamera());
    const float step = CGlobalTimer::getSingletonPtr() ? CGlobalTimer::getSingleton().delta : 0.0f;
    UpdateSnowfall(GetCurrentCamera(), step);
}
