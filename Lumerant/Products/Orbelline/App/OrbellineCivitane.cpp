// The Civitane mode: people and their parks on the low-detail globe. The
// figures are merged per level of detail by the people manager; the tree
// crowns of the parks are drawn with a lightmapped alpha material.
#include "Orbelline/App/Orbelline.h"

#include "Orbelline/Entities/OrbellineEntitiesManager.h"
#include "Orbelline/Fog/PassFog.h"
#include "Orbelline/Grass/OrbellineGrass.h"
#include "Orbelline/Lighting/OrbellineMaterialManager.h"
#include "Orbelline/Scene/OrbellineMapStates.h"
#include "Orbelline/Scene/OrbellineSceneLoader.h"

#include <MaterialCloning.h>
#include <SceneGraphUtil.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <regex>

namespace Orbelline3D
{
namespace
{
constexpr const char* kOrbellineCivitaneGroup = "Civitane";
constexpr const char* kHelpers = "HPPL_.+";
constexpr const char* kMergedPattern = "People_.*[0-9]+_LOD0";
constexpr const char* kPackObjects = "People.+|bb_.*_letter01|Grass.*";
// The fog groups' zoom levels are "Fog.<group>.MinStart" and so on.
constexpr const char* kDefaultFog = "Default.People";
constexpr const char* kScatteringFog = "Scattering.People";
// Drawn after the globe and its water, with the other modes' objects.
constexpr Ogre::uint8 kPeopleQueueGroup = 98;
// The grass draws with the letters, before the people.
constexpr Ogre::uint8 kOrbellineCivitaneGrassQueueGroup = 56;

// The crowns of the parks' trees: every name long enough to hold the word.
bool IsTreePart(const std::string& name)
{
    return name.size() >= 12 && name.find("trees_leaves") != std::string::npos;
}

// A crown's material becomes the lightmapped alpha material under its own
// name, with the crown's textures, and stops writing depth so that the
// crowns behind show through its clear parts.
void MakeLightmappedCrown(Ogre::Entity* entity)
{
    if (entity->getNumSubEntities() == 0)
        return;
    const std::string material = entity->getSubEntity(0)->getMaterialName();
    if (!CloneMaterial("DiffuseAlpha-Lightmap", material, "General"))
        return;
    Ogre::MaterialPtr clone = Ogre::MaterialManager::getSingleton().getByName(material, "General");
    if (clone && clone->getNumTechniques() > 0 && clone->getTechnique(0)->getNumPasses() > 0)
        clone->getTechnique(0)->getPass(0)->setDepthWriteEnabled(false);
}
}

void COrbelline::LoadCivitane()
{
    EnterLowDetailGlobe();
    peopleManager.reset();
    peopleManager = std::make_unique<OrbellineEntitiesManager>(sceneManager, &tuning, "People", 3);

    OrbellineSceneLoader loader;
    PrepareModeLoader(loader, kOrbellineCivitaneGroup);
    loader.Load("people_LOD.SSS", sceneManager);
    if (letterBillboardNames.empty())
        loader.Load("poles_letters.SSS", sceneManager);
    loader.SetMapLetter("");
    loader.SetModeCode("");

    const std::regex merged = MakeTextRegex(kMergedPattern);
    for (const auto& [name, node] : loader.nodes)
    {
        if (!node || !sceneManager->hasEntity(node->getName()))
            continue;
        Ogre::Entity* entity = sceneManager->getEntity(node->getName());
        entity->setRenderQueueGroup(kPeopleQueueGroup);
        if (std::regex_match(entity->getName(), merged))
            peopleManager->AddEntity(entity);
        else if (IsTreePart(entity->getName()))
            MakeLightmappedCrown(entity);
        if (entity->getName().compare(0, 3, "bb_") == 0)
            AddLetterBillboard(node);
    }
    peopleManager->SetRenderQueueGroup(kPeopleQueueGroup);
    peopleManager->m_LevelsActive = true;
    peopleManager->CreateGeometry("People_EEM_");

    // Without a picker (no objects database) the helpers stay, hidden, until
    // the mode is left.
    PrepareModePickHelpers(kHelpers, civitanePickObjects);

    materialManager->CreateScatteringMaterials(kPackObjects);
    materialManager->CreateDayNightSimpleMaterials(kPackObjects);
    materialManager->ApplyMaterialSet();

    LoadGrass("_people");
    if (grass)
        grass->SetRenderQueueGroup(kOrbellineCivitaneGrassQueueGroup);
    SetupCivitaneFog();
    OnScaleChanged(currentScale);
}

void COrbelline::SetupCivitaneFog()
{
    const auto applyFog = [this](const OrbellineFogSettings& fog) {
        if (peopleManager && peopleManager->m_Enabled)
            ApplyFogToEntities(*peopleManager, fog);
    };
    CreateFogGroup(kDefaultFog, applyFog, lightingMode == 1);
    CreateFogGroup(kScatteringFog, applyFog, lightingMode != 1);
}

void COrbelline::ApplyFogToEntity(Ogre::Entity& entity, float start, float end, const OrbellineFogSettings& settings)
{
    const Ogre::ColourValue colour(settings.red, settings.green, settings.blue, settings.alpha);
    for (size_t index = 0; index < entity.getNumSubEntities(); ++index)
    {
        const Ogre::MaterialPtr& material = entity.getSubEntity(index)->getMaterial();
        if (!material || material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
            continue;
        Ogre::Technique* technique = material->getTechnique(0);
        Ogre::Pass* pass = technique->getPass(0);
        // A depth-only technique draws no colour for a fog to change.
        if (!pass->hasVertexProgram() && technique->getName() == "depthCheck")
            continue;
        ApplyPassFog(pass, start, end, colour);
    }
}

void COrbelline::UnloadCivitane()
{
    RemoveFogGroup(kDefaultFog);
    RemoveFogGroup(kScatteringFog);
    RemoveModePickObjects(civitanePickObjects);
    if (mapRecord)
        mapRecord->RemoveMatching("People_.*");
    materialManager->RemoveMaterials("People_.*|bb_.*_letter01|Grass.*");
    RemoveLetterBillboards();
    grass.reset();
    peopleManager.reset();
    DestroySceneNodesMatching("HPPL_.+|People.+|bb_.*_letter01|Grass.+");
    LeaveLowDetailGlobe(kOrbellineCivitaneGroup);
}
}
