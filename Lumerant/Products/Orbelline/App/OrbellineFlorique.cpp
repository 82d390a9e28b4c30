// The Florique mode: forests of merged trees and the grass, which the
// Faunelle and Civitane modes show as well.
#include "Orbelline/App/Orbelline.h"

#include "Orbelline/Entities/TreesEntityManager.h"
#include "Orbelline/Grass/OrbellineGrass.h"
#include "Orbelline/Grass/OrbellineGrassArea.h"
#include "Orbelline/Lighting/OrbellineMaterialManager.h"
#include "Orbelline/Planes/PlaneMaterials.h"
#include "Orbelline/Scene/OrbellineMapKind.h"
#include "Orbelline/Scene/OrbellineMapStates.h"
#include "Orbelline/Scene/OrbellineSceneLoader.h"

#include "Common/Files/CacheFolder.h"

#include <EngineLog.h>
#include <MaterialCloning.h>
#include <SceneGraphUtil.h>
#include <SetNamedConstantIfExists.h>
#include <StartsWith.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreException.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <vector>

namespace Orbelline3D
{
namespace
{
// Every thematic mode's grass and trees load into this group.
const char* const kFloriqueGroup = "Florique";
const char* const kGrassSample = "Grass_sample01_01";
// The region surfaces the grass grows on, in the order they are tried.
const char* const kGrassRegions[] = {"SAM", "NAM", "AFR", "AFR_Horn", "ASIA", "EUR", "OCE", "AUS"};
constexpr uint8_t kGrassQueueGroup = 97;
constexpr uint8_t kCrownsQueueGroup = 98;
constexpr uint8_t kBranchesQueueGroup = 97;
constexpr uint8_t kTrunksQueueGroup = 96;
constexpr uint64_t kTrunkLevels = 3;
const char* const kCrownMaterial = "TreeCrown";
const char* const kTrunkMaterial = "TreeTrunk";
// What the mode's objects are named: letters, trees, grass and pick helpers.
const char* const kFloriqueLitObjects = "Trees.*|bb_.*_letter01";
const char* const kFloriqueMaterials = "Trees.*|Grass.*|bb_.*_letter01";
const char* const kFloriqueObjects = "Trees.+|Grass.*|bb_.*_letter01|HTRS.*";

// The source's material is made again from the template under its own name,
// so that the pack's textures go with the template's programs.
void RemakeMaterial(Ogre::Entity* entity, const char* templateName)
{
    const Ogre::MaterialPtr& material = entity->getSubEntity(0)->getMaterial();
    CloneMaterial(templateName, material->getName(), material->getGroup());
}

// The trees draw their crowns over the branches over the trunks.
void FinishTrees(TreesEntityManager& crowns, TreesEntityManager& branches, OrbellineEntitiesManager& trunks)
{
    crowns.SetSortedBlending(false);
    crowns.SetRenderQueueGroup(kCrownsQueueGroup);
    branches.SetRenderQueueGroup(kBranchesQueueGroup);
    trunks.SetRenderQueueGroup(kTrunksQueueGroup);
    for (OrbellineEntitiesManager* manager : {static_cast<OrbellineEntitiesManager*>(&crowns),
                                              static_cast<OrbellineEntitiesManager*>(&branches), &trunks})
        manager->m_LevelsActive = true;
}
}

void COrbelline::LoadFlorique(const std::string& suffix)
{
    EnterLowDetailGlobe();
    treeCrowns = std::make_unique<TreesEntityManager>(sceneManager, &tuning, "Trees");
    treeCrowns->SetSortedBlending(false);
    treeBranches = std::make_unique<TreesEntityManager>(sceneManager, &tuning, "Trees");
    treeTrunks = std::make_unique<OrbellineEntitiesManager>(sceneManager, &tuning, "Trunks", kTrunkLevels);
    LoadTrees(suffix);
    LoadGrass(suffix);
    materialManager->CreateScatteringMaterials(kFloriqueLitObjects);
    materialManager->CreateDayNightSimpleMaterials(kFloriqueLitObjects);
    materialManager->ApplyMaterialSet();

    const auto fog = [this](const OrbellineFogSettings& settings) {
        for (OrbellineEntitiesManager* manager : {static_cast<OrbellineEntitiesManager*>(treeCrowns.get()),
                                                  treeTrunks.get(),
                                                  static_cast<OrbellineEntitiesManager*>(treeBranches.get())})
            if (manager && manager->m_Enabled && manager->m_LevelsActive)
                ApplyFogToEntities(*manager, settings);
    };
    CreateFogGroup("Default.Trees", fog, lightingMode == 1);
    CreateFogGroup("Scattering.Trees", fog, lightingMode != 1);
}

void COrbelline::UnloadFlorique()
{
    RemoveModePickObjects(floriquePickObjects);
    RemoveLetterBillboards();
    RemoveFogGroup("Default.Trees");
    RemoveFogGroup("Scattering.Trees");
    grass.reset();
    treeCrowns.reset();
    treeBranches.reset();
    treeTrunks.reset();
    materialManager->RemoveMaterials(kFloriqueMaterials);
    DestroySceneNodesMatching(kFloriqueObjects);
    LeaveLowDetailGlobe(kFloriqueGroup);
}

void COrbelline::LoadTrees(const std::string& suffix)
{
    OrbellineSceneLoader loader;
    PrepareModeLoader(loader, kFloriqueGroup);
    loader.Load("poles_letters.SSS", sceneManager);
    for (const auto& [name, node] : loader.nodes)
        if (node && StartsWith(name, "bb_"))
            AddLetterBillboard(node);

    loader.Load(("trees_helpers" + suffix + ".SSS").c_str(), sceneManager);
    PrepareModePickHelpers("HTRS_.*", floriquePickObjects);

    const bool cached =
        treeCrowns->LoadGeometryCache("TreesCrowns" + suffix + ".bin", kCrownMaterial, loader) &&
        treeBranches->LoadGeometryCache("TreesBranches" + suffix + ".bin", kCrownMaterial, loader) &&
        treeTrunks->LoadGeometryCache("TreesTrunks" + suffix + ".bin", kTrunkMaterial, loader);
    if (!cached)
        loader.Load(("trees" + suffix + ".SSS").c_str(), sceneManager);
    FinishTrees(*treeCrowns, *treeBranches, *treeTrunks);
    if (!cached)
        MergeTreePack();
}

void COrbelline::MergeTreePack()
{
    static const std::regex kTrunkSource = MakeTextRegex("Trees_barks[0-9]+_LOD0");
    std::vector<Ogre::Entity*> crowns, branches, trunks;
    for (Ogre::Node* child : sceneManager->getRootSceneNode()->getChildren())
    {
        const std::string& name = child->getName();
        if (!StartsWith(name, "Trees") || !sceneManager->hasEntity(name))
            continue;
        Ogre::Entity* entity = sceneManager->getEntity(name);
        if (entity->getNumSubEntities() >= 2)
            LogEngineMessage(name);
        if (StartsWith(name, "Trees_leaves"))
            crowns.push_back(entity);
        else if (StartsWith(name, "Trees_branches"))
            branches.push_back(entity);
        else if (std::regex_match(name, kTrunkSource))
            trunks.push_back(entity);
    }
    // Added after the walk: merging changes the root's children.
    for (Ogre::Entity* entity : crowns)
    {
        RemakeMaterial(entity, kCrownMaterial);
        treeCrowns->AddEntity(entity);
    }
    for (Ogre::Entity* entity : branches)
    {
        RemakeMaterial(entity, kCrownMaterial);
        treeBranches->AddEntity(entity);
    }
    for (Ogre::Entity* entity : trunks)
    {
        RemakeMaterial(entity, kTrunkMaterial);
        treeTrunks->AddEntity(entity);
    }
    treeCrowns->CreateGeometry("Trees_leaves_EEM_");
    treeBranches->CreateGeometry("Trees_braches_EEM_");
    treeTrunks->CreateGeometry("Trees_trunks_EEM_");
}

void COrbelline::UpdateTreesTime()
{
    for (OrbellineEntitiesManager* manager : {static_cast<OrbellineEntitiesManager*>(treeCrowns.get()),
                                              static_cast<OrbellineEntitiesManager*>(treeBranches.get()),
                                              treeTrunks.get()})
    {
        if (!manager)
            continue;
        for (const std::vector<Ogre::Entity*>& level : manager->GetLevels())
            for (Ogre::Entity* entity : level)
            {
                if (!entity || entity->getNumSubEntities() == 0)
                    continue;
                Ogre::Pass* pass = FirstPass(entity);
                if (!pass->hasVertexProgram())
                    continue;
                sceneClock.Advance();
                SetNamedConstantIfExists(pass->getVertexProgramParameters(), "time",
                                         static_cast<float>(sceneClock.elapsed));
            }
    }
}

void COrbelline::LoadGrass(const std::string& suffix)
{
    grass.reset();
    grass = std::make_unique<COrbellineGrass>(&tuning, sceneManager);
    const std::string cachePath = (CacheFolder() / ("grass" + suffix + ".bin")).string();
    // What the grass loads goes with the mode that shows it.
    const std::string group = mode.empty() ? std::string(kFloriqueGroup) : mode;
    if (!ReadGrassCache(cachePath, group))
    {
        if (!MakeGrassAreas(suffix, group))
            return;
        grass->SaveInstances(cachePath);
    }
    DestroySceneNodesMatching("Grass_(surface|sample).*");
    grass->SetRenderQueueGroup(kGrassQueueGroup);
    if (materialManager)
    {
        materialManager->CreateScatteringMaterials("Grass.*");
        materialManager->CreateDayNightSimpleMaterials("Grass.*");
        materialManager->ApplyMaterialSet();
    }
    UpdateGrassVisibility();
}

bool COrbelline::ReadGrassCache(const std::string& path, const std::string& group)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    try
    {
        if (grass->LoadInstances(bytes.data(), bytes.size(), path, group))
            return true;
        LogEngineMessage(FormatString("%s: %s is no grass cache of version %u; the grass is made again.",
                                      __PRETTY_FUNCTION__, path.c_str(), COrbellineGrass::kCacheVersion));
    }
    catch (const Ogre::Exception& e)
    {
        LogEngineMessage(FormatString("%s: %s is damaged (%s); the grass is made again.", __PRETTY_FUNCTION__,
                                      path.c_str(), e.getDescription().c_str()));
    }
    return false;
}

bool COrbelline::MakeGrassAreas(const std::string& suffix, const std::string& group)
{
    OrbellineSceneLoader loader;
    PrepareModeLoader(loader, group);
    loader.Load(("grass" + suffix + ".SSS").c_str(), sceneManager);
    if (!sceneManager->hasEntity(kGrassSample))
        return false;
    Ogre::Entity* sample = sceneManager->getEntity(kGrassSample);
    sample->setVisible(false);
    for (const char* region : kGrassRegions)
    {
        const std::string surfaceName = std::string("Grass_surface_") + region;
        if (!sceneManager->hasEntity(surfaceName))
            break;
        Ogre::Entity* surface = sceneManager->getEntity(surfaceName);
        surface->setVisible(false);
        // A pack's surface or sample of another vertex layout is refused by
        // the area; the grass keeps the areas made before it.
        try
        {
            grass->m_Areas.push_back(new COrbellineGrassArea(&tuning, sceneManager, surface, sample));
        }
        catch (const Ogre::Exception& error)
        {
            LogEngineMessage("Grass: " + surfaceName + " skipped: " + error.getDescription());
            break;
        }
    }
    return true;
}

void COrbelline::UpdateGrassVisibility()
{
    if (!grass)
        return;
    const bool visible = mapRecord && mapRecord->GetMapKind() == kMapPhysical;
    grass->m_bVisible = visible;
    for (COrbellineGrassArea* area : grass->m_Areas)
    {
        for (Ogre::Entity* cell : area->GetCells())
            if (cell)
                cell->setVisible(visible);
        area->m_bVisible = visible;
    }
}
}
