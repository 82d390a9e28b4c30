// The globe pack of the current map and mode: loaded with its pick objects,
// path captions, water and material sets, and taken down again.
#include "Orbelline/App/Orbelline.h"

#include "Orbelline/Captions/PathCaptions.h"
#include "Orbelline/Grid/OrbellineGrid.h"
#include "Orbelline/Lighting/LightingEffect.h"
#include "Orbelline/Lighting/OrbellineMaterialManager.h"
#include "Orbelline/Lighting/ScatteringEffect.h"
#include "Orbelline/ObjectsDB/ObjectsDB.h"
#include "Orbelline/Picker/ObjectPicker.h"
#include "Orbelline/Scene/OrbellineMapStates.h"
#include "Orbelline/Scene/OrbellineSceneLoader.h"
#include "Orbelline/Water/Water.h"

#include <ManualTextureLoader.h>
#include <SceneGraphUtil.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>

#include <iterator>

namespace Orbelline3D
{
namespace
{
constexpr const char* kGlobeGroup = "Orbelline";

// The globe's surface pieces, whose materials have every lighting variant.
constexpr const char* kSurfacePattern = "Continent_.*|A(nta|)rctic.*|Seam.*";

// The captions that are picked as text rather than by a sphere: small
// countries and regions whose sphere would cover their neighbours.
constexpr const char* kCountryCaptions[] = {
    "HS_United States", "HS_China", "HS_Brazil", "HS_Canada", "HS_Russia", "HS_Australia",
    "HS_Trinidad and Tobago", "HD_Australia_Capital Territory", "HS_Qatar", "HS_Bahrain", "HS_Kuwait",
    "HS_Sao Tome and Principe", "HS_Vanuatu", "HS_Palau", "HS_The Bahamas", "HS_Antigua and Barbuda",
    "HS_Saint Kitts and Nevis", "HD_United States_Hawaii", "HS_Luxembourg", "HS_Andorra", "HS_Liechtenstein",
    "HS_San Marino"};
constexpr const char* kLakeCaptions[] = {"HL_Lake Geneva"};

// The pieces that glow with city lights on the night side.
constexpr const char* kNightLightObjects[] = {"North_America 01", "Africa 01", "Eurasia 01", "Australia 01",
                                              "Europa 01"};
// The pole stars keep their day look whatever the night does.
constexpr const char* kDayVariantObjects[] = {"Arctic_star01", "Antarctic_star01"};

void SetQueueIfPresent(Ogre::SceneManager* sceneManager, const char* entity, uint8_t group)
{
    if (sceneManager->hasEntity(entity))
        sceneManager->getEntity(entity)->setRenderQueueGroup(group);
}

void Append(CObjectPicker::ObjectList& to, const CObjectPicker::ObjectList& from)
{
    to.insert(to.end(), from.begin(), from.end());
}
}

COrbelline::SplineGroup::SplineGroup() = default;
COrbelline::SplineGroup::SplineGroup(SplineGroup&&) noexcept = default;
COrbelline::SplineGroup::~SplineGroup() = default;

void COrbelline::LoadGlobe()
{
    OrbellineSceneLoader loader;
    loader.SetResourceGroup(kGlobeGroup);
    loader.SetMapLetter(mapRecord->GetMapLetter());
    loader.SetModeCode(mapRecord->GetModeCode());
    if (ManualTextureLoader* textureLoader = ManualTextureLoader::getSingletonPtr())
    {
        textureLoader->shrinkLargeTextures = !highTextures;
        textureLoader->maxTextureSize = 2048;
    }
    loader.Load(IsHighDetailGlobe() ? "orbelline.SSS" : "orbelline_low.SSS", sceneManager);

    // The loader keeps its nodes by name, so the names come in name order.
    Ogre::SceneNode* root = sceneManager->getRootSceneNode();
    for (const auto& [name, node] : loader.nodes)
        if (node && node->getParentSceneNode() == root)
            globeNodeNames.push_back(node->getName());

    if (objectPicker)
        Append(pickObjects, objectPicker->PrepareObjects("Pole_.*", sceneManager, true));
    globeLoaded = true;
    if (CObjectsDB::getSingleton().IsOpen() && objectsGroups[0].GetRecords().empty())
        InitOrbellineObjects();
    RemoveUnusedObjects(&loader);
    PrepareGroupPickObjects();

    RemoveGroupPointBillboards();
    SetQueueIfPresent(sceneManager, "Ocean01", 48);
    materialManager->m_nightLightMaterialNames.insert(std::begin(kNightLightObjects), std::end(kNightLightObjects));
    materialManager->m_dayVariantObjectNames.insert(std::begin(kDayVariantObjects), std::end(kDayVariantObjects));

    materialManager->CreateScatteringMaterials(kSurfacePattern);
    materialManager->CreateDayNightSimpleMaterials(kSurfacePattern);
    materialManager->CreateHeightReductionMaterials(kSurfacePattern);
    materialManager->ApplyMaterialSet();

    if (sceneManager->hasEntity("Ocean01"))
    {
        water = std::make_unique<CWater>(sceneManager, scatteringEffect.get(), lightingEffect.get(), &tuning, isPhone);
        water->SetMaterialMode(lightingMode);
        water->m_shaderWaterEnabled = shaderWater;
        sceneManager->getEntity("Ocean01")->getSubEntity(0)->setMaterial(water->GetCurrentMaterial());
    }

    if (grid)
        grid->SetObjectPicker(objectPicker.get());

    LoadSplineGroups();

    materialManager->CreateHeightReductionMaterials("StaticText.*");
    materialManager->CreateDayNightSimpleMaterials("StaticText.*");
    materialManager->CreateScatteringMaterials("StaticText.*");
    materialManager->ApplyMaterialSet();
    UpdateVisibleObjectTypes();

    SetQueueIfPresent(sceneManager, "Arctic_star01", 56);
    SetQueueIfPresent(sceneManager, "Antarctic_star01", 56);
}

void COrbelline::PrepareGroupPickObjects()
{
    if (!objectPicker)
        return;
    for (COrbellineObjectsGroup& group : objectsGroups)
        Append(pickObjects, objectPicker->PrepareSphereObjects(group));
    const auto pickCaptions = [this](COrbellineObjectsGroup& group, const auto& names) {
        if (group.GetRecords().empty())
            return;
        for (const char* name : names)
            if (CObjectPicker::ObjectPtr text = objectPicker->CreateTextObject(group.FindObject(name),
                                                                             group.GetCaptionBatch()))
                pickObjects.push_back(text);
    };
    pickCaptions(objectsGroups[11], kCountryCaptions);
    pickCaptions(objectsGroups[8], kLakeCaptions);
}

void COrbelline::LoadSplineGroups()
{
    if (!CObjectsDB::getSingleton().IsOpen())
        return;
    splineGroups.clear();
    for (SplineObjectGroup& record : CObjectsDB::getSingleton().GetSplineObjectGroups())
    {
        if (!IsObjectTypeEnabled(static_cast<unsigned>(record.typeID)))
            continue;
        SplineGroup group;
        group.record = record;
        TextureFont* font = record.italic ? italicFont.get() : regularFont.get();
        group.captions = std::make_unique<CPathCaptions>(record.name, record.prefix, record.name + ".SSS", &tuning,
                                                         font, record.createHelpers);
        if (objectPicker)
        {
            // The pack name comes from the objects database: taken as text.
            Append(pickObjects, objectPicker->PrepareObjects(LiteralPattern(record.sss) + "_.+", sceneManager, true));
            if (record.createHelpers)
                group.captions->RegisterPickObjects(*objectPicker);
        }
        splineGroups.push_back(std::move(group));
    }
}

void COrbelline::DestroyModeObjects()
{
    if (!globeLoaded)
        return;
    globeLoaded = false;
    splineGroups.clear();
    if (objectPicker)
    {
        for (const CObjectPicker::ObjectPtr& object : pickObjects)
            objectPicker->RemoveObject(object);
        objectPicker->m_LastHits.clear();
    }
    pickObjects.clear();
    water.reset();

    for (const std::string& name : globeNodeNames)
        if (sceneManager->hasSceneNode(name))
            DestroySceneNode(sceneManager->getSceneNode(name));
    globeNodeNames.clear();

    for (COrbellineMaterialManager::MaterialSet* set :
         {&materialManager->m_simpleMaterials, &materialManager->m_dayNightSimpleMaterials,
          &materialManager->m_scatteringMaterials, &materialManager->m_heightReductionMaterials,
          &materialManager->m_scatteringNightLightMaterials, &materialManager->m_dayNightSimpleNightLightMaterials})
        materialManager->RemoveDeletedObjects(*set);

    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    if (groups.resourceGroupExists(kGlobeGroup))
        groups.destroyResourceGroup(kGlobeGroup);
    if (grid)
        grid->SetObjectPicker(nullptr);
}
}
