// The Florique mode: forests of merged trees and the grass, which the
// Faunelle and Civitane modes show as well.
#include "Orbelline/App/Orbelline.h"

#include "Orbelline/Grass/OrbellineGrass.h"
#include "Orbelline/Grass/OrbellineGrassArea.h"
#include "Orbelline/Lighting/OrbellineMaterialManager.h"
#include "Orbelline/Scene/OrbellineMapKind.h"
#include "Orbelline/Scene/OrbellineMapStates.h"
#include "Orbelline/Scene/OrbellineSceneLoader.h"

#include "Common/Files/CacheFolder.h"

#include <EngineLog.h>
#include <SceneGraphUtil.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreException.h>
#include <OgreSceneManager.h>

#include <fstream>
#include <iterator>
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
}

void COrbelline::LoadGrass(const std::string& suffix)
{
    grass.reset();
    grass = std::make_unique<COrbellineGrass>(&tuning, sceneManager);
    const std::string cachePath = (CacheFolder() / ("grass" + suffix + ".bin")).string();
    if (!ReadGrassCache(cachePath))
    {
        if (!MakeGrassAreas(suffix))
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

bool COrbelline::ReadGrassCache(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    try
    {
        if (grass->LoadInstances(bytes.data(), bytes.size(), path))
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

bool COrbelline::MakeGrassAreas(const std::string& suffix)
{
    OrbellineSceneLoader loader;
    PrepareModeLoader(loader, kFloriqueGroup);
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
        grass->m_Areas.push_back(new COrbellineGrassArea(&tuning, sceneManager, surface, sample));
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
