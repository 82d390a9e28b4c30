#include "Common/Effects/WaterfallSetup.h"

#include "Common/Effects/Shared/EffectTexture.h"
#include "Common/Effects/Waterfall.h"
#include "Common/TextFiles/EntityListFile.h"

#include <EngineLog.h>
#include <MaterialCloning.h>
#include <ProgramDefines.h>
#include <SceneGraphUtil.h>
#include <util.h>

#include <OgreEntity.h>

WaterfallSetup WaterfallSetup::Elowmere()
{
    WaterfallSetup setup;
    setup.templateCopies = {{"WaterfallFoamElowmere", "WaterfallFoam"},
                            {"WaterfallFoamElowmereNoDepth", "WaterfallFoamNoDepth"}};
    setup.surfaces = {{"Water_middle01", "Water_middle."}};
    setup.foams = {{"Water_middle_foam01", "Water_middle.", true},
                   {"Water_middle_foam02", "Water_middle.", false},
                   {"Waterfall_foam01", "Waterfall.", false}};
    setup.underwaterFile = "Underwater.txt";
    setup.hiddenPattern = "Underwater_middle.*";
    return setup;
}

WaterfallSetup WaterfallSetup::Watermill()
{
    WaterfallSetup setup;
    setup.renderQueueGroup = 59;
    setup.surfaces = {{"Water_middle01", "Water_middle."}, {"Waterfall01", "Waterfall."}, {"Waterfall02", "Waterfall."}};
    setup.foams = {{"Water_middle_foam01", "Water_middle.", true}, {"Waterfall_foam01", "Waterfall.", true}};
    setup.underwaterFile = "Underwater.txt";
    setup.underwaterFallbackFile = "UnderwaterObjects_middle.txt";
    setup.hiddenPattern = "Underwater_middle.*";
    return setup;
}

WaterfallSetup WaterfallSetup::Cairnfell()
{
    WaterfallSetup setup;
    setup.defines = {{"WaterfallAlpha", "REFRACTION_FADE=1"}};
    setup.lightBoost = false;
    setup.surfaces = {{"Water_high_01", "Water.High."}};
    setup.foams = {{"Water_high_foam_01", "Foam.High.", false}, {"Water_low_foam_01", "Foam.Low.", false}};
    setup.underwaterFile = "UnderwaterObjects_high.txt";
    setup.underwaterRequired = true;
    setup.hiddenPattern = "Underwater_high.*";
    return setup;
}

void WaterfallSetup::Apply(Waterfall& waterfall, Ogre::SceneManager* sceneManager, TuningControl* tuning) const
{
    for (const MaterialCopy& copy : templateCopies)
        CloneMaterialDefaultGroup(copy.source, copy.target);
    for (const Defines& entry : defines)
        AddProgramDefinesToMaterials(entry.materials, entry.defines, "", "");
    waterfall.Init(sceneManager, tuning);
    if (renderQueueGroup)
        waterfall.SetRenderQueueGroup(renderQueueGroup);
    if (light)
        waterfall.SetLight(light, lightBoost);
    if (!environmentTexture.empty())
        waterfall.SetEnvironmentTexture(LoadEffectTexture(environmentTexture, "Waterfall"));
    for (const Surface& surface : surfaces)
        waterfall.AddWaterfallObject(surface.entity, surface.prefix);
    for (const Foam& foam : foams)
        waterfall.AddFoamObject(foam.entity, foam.prefix, foam.withDepth);

    if (!underwaterFile.empty())
    {
        EntityListFile file(underwaterFile, underwaterRequired ? EntityListFile::Missing::Raises
                                                               : EntityListFile::Missing::ListsNothing);
        if (!file.Exists() && !underwaterFallbackFile.empty())
            file = EntityListFile(underwaterFallbackFile);
        if (!file.Exists())
            LogEngineMessage(FormatString("Waterfall: %s not found; it lists nothing.", underwaterFile.c_str()));
        file.ForEachEntity(sceneManager, [&waterfall](Ogre::Entity* entity, const std::string&) {
            waterfall.refractionObjects.push_back(entity);
        });
    }
    if (hiddenPattern.empty())
        return;
    for (Ogre::Entity* entity : FindEntities(hiddenPattern, sceneManager))
    {
        waterfall.refractionObjects.push_back(entity);
        entity->setVisible(false);
    }
}
