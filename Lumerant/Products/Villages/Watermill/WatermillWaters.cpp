// The watermill's waters: the middle water and the waterfalls with their
// foam, the high and low waters that mirror the scene, and the splashes.
#include "Villages/Watermill/WatermillBase.h"

#include "Common/Effects/WaterSetup.h"
#include "Common/Effects/WaterfallSetup.h"

#include <SceneGraphUtil.h>

#include <OgreEntity.h>

namespace
{
// Index 0, then 1 of the waters.
const char* const kLevels[] = {"high", "low"};
constexpr size_t kWatermillWatersLowWater = 1;
}

void WatermillBase::InitWaterfalls()
{
    WaterfallSetup::Watermill().Apply(m_waterfall, sceneManager, &tuning);
}

void WatermillBase::InitWater()
{
    for (size_t index = 0; index < m_water.size(); ++index)
    {
        // Both waters share one set of "Water" values.
        WaterSetup setup = WaterSetup::Watermill(kLevels[index]);
        setup.skyObjects = GetSkyboxEntities();
        setup.Apply(m_water[index], sceneManager, GetCurrentCamera(), &tuning);
        // No other surface of the mill shows what the waters mirror.
        m_water[index].SetReflectionShownByWaterOnly(true);
    }
}

void WatermillBase::InitWaterParticles()
{
    WaterParticleSystems::Setup setup;
    setup.tuningPrefix = m_waterParticlesPrefix + "%02i";
    setup.oneColour = m_waterParticlesOneColour;
    m_waterParticles.Create(sceneManager, &tuning, setup);
    // The low water mirrors the splashes.
    std::vector<Ogre::Entity*>& mirrored = m_water[kWatermillWatersLowWater].abovewaterObjects;
    for (Ogre::Entity* drops : FindEntities("WaterParticle.*", sceneManager))
        mirrored.push_back(drops);
}
