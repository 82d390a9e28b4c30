#include "Common/Effects/WaterSetup.h"

#include "Common/Effects/Shared/EffectTexture.h"
#include "Common/Effects/WatermillWater.h"
#include "Common/TextFiles/EntityListFile.h"

#include <CSceneLoader.h>
#include <EngineLog.h>
#include <EngineLookups.h>
#include <SceneGraphUtil.h>
#include <StartsWith.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreLight.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTextureUnitState.h>

#include <algorithm>
#include <regex>

namespace
{
constexpr Ogre::uint8 kWaterQueue = 52;

// The texture of the "Bump" unit of the entity's material, else "bump.dds".
Ogre::TexturePtr BumpTexture(Ogre::Entity* entity)
{
    Ogre::Pass* pass = entity->getNumSubEntities() ? FindFirstPass(entity->getSubEntity(0)->getMaterial()) : nullptr;
    if (Ogre::TextureUnitState* unit = pass ? pass->getTextureUnitState("Bump") : nullptr)
    {
        if (const Ogre::TexturePtr& texture = unit->_getTexturePtr())
            return texture;
    }
    return LoadEffectTexture("bump.dds", "Water");
}

Ogre::Light* FirstLight(Ogre::SceneManager* sceneManager)
{
    const Ogre::SceneManager::MovableObjectMap& lights = sceneManager->getMovableObjects("Light");
    return lights.empty() ? nullptr : static_cast<Ogre::Light*>(lights.begin()->second);
}

void KeepOutOfFog(Ogre::Entity* entity)
{
    if (Ogre::Pass* pass = entity->getNumSubEntities() ? FindFirstPass(entity->getSubEntity(0)->getMaterial()) : nullptr)
        pass->setFog(true, Ogre::FOG_NONE, Ogre::ColourValue::White, 0.001f, 0.0f, 1.0f);
}
}

WaterSetup WaterSetup::Town()
{
    WaterSetup setup;
    setup.underwater = {"UnderwaterObjects.txt", {{"Underwater.*", true}}, ""};
    setup.abovewater = {"AbovewaterObjects.txt", {{"Abovewater_.*", true}}, ""};
    setup.reflectionsPack = true;
    return setup;
}

WaterSetup WaterSetup::Gardens()
{
    WaterSetup setup;
    setup.environmentTexture = "Environment.dds";
    setup.entityName = "Water01";
    setup.underwater = {"UnderwaterObjects.txt", {}, ""};
    setup.abovewater = {"AbovewaterObjects.txt", {}, ""};
    return setup;
}

WaterSetup WaterSetup::Nightharrow()
{
    WaterSetup setup;
    setup.levelEnvironmentTexture = "Environment_low01.dds";
    setup.entityName = "Water_low01";
    setup.underwater = {"UnderwaterObjects_low.txt", {{"Underwater_low.*", true}}, ""};
    setup.abovewater = {"AbovewaterObjects_low.txt", {}, ""};
    setup.reflectionsPack = true;
    return setup;
}

WaterSetup WaterSetup::Elowmere()
{
    return Nightharrow();
}

WaterSetup WaterSetup::Cottages()
{
    WaterSetup setup = Gardens();
    setup.abovewater.appended = {{"bb2.*_Halo.*", false}};
    return setup;
}

WaterSetup WaterSetup::Quillstead()
{
    WaterSetup setup = Cottages();
    setup.firstSceneLight = true;
    setup.underwater.appended = {{"Underwater_.*", true}};
    setup.abovewater.appended.push_back({"Abovewater_.*", true});
    setup.abovewater.appended.push_back({"(Duck|Swan|Bird)[0-9]*", false});
    setup.abovewaterSkyPattern = ".*Skybox.*";
    setup.skyFromHiddenOnly = true;
    return setup;
}

WaterSetup WaterSetup::Vantscroft()
{
    WaterSetup setup = Gardens();
    setup.firstSceneLight = true;
    setup.underwater = {"UnderwaterObjects.txt", {{"Underwater_.*", true}}, "Underwater_"};
    setup.abovewater = {"AbovewaterObjects.txt", {{"Reflection_.*", true}}, "Reflection_"};
    setup.reflectionsPack = true;
    setup.clampPanoramas = true;
    return setup;
}

WaterSetup WaterSetup::Cairnfell()
{
    WaterSetup setup;
    setup.levelEnvironmentTexture = "Environment_low01.dds";
    setup.entityName = "Water_low_01";
    setup.tuningPrefix = "Water.Low";
    setup.firstSceneLight = true;
    setup.underwater = {"UnderwaterObjects_low.txt", {{"Underwater_(all|low)_.*", true}}, "", true};
    setup.abovewater = {"AbovewaterObjects_low.txt", {{"Abovewater_(all|low)_.*", true}}, "", true};
    setup.abovewaterSkyPattern = "Abovewater_all_Skybox_01";
    setup.skyFogOff = true;
    return setup;
}

WaterSetup WaterSetup::Watermill(const std::string& level)
{
    WaterSetup setup;
    setup.environmentTexture = "Environment.dds";
    setup.levelEnvironmentTexture = "Environment_" + level + "01.dds";
    setup.entityName = "Water_" + level + "01";
    setup.underwater = {"UnderwaterObjects_" + level + ".txt", {{"Underwater_" + level + ".*", true}}, "", true};
    setup.abovewater = {"AbovewaterObjects_" + level + ".txt", {{"Abovewater_" + level + ".*", true}}, "", true};
    return setup;
}

bool WaterSetup::Apply(WatermillWater& water, Ogre::SceneManager* sceneManager, Ogre::Camera* camera,
                       TuningControl* tuning) const
{
    if (!sceneManager->hasEntity(entityName))
    {
        LogEngineMessage(FormatString("Error: object %s not found.", entityName.c_str()));
        return false;
    }
    Ogre::Entity* entity = sceneManager->getEntity(entityName);
    entity->setRenderQueueGroup(kWaterQueue);
    const bool level = !levelEnvironmentTexture.empty() &&
                       Ogre::ResourceGroupManager::getSingleton().resourceExistsInAnyGroup(levelEnvironmentTexture);
    water.BindEnvironmentTexture(LoadEffectTexture(environmentTexture, "Water"),
                                 level ? LoadEffectTexture(levelEnvironmentTexture, "Water") : Ogre::TexturePtr());
    water.SetBumpTexture(BumpTexture(entity));
    water.SetMaterialName("Water");
    water.SetLight(firstSceneLight ? FirstLight(sceneManager) : light);
    water.Initialize(sceneManager, entity, camera, tuning, tuningPrefix);

    Fill(water.underwaterObjects, underwater, sceneManager, nullptr);
    Fill(water.abovewaterObjects, abovewater, sceneManager, &water.skyObjects);
    water.skyObjects.insert(water.skyObjects.end(), skyObjects.begin(), skyObjects.end());
    if (reflectionsPack)
        LoadReflections(water, sceneManager, clampPanoramas);
    return true;
}

void WaterSetup::Fill(std::vector<Ogre::Entity*>& list, const ObjectList& rules, Ogre::SceneManager* sceneManager,
                      std::vector<Ogre::Entity*>* sky) const
{
    auto hides = [&rules](const std::string& pattern) {
        if (!rules.hidingPrefix.empty())
            return StartsWith(pattern, rules.hidingPrefix);
        return std::any_of(rules.appended.begin(), rules.appended.end(),
                           [&](const Pattern& appended) { return appended.hidden && appended.pattern == pattern; });
    };
    const bool toSky = sky && !abovewaterSkyPattern.empty();
    const std::regex skyPattern = toSky ? MakeTextRegex(abovewaterSkyPattern) : std::regex();
    auto add = [&](Ogre::Entity* entity, const std::string& pattern, bool mayGoToSky) {
        if (hides(pattern))
            entity->setVisible(false);
        if (toSky && mayGoToSky && std::regex_match(entity->getName(), skyPattern))
        {
            if (skyFogOff)
                KeepOutOfFog(entity);
            sky->push_back(entity);
            return;
        }
        list.push_back(entity);
    };

    if (!rules.file.empty())
    {
        const EntityListFile file(rules.file, rules.required ? EntityListFile::Missing::Raises
                                                             : EntityListFile::Missing::ListsNothing);
        if (!file.Exists())
            LogEngineMessage(FormatString("Water: %s not found; it lists nothing.", rules.file.c_str()));
        file.ForEachEntity(sceneManager, [&](Ogre::Entity* entity, const std::string& line) {
            add(entity, line, !skyFromHiddenOnly);
        });
    }
    for (const Pattern& appended : rules.appended)
    {
        for (Ogre::Entity* entity : FindEntities(appended.pattern, sceneManager))
            add(entity, appended.pattern, !skyFromHiddenOnly || appended.hidden);
    }
}

void WaterSetup::LoadReflections(WatermillWater& water, Ogre::SceneManager* sceneManager, bool clampPanoramas)
{
    CSceneLoader loader;
    loader.Load("WaterReflections.SSS", sceneManager);
    for (const auto& [name, node] : loader.nodes)
    {
        if (!node || !sceneManager->hasEntity(name))
            continue;
        Ogre::Entity* entity = sceneManager->getEntity(name);
        entity->setVisible(false);
        if (name == "Reflection_Skybox01")
        {
            KeepOutOfFog(entity);
            water.skyObjects.push_back(entity);
        }
        else
        {
            water.abovewaterObjects.push_back(entity);
        }
        if (!clampPanoramas || !StartsWith(name, "Reflection_Panorama"))
            continue;
        for (Ogre::SubEntity* subEntity : entity->getSubEntities())
        {
            if (Ogre::Pass* pass = FindFirstPass(subEntity->getMaterial()))
            {
                for (Ogre::TextureUnitState* unit : pass->getTextureUnitStates())
                    unit->setTextureAddressingMode(Ogre::TAM_CLAMP);
            }
        }
    }
}
