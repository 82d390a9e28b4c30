// The haunted watermill's effects: the starry sky with the moon and the
// gradient that the low water mirrors, the fireflies, the cauldron's brew and
// steam, and the flames.
#include "Villages/Watermill/Crowmantle.h"

#include "Common/Effects/Fireflies/FireflyAreas.h"
#include "Common/Effects/FlipbookFlames.h"
#include "Common/Effects/Steam/CauldronSteam.h"
#include "Common/Starry Sky/StarrySky.h"
#include "Common/Starry Sky/StarrySkyOnSkyClock.h"

#include <EngineLookups.h>

#include <OgreEntity.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>

namespace
{
constexpr size_t kLowWater = 1;
constexpr Ogre::ushort kGradientPriority = 100;
constexpr Ogre::ushort kMoonPriority = 101;
}

void Crowmantle::InitStarrySky()
{
    if (m_starrySky)
        return;
    m_starrySky = MakeStarrySkyOnSkyClock(*this, sceneManager, &tuning);
    // Only the low water lies open to the sky.
    std::vector<Ogre::Entity*>& mirrored = m_water[kLowWater].skyObjects;
    for (const std::vector<Ogre::Entity*>* objects : {&m_starrySky->GetSpaceEntities(), &m_starrySky->GetStarEntities()})
        mirrored.insert(mirrored.end(), objects->begin(), objects->end());
    if (sceneManager->hasEntity("Moon_01"))
    {
        Ogre::Entity* moon = sceneManager->getEntity("Moon_01");
        if (moon->getNumSubEntities() > 0)
            if (Ogre::Pass* pass = FindFirstPass(moon->getSubEntity(0)->getMaterial()))
                pass->setSceneBlending(Ogre::SBF_ONE, Ogre::SBF_ONE_MINUS_SOURCE_COLOUR);
        moon->setRenderQueueGroupAndPriority(m_SkyboxRenderQueue, kMoonPriority);
        mirrored.push_back(moon);
    }
    if (sceneManager->hasEntity("Skygradient01"))
    {
        Ogre::Entity* gradient = sceneManager->getEntity("Skygradient01");
        gradient->setRenderQueueGroupAndPriority(m_SkyboxRenderQueue, kGradientPriority);
        mirrored.push_back(gradient);
    }
}

void Crowmantle::InitFireflies()
{
    // They add their light to the night.
    if (m_enableFireflies)
        SetUpFireflyAreas(m_fireflies, sceneManager, &tuning, true);
}

void Crowmantle::InitLiquid()
{
    m_liquid.Create(sceneManager, &tuning);
}

void Crowmantle::InitSteam()
{
    if (m_enableSteam)
        Wraithmoor3D::SetUpCauldronSteam(m_steam, m_steamTexture, sceneManager, &tuning, 1.0f);
}

void Crowmantle::InitFlames()
{
    // The halos keep their own fog (InitFog).
    FlipbookFlames::Style style = FlipbookFlames::Torches();
    style.haloPattern.clear();
    FlipbookFlames(sceneManager, *this, style);
}
