#include "Common/Effects/FlipbookFlames.h"

#include <EngineLookups.h>
#include <CTuningControlListener.h>
#include <MaterialCloning.h>
#include <Rand15.h>
#include <RandomGenerators.h>
#include <SceneGraphUtil.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <algorithm>
#include <regex>

namespace
{
const char* const kTorchFlames = "(bb_(Candle|Brazier|Torch)_flame|Emberlow_fire).*";
// The single-precision thirtieth of a second of the fixed rate.
constexpr float kThirtieth = 1.0f / 30.0f;

}

FlipbookFlames::Style FlipbookFlames::Candles()
{
    Style style;
    style.flamePattern = "bb_Candle_flame.*";
    return style;
}

FlipbookFlames::Style FlipbookFlames::Torches()
{
    Style style;
    style.flamePattern = kTorchFlames;
    style.haloPattern = "bb2_.*_halo.*";
    style.haloQueue = 56;
    style.dressHalos = true;
    return style;
}

FlipbookFlames::Style FlipbookFlames::CottageFires()
{
    Style style;
    style.flamePattern = kTorchFlames;
    style.blending = Blending::Keep;
    style.withoutDepthWriteAndFog = false;
    style.haloPattern = "bb2.*_Halo.*";
    style.haloQueue = 61;
    return style;
}

FlipbookFlames::Style FlipbookFlames::NightGarden()
{
    Style style;
    style.flamePattern = kTorchFlames;
    style.flameQueue = 70;
    style.haloPattern = "bb2?_.*[Hh]alo.*";
    style.haloQueue = 71;
    style.dressHalos = true;
    style.haloTemplate = "Halo";
    return style;
}

FlipbookFlames::Style FlipbookFlames::VillageFlames()
{
    Style style;
    style.flamePattern = "bb_Flame.*";
    style.flameQueue = -1;
    style.blending = Blending::AdditiveByAlpha;
    style.withoutDepthWriteAndFog = false;
    style.drawRate = false;
    return style;
}

FlipbookFlames::FlipbookFlames(Ogre::SceneManager* sceneManager, const CTuningControlListener& tuning,
                               const Style& style)
    : m_Style(style)
{
    float fromFps = 30.0f;
    float toFps = 30.0f;
    if (style.drawRate)
    {
        fromFps = tuning.GetParameter("Flames.FPS_From", 20.0f);
        toFps = tuning.GetParameter("Flames.FPS_To", 30.0f);
    }
    const std::regex flames = MakeTextRegex(style.flamePattern);
    // No entity has an empty name: without a halo pattern nothing is a halo.
    const std::regex halos = MakeTextRegex(style.haloPattern);
    for (const auto& [name, object] : sceneManager->getMovableObjects("Entity"))
    {
        auto* entity = static_cast<Ogre::Entity*>(object);
        if (entity->getNumSubEntities() == 0)
            continue;
        if (std::regex_match(name, flames))
        {
            DressFlame(entity, fromFps, toFps);
            m_Flames.push_back(entity);
        }
        else if (std::regex_match(name, halos))
        {
            entity->setRenderQueueGroup(static_cast<Ogre::uint8>(style.haloQueue));
            if (!style.haloTemplate.empty())
                CloneMaterial(style.haloTemplate, entity->getSubEntity(0)->getMaterialName(), Ogre::RGN_DEFAULT);
            if (style.dressHalos)
            {
                if (Ogre::Pass* pass = FindFirstPass(entity->getSubEntity(0)->getMaterial()))
                    DressPass(pass);
            }
            m_Halos.push_back(entity);
        }
    }
}

void FlipbookFlames::DressFlame(Ogre::Entity* flame, float fromFps, float toFps)
{
    if (m_Style.flameQueue >= 0)
        flame->setRenderQueueGroup(static_cast<Ogre::uint8>(m_Style.flameQueue));
    Ogre::SubEntity* subEntity = flame->getSubEntity(0);
    const std::string own = flame->getName() + "_material";
    if (!CloneMaterial(subEntity->getMaterialName(), own, Ogre::RGN_DEFAULT))
        return;
    subEntity->setMaterialName(own, Ogre::RGN_DEFAULT);
    Ogre::Pass* pass = FindFirstPass(subEntity->getMaterial());
    if (!pass)
        return;
    DressPass(pass);
    if (pass->getNumTextureUnitStates() == 0)
        return;
    Ogre::TextureUnitState* unit = pass->getTextureUnitState(0);
    const unsigned int frames = unit->getNumFrames();
    // A unit without frames has nothing to start at.
    if (frames == 0)
        return;
    std::vector<std::string> names(frames);
    for (unsigned int i = 0; i < frames; ++i)
        names[i] = unit->getFrameTextureName(i);
    std::rotate(names.begin(), names.begin() + Rand15() % static_cast<int>(frames), names.end());
    float duration = static_cast<float>(frames) * kThirtieth;
    if (m_Style.drawRate)
    {
        const float fps = fromFps + (toFps - fromFps) * RandomFloat(0.0f, 1.0f);
        // A rate of 0 or below would never turn a frame: the flame stands still.
        duration = fps > 0.0f ? static_cast<float>(frames) / fps : 0.0f;
    }
    unit->setAnimatedTextureName(names.data(), frames, duration);
}

void FlipbookFlames::DressPass(Ogre::Pass* pass) const
{
    if (m_Style.blending == Blending::Additive)
        pass->setSceneBlending(Ogre::SBT_ADD);
    else if (m_Style.blending == Blending::AdditiveByAlpha)
        pass->setSceneBlending(Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE);
    if (m_Style.withoutDepthWriteAndFog)
    {
        pass->setDepthWriteEnabled(false);
        pass->setFog(true, Ogre::FOG_NONE, Ogre::ColourValue::White, 0.001f, 0.0f, 1.0f);
    }
}
