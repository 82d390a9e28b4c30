// The Faunelle mode: wildlife and coral reefs on the low-detail globe, merged
// per material into few meshes by an entity manager, with the pole letters,
// the grass, the pick helpers of the animals, plants and reefs, and a fog of
// their own.
#include "Orbelline/App/Orbelline.h"

#include "Orbelline/Entities/OrbellineEntitiesManager.h"
#include "Orbelline/Grass/OrbellineGrass.h"
#include "Orbelline/Lighting/OrbellineMaterialManager.h"
#include "Orbelline/Scene/OrbellineMapStates.h"
#include "Orbelline/Scene/OrbellineSceneLoader.h"

#include <SceneGraphUtil.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <regex>

namespace Orbelline3D
{
namespace
{
constexpr const char* kOrbellineFaunelleGroup = "Faunelle";
constexpr uint64_t kOrbellineFaunelleLevels = 3;
constexpr const char* kMergedObjects = "(Faunelle|Coralreefs).*[0-9]+_LOD0";
constexpr const char* kOrbellineFaunelleMergedPrefix = "Faunelle_EEM_";
// The models and reefs draw after the globe's surface and its letters.
constexpr uint8_t kMergedQueueGroup = 98;
// The grass grows under the models, with the letters.
constexpr uint8_t kOrbellineFaunelleGrassQueueGroup = 56;
constexpr const char* kPickHelpers = "HA_.+|HPLT_.+|HCRL_.+";
constexpr const char* kOrbellineFaunelleLitObjects = "Faunelle.+|bb_.*_letter01|Trees.*|Grass.*|Coralreefs.*";
constexpr const char* kLitObjectsRemoved = "Faunelle.+|bb_.*_letter01|Trees.*|Coralreefs.*|Grass.*";
constexpr const char* kModePackNames = "Faunelle_.*";
constexpr const char* kOrbellineFaunelleModeObjects = "HA_.+|HPLT_.+|HCRL_.+|Faunelle.+|bb_.*_letter01|Trees.+|Coral.+|Grass.+";
constexpr const char* kSimpleFog = "Default.Faunelle";
constexpr const char* kLitFog = "Scattering.Faunelle";
constexpr int kSimpleLighting = 1;
}

void COrbelline::LoadFaunelle()
{
    EnterLowDetailGlobe();
    LoadFaunelleScene("");
    LoadGrass("_faunelle");
    grass->SetRenderQueueGroup(kOrbellineFaunelleGrassQueueGroup);
    PrepareModePickHelpers(kPickHelpers, faunellePickObjects);
    materialManager->CreateScatteringMaterials(kOrbellineFaunelleLitObjects);
    materialManager->CreateDayNightSimpleMaterials(kOrbellineFaunelleLitObjects);
    materialManager->ApplyMaterialSet();
    SetupFaunelleFog();
}

void COrbelline::LoadFaunelleScene(const std::string& suffix)
{
    faunelleEntities.reset();
    faunelleEntities = std::make_unique<OrbellineEntitiesManager>(sceneManager, &tuning, kOrbellineFaunelleGroup, kOrbellineFaunelleLevels);

    const std::string fileName = "faunelle" + (suffix.empty() ? std::string("_LOD") : suffix) + ".SSS";
    OrbellineSceneLoader loader;
    PrepareModeLoader(loader, kOrbellineFaunelleGroup);
    loader.Load(fileName.c_str(), sceneManager);
    if (letterBillboardNames.empty())
        loader.Load("poles_letters.SSS", sceneManager);
    loader.SetMapLetter(std::string());
    loader.SetModeCode(std::string());

    const std::regex merged = MakeTextRegex(kMergedObjects);
    for (const auto& entry : loader.nodes)
    {
        Ogre::SceneNode* node = entry.second;
        if (!node || !sceneManager->hasEntity(node->getName()))
            continue;
        const std::string& name = node->getName();
        if (std::regex_match(name, merged))
            faunelleEntities->AddEntity(sceneManager->getEntity(name));
        if (name.compare(0, 3, "bb_") == 0)
            AddLetterBillboard(node);
    }

    faunelleEntities->SetRenderQueueGroup(kMergedQueueGroup);
    faunelleEntities->m_LevelsActive = true;
    faunelleEntities->CreateGeometry(kOrbellineFaunelleMergedPrefix);
}

void COrbelline::SetupFaunelleFog()
{
    const auto fog = [this](const OrbellineFogSettings& settings) {
        if (faunelleEntities)
            ApplyEntitiesFog(*faunelleEntities, settings);
    };
    CreateFogGroup(kSimpleFog, fog, lightingMode == kSimpleLighting);
    CreateFogGroup(kLitFog, fog, lightingMode != kSimpleLighting);
}

void COrbelline::UnloadFaunelle()
{
    RemoveFogGroup(kSimpleFog);
    RemoveFogGroup(kLitFog);
    RemoveModePickObjects(faunellePickObjects);
    mapRecord->RemoveMatching(kModePackNames);
    materialManager->RemoveMaterials(kLitObjectsRemoved);
    RemoveLetterBillboards();
    faunelleEntities.reset();
    grass.reset();
    DestroySceneNodesMatching(kOrbellineFaunelleModeObjects);
    LeaveLowDetailGlobe(kOrbellineFaunelleGroup);
}
}
