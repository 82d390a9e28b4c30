#include "Drifthollow/Garlands/GarlandSystem.h"

#include <CGlobalTimer.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>

namespace Drifthollow3D
{
GarlandSystem::GarlandSystem(TuningControl* tuning)
    : m_Tuning(tuning)
{
}

void GarlandSystem::CreateGarlands(Ogre::SceneManager* sceneManager)
{
    for (int n = 2; CreateGarland(sceneManager, FormatString("Decoration%02i_", n)); ++n)
    {
    }
    for (const std::unique_ptr<Garland>& garland : m_Garlands)
        garland->AddToTuning("Garlands");
}

Garland* GarlandSystem::CreateGarland(Ogre::SceneManager* sceneManager, const std::string& prefix)
{
    const auto lampName = [&prefix](int m) { return FormatString("%s%02i", prefix.c_str(), m); };
    if (!sceneManager->hasEntity(lampName(1)))
        return nullptr;
    auto garland = std::make_unique<Garland>(m_Tuning, prefix);
    for (int m = 1; sceneManager->hasEntity(lampName(m)); ++m)
        garland->AddLamp(sceneManager->getEntity(lampName(m)));
    m_Garlands.push_back(std::move(garland));
    return m_Garlands.back().get();
}

void GarlandSystem::Step(uint32_t glowFlag)
{
    m_Clock.Advance();
    const CGlobalTimer* timer = CGlobalTimer::getSingletonPtr();
    const float dt = m_Clock.speed * (timer ? static_cast<float>(timer->delta) : 0.0f);
    for (const std::unique_ptr<Garland>& garland : m_Garlands)
        garland->Step(m_Clock.elapsed, dt);
    for (const std::unique_ptr<Garland>& garland : m_Garlands)
    {
        for (const GarlandLamp& lamp : garland->GetLamps())
        {
            if (!lamp.entity)
                continue;
            const uint32_t flags = lamp.entity->getVisibilityFlags();
            lamp.entity->setVisibilityFlags(lamp.lit ? flags | glowFlag : flags & ~glowFlag);
        }
    }
}
}
