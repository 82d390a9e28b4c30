// The Marvessa mode: landmarks on the globe of the user's detail. Its
// buildings are merged per material, its helpers become pick objects, its
// routes, wheels, fountain and pumps are set up, and the airplanes and the
// ships come with it; leaving takes all of it down again.
#include "Orbelline/App/Orbelline.h"

#include "Orbelline/Entities/OrbellineEntitiesManager.h"
#include "Orbelline/Fog/PassFog.h"
#include "Orbelline/Lighting/MaterialConstants.h"
#include "Orbelline/Lighting/OrbellineMaterialManager.h"
#include "Orbelline/Ocean/ShipControl.h"
#include "Orbelline/Picker/GeomObject.h"
#include "Orbelline/Planes/Plane.h"
#include "Orbelline/Planes/PlaneGroup.h"
#include "Orbelline/Planes/Planes.h"
#include "Orbelline/Scene/OrbellineMapStates.h"
#include "Orbelline/Scene/OrbellineSceneLoader.h"

#include <CPowerManager.h>
#include <ProgramDefines.h>
#include <SceneGraphUtil.h>
#include <SceneObjects.h>
#include <SetNamedConstantIfExists.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <algorithm>
#include <regex>

namespace Orbelline3D
{
namespace
{
const char* const kOrbellineMarvessaGroup = "Marvessa";
const char* const kBuildingsPack = "buildings_LOD.SSS";
const char* const kLettersPack = "poles_letters.SSS";
const char* const kShipsPack = "ships.SSS";
const char* const kMergedBuildings = "Build_.*[0-9]+_LOD0";
const char* const kMergedPrefix = "Build_EEM_";
constexpr uint64_t kBuildingLevels = 2;
constexpr Ogre::uint8 kBuildingsQueue = 56;
const char* const kMaterialObjects = "Build_.*|Route_.*|Rotation_.*|Pump_.*|bb_.*_letter01";
const char* const kShipObjects = "Ship.*|Icebreaker.*";
const char* const kMapRecordNames = "Build_.*";
// The pack's bare "Build" node goes too, or it would stay behind the mode.
const char* const kModeObjects =
    "AS_.+|HB_.*|Build(_.*)?|Route_.*|Rotation_.*|Pump_.*|Plane.*|Traces_.*|Ship.*|Icebreaker.*|bb_.*_letter01";
// Drawn with their alpha mask laid along the route by a texture set of its own.
const char* const kSecondSetRoutes[] = {"Build_Route 66", "Build_Baikal-Amur Mainline",
                                        "Build_Trans-Siberian Railway"};
const char* const kSecondSetDefine = "USE_SECOND_TC=1";
const char* const kBuildingsFogGroups[] = {"Default.Buildings", "Scattering.Buildings"};
const char* const kAirplanesFogGroups[] = {"Default.Airplanes", "Scattering.Airplanes"};
// A landmark's route helper is named after it with this ending.
const size_t kRouteSuffixLength = 6;
// The ships' warm-up: frames of the ship control's own step.
constexpr int kShipWarmUpFrames = 100;
constexpr float kShipWarmUpFrame = 0.03f;

void OrbellineMarvessaAppend(CObjectPicker::ObjectList& to, const CObjectPicker::ObjectList& from)
{
    to.insert(to.end(), from.begin(), from.end());
}

// The first pass of the material of the node's first object, when that is an
// entity with a material to pass.
Ogre::Pass* NodePass(Ogre::SceneNode* node)
{
    if (!node || node->numAttachedObjects() == 0)
        return nullptr;
    auto* entity = dynamic_cast<Ogre::Entity*>(node->getAttachedObject(0));
    if (!entity || entity->getNumSubEntities() == 0)
        return nullptr;
    return FirstPassOrNull(entity->getSubEntity(0)->getMaterial());
}
}

void COrbelline::LoadMarvessa()
{
    LoadModeValuesAndGlobe();

    CreateSceneObjects(sceneManager);

    buildingsManager.reset();
    buildingsManager =
        std::make_unique<OrbellineEntitiesManager>(sceneManager, &tuning, "Buildings", kBuildingLevels);
    {
        OrbellineSceneLoader loader;
        PrepareModeLoader(loader, kOrbellineMarvessaGroup);
        loader.Load(kBuildingsPack, sceneManager);
        loader.Load(kLettersPack, sceneManager);
        loader.SetMapLetter("");
        loader.SetModeCode("");
        MergeBuildings(loader);
    }
    PrepareMarvessaPickObjects();

    InitRotationObjects();
    InitFountain();
    InitBuildingNodes();
    InitRoutes();

    materialManager->CreateScatteringMaterials(kMaterialObjects);
    materialManager->CreateDayNightSimpleMaterials(kMaterialObjects);
    materialManager->ApplyMaterialSet();
    for (const char* route : kSecondSetRoutes)
        UseSecondTextureSet(route);

    InitFlyingObjects();
    InitMarvessaPlanes();
    SetupMarvessaFog();
    LoadShips();
    OnScaleChanged(currentScale);
}

void COrbelline::MergeBuildings(const OrbellineSceneLoader& loader)
{
    const std::regex merged = MakeTextRegex(kMergedBuildings);
    for (const auto& [name, node] : loader.nodes)
        if (node && std::regex_match(node->getName(), merged) && sceneManager->hasEntity(node->getName()))
            buildingsManager->AddEntity(sceneManager->getEntity(node->getName()));
    buildingsManager->SetRenderQueueGroup(kBuildingsQueue);
    buildingsManager->m_LevelsActive = true;
    buildingsManager->CreateGeometry(kMergedPrefix);
}

void COrbelline::PrepareMarvessaPickObjects()
{
    // Without a picker (no objects database) nothing is picked: the helpers
    // go at once, so that they neither show nor stay behind the mode.
    if (!objectPicker)
    {
        DestroySceneNodesMatching("AS_.+|HB_.*");
        return;
    }
    Ogre::SceneManager* pickScene = objectPicker->GetSceneManager();
    const CObjectPicker::ObjectList statues = objectPicker->PrepareObjects("AS_.+", pickScene, true);
    const CObjectPicker::ObjectList routes = objectPicker->PrepareObjects("HB_.*?route", pickScene, false);
    // Each route helper's landmark moves with it: "HB_Eiffel_route" is
    // followed by the landmark "HB_Eiffel", or "HB_Eiffel01" without one.
    for (const CObjectPicker::ObjectPtr& route : routes)
    {
        const auto* geometry = dynamic_cast<const CObjectPicker::CGeomObject*>(route.get());
        if (!geometry || !geometry->GetNode())
            continue;
        const std::string& routeName = geometry->GetNode()->getName();
        std::string landmark = routeName.substr(0, routeName.size() - std::min(routeName.size(), kRouteSuffixLength));
        if (!pickScene->hasSceneNode(landmark))
            landmark += "01";
        OrbellineMarvessaAppend(marvessaPickObjects, objectPicker->PrepareObjects(LiteralPattern(landmark), pickScene, false));
    }
    const CObjectPicker::ObjectList landmarks = objectPicker->PrepareObjects("HB_.*", pickScene, true);
    OrbellineMarvessaAppend(marvessaPickObjects, statues);
    OrbellineMarvessaAppend(marvessaPickObjects, routes);
    OrbellineMarvessaAppend(marvessaPickObjects, landmarks);
}

void COrbelline::UseSecondTextureSet(const std::string& objectName)
{
    for (const Ogre::MaterialPtr& material : materialManager->GetObjectMaterials(objectName))
    {
        Ogre::Pass* pass = FirstPassOrNull(material);
        if (!pass)
            continue;
        if (Ogre::TextureUnitState* alpha = pass->getTextureUnitState("Alpha"))
            alpha->setTextureCoordSet(1);
        if (!pass->hasVertexProgram())
            continue;
        // The materials the object draws with, in whichever set, take program
        // copies with the define (once: a set may list a material twice, and
        // two routes may share one) and keep the constants their effects have
        // written.
        if (pass->getVertexProgram()->getParameter("preprocessor_defines").find(kSecondSetDefine) ==
            std::string::npos)
        {
            const Ogre::GpuProgramParametersSharedPtr vertex = pass->getVertexProgramParameters();
            const Ogre::GpuProgramParametersSharedPtr fragment =
                pass->hasFragmentProgram() ? pass->getFragmentProgramParameters() : nullptr;
            AddMaterialProgramDefines(material, kSecondSetDefine, "", "");
            pass->getVertexProgramParameters()->copyMatchingNamedConstantsFrom(*vertex);
            if (fragment && pass->hasFragmentProgram())
                pass->getFragmentProgramParameters()->copyMatchingNamedConstantsFrom(*fragment);
        }
        SetNamedConstantIfExists(pass->getVertexProgramParameters(), "tcSet", 1.0f);
    }
}

void COrbelline::InitMarvessaPlanes()
{
    if (!objectPicker)
        return;
    for (CPlaneGroup* group : planes->GetGroups())
    {
        group->SetPicker(objectPicker.get());
        for (const std::shared_ptr<CPlane>& plane : group->GetPlanes())
            objectPicker->AddObject(plane);
    }
}

void COrbelline::SetupMarvessaFog()
{
    const auto buildings = [this](const OrbellineFogSettings& fog) { ApplyBuildingsFog(fog); };
    CreateFogGroup(kBuildingsFogGroups[0], buildings, lightingMode == 1);
    CreateFogGroup(kBuildingsFogGroups[1], buildings, lightingMode != 1);
    if (!planes)
        return;
    const auto airplanes = [this](const OrbellineFogSettings& fog) {
        if (planes)
            planes->SetFogParameters(fog.start, fog.end, fog);
    };
    for (const char* group : kAirplanesFogGroups)
        CreateFogGroup(group, airplanes, true);
}

void COrbelline::ApplyBuildingsFog(const OrbellineFogSettings& fog)
{
    const Ogre::ColourValue colour(fog.red, fog.green, fog.blue, fog.alpha);
    const auto apply = [&](Ogre::SceneNode* node) {
        if (Ogre::Pass* pass = NodePass(node))
            ApplyPassFog(pass, fog.start, fog.end, colour);
    };
    for (const BuildingNode& building : buildingNodes)
        apply(building.node);
    for (const RotatingObject& rotating : rotatingObjects)
        apply(rotating.node);
}

void COrbelline::LoadShips()
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    if (!groups.resourceGroupExists(kOrbellineMarvessaGroup))
        groups.createResourceGroup(kOrbellineMarvessaGroup, true);
    CSceneLoader loader;
    loader.SetResourceGroup(kOrbellineMarvessaGroup);
    loader.Load(kShipsPack, sceneManager);

    shipControl = std::make_unique<CShipControl>(camera, &tuning, objectPicker.get());
    CShipControl& ships = *shipControl;
    for (std::list<CShipControl::tagShip>* kind : {&ships.m_Ships, &ships.m_Icebreakers})
        for (CShipControl::tagShip& ship : *kind)
            if (ship.node)
                ship.node->setVisible(ship.shown, true);
    ships.m_bPaused = false;
    const float step =
        std::min(std::max(kShipWarmUpFrame, 1.0f / ships.m_fFastestStepRate), 1.0f / ships.m_fSlowestStepRate);
    for (int frame = 0; frame < kShipWarmUpFrames; ++frame)
    {
        ships.UpdateShips(ships.m_Ships, ships.m_ShipRoutes, step);
        ships.UpdateShips(ships.m_Icebreakers, ships.m_IcebreakerRoutes, step);
    }
    materialManager->CreateScatteringMaterials(kShipObjects);
    materialManager->CreateDayNightSimpleMaterials(kShipObjects);
    materialManager->ApplyMaterialSet();
}

void COrbelline::UnloadMarvessa()
{
    for (const char* group : kBuildingsFogGroups)
        RemoveFogGroup(group);
    for (const char* group : kAirplanesFogGroups)
        RemoveFogGroup(group);
    RemoveModePickObjects(marvessaPickObjects);
    shipControl.reset();
    if (planes)
    {
        if (CPowerManager* power = CPowerManager::getSingletonPtr())
            power->RemoveParticipant(planes.get());
        planes.reset();
    }
    mapRecord->RemoveMatching(kMapRecordNames);
    ClearMarvessaObjects();
    RemoveLetterBillboards();
    buildingsManager.reset();
    DestroySceneNodesMatching(kModeObjects);
    for (COrbellineMaterialManager::MaterialSet* set :
         {&materialManager->m_simpleMaterials, &materialManager->m_dayNightSimpleMaterials,
          &materialManager->m_scatteringMaterials, &materialManager->m_heightReductionMaterials,
          &materialManager->m_scatteringNightLightMaterials, &materialManager->m_dayNightSimpleNightLightMaterials})
        materialManager->RemoveDeletedObjects(*set);
    DestroyModeGroupAndValues(kOrbellineMarvessaGroup);
}
}
