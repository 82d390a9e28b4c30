// The watermill's people: their Lua units, shadow volumes under roofs and
// in houses, and their soft shadows projected from "Cam_shadow01".
#include "Villages/Watermill/WatermillBase.h"

#include "Common/Shadows/CShadowVolumes.h"
#include "Common/Units/UnitSpeedLinks.h"
#include "Villages/Shared/ShadowVolumeLinks.h"

#include <CSceneLoader.h>
#include <CUnit.h>
#include <EngineLookups.h>
#include <MaterialCloning.h>
#include <SceneGraphUtil.h>
#include <UnitController.h>
#include <UnitManager.h>
#include <lua_Proxy.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>

namespace
{
const char* const kTools = "(Axe01|Scythe01|Pitchfork01|Firewood0[12]|Fisherman_rod01|Peasant woman01_broom01)";
// Their passes get the constant depth bias -100, so that they draw over the hand that holds them.
constexpr float kToolDepthBias = 0.0001f;

ProjectedShadowPass::Settings WatermillUnitsShadowSettings()
{
    ProjectedShadowPass::Settings settings;
    settings.camera = "Cam_shadow01";
    settings.farClip = 0.0f;
    settings.colourScope = "Watermill";
    settings.skipHiddenEntities = true;
    return settings;
}
}

void WatermillBase::InitUnits()
{
    CSceneLoader().Load("units.SSS", sceneManager);
    m_unitController = new UnitController();
    // The script builds no net of its own: the units walk the surface file.
    m_unitController->SetBuildSurface(false);
    m_unitController->SetUnitSceneManager(sceneManager);
    m_unitController->InitLuaState(sceneManager, &tuning, "Units.lua", "UnitSurface.bin");
    if (m_unitController->IsInitialized())
    {
        // One empty change makes the script see every control value at once.
        lua_Proxy* proxy = m_unitController->GetLuaProxy();
        proxy->AddChangedValue("");
        proxy->UpdateCtrlValues(m_unitController->GetLuaState());
    }
    sceneManager->getRootSceneNode()->createChildSceneNode("UnitMatrixObject");

    const std::vector<CUnit*> units = UnitsOf(m_unitController);
    for (CUnit* unit : units)
    {
        const TUnitEntities record = RecordOf(unit);
        DressUnit(record);
        m_unitEntities.push_back(record);
    }
    UnitSpeedLinkOptions speeds;
    speeds.animations = {"Walk", "Run", "Animation"};
    speeds.underscoreSpaces = true;
    speeds.defaultSpeed = 15.0f;
    speeds.defaultReferenceSpeed = 10.0f;
    LinkUnitSpeeds(*this, units, speeds);

    for (Ogre::Entity* tool : FindEntities(kTools, sceneManager))
    {
        for (Ogre::SubEntity* subEntity : tool->getSubEntities())
            SetMaterialDepthBias(subEntity->getMaterial(), kToolDepthBias);
    }
}

std::vector<CUnit*> WatermillBase::UnitsOf(const UnitController* controller)
{
    const UnitManager* manager = controller ? controller->GetUnitManager() : nullptr;
    return manager ? manager->GetUnits() : std::vector<CUnit*>();
}

TUnitEntities WatermillBase::RecordOf(CUnit* unit)
{
    TUnitEntities record;
    record.unit = unit;
    Ogre::Entity* entity = unit->GetEntity();
    Ogre::SceneNode* node = entity ? entity->getParentSceneNode() : nullptr;
    if (node && node->getParentSceneNode())
        record.CollectEntities(node->getParentSceneNode());
    else if (node)
        record.CollectEntities(node);
    return record;
}

void WatermillBase::DressUnit(const TUnitEntities& record)
{
    Ogre::Entity* own = record.unit->GetEntity();
    if (own && own->getNumSubEntities() > 0)
    {
        const Ogre::MaterialPtr material = own->getSubEntity(0)->getMaterial();
        const Ogre::Pass* pass = FindFirstPass(material);
        const bool lightmapped = pass && pass->getTextureUnitState("Lightmap");
        CloneMaterialDefaultGroup(lightmapped ? "DiffuseLightmapSkin" : "DiffuseSkinDirectLightX2", material->getName());
    }
    // Each accessory gets a material no other unit shares.
    for (Ogre::Entity* entity : record.entities)
    {
        if (entity == own)
            continue;
        for (Ogre::SubEntity* subEntity : entity->getSubEntities())
        {
            const std::string material = subEntity->getMaterialName();
            const std::string ownName = material + "_" + entity->getName();
            if (!CloneMaterialDefaultGroup("DiffusePhongX2", ownName))
                continue;
            ReapplyCloneProperties(material, ownName);
            subEntity->setMaterialName(ownName);
        }
    }
}

void WatermillBase::SetUnitsVisible(bool visible)
{
    m_unitsVisible = visible;
    m_unitsVisibilityChanged = true;
}

void WatermillBase::ApplyUnitsVisibility(bool visible)
{
    if (!m_unitController)
        return;
    if (visible)
    {
        // The script decides what shows.
        m_unitController->OnCameraChanged();
        return;
    }
    for (CUnit* unit : UnitsOf(m_unitController))
    {
        Ogre::Entity* entity = unit->GetEntity();
        if (!entity)
            continue;
        entity->setVisible(false);
        if (Ogre::SceneNode* node = entity->getParentSceneNode())
            node->setVisible(false, true);
    }
}

void WatermillBase::InitShadowVolumesControl()
{
    m_shadowVolumes = std::make_shared<CShadowVolumes>(sceneManager);
    // Every volume of group 0 goes in before the first of group 1.
    Villages::AddShadowVolumes(*m_shadowVolumes, sceneManager, R"(Shadow_[bB]ox\d+)", 0);
    Villages::AddShadowVolumes(*m_shadowVolumes, sceneManager, R"(House_[bB]ox\d+)", 1);

    for (TUnitEntities& record : m_unitEntities)
    {
        Ogre::Entity* own = record.unit->GetEntity();
        Ogre::SceneNode* position = own ? own->getParentSceneNode() : nullptr;
        if (!position)
            continue;
        m_shadowVolumes->AddShadowedObject(own->getName(), position->getName());
        record.shadowVolumeRecord = m_shadowVolumes->FindShadowedObject(own->getName());
        for (Ogre::Entity* entity : record.entities)
        {
            if (entity != own)
                m_shadowVolumes->AddShadowedObject(entity->getName(), position->getName());
        }
    }
    Villages::LinkShadowVolumeGroups(*this, m_shadowVolumes);
}

void WatermillBase::InitProjectionShadows()
{
    if (!m_projectionShadowsEnabled)
        return;
    m_shadowPass = std::make_unique<ProjectedShadowPass>(sceneManager, camera, &tuning, WatermillUnitsShadowSettings());
    // The receivers' list is required whether or not the shadows can be drawn.
    m_shadowReceivers.MakeTwins(sceneManager, "shadowed.txt", ProjectedShadowReceivers::Visibility::AsReceiver);
}

void WatermillBase::UpdateProjectionShadows()
{
    if (!m_shadowPass || !m_shadowPass->IsActive())
        return;
    std::vector<ProjectedShadowCaster> casters;
    casters.reserve(m_unitEntities.size());
    for (const TUnitEntities& record : m_unitEntities)
    {
        const CShadowVolumes::ShadowedObject* shade = record.shadowVolumeRecord;
        // A unit in the shade throws a fainter silhouette.
        casters.push_back({record.entities, [shade] { return shade ? shade->ambientFactor : 1.0f; }});
    }
    m_shadowPass->Render(casters);
    m_shadowReceivers.Project({m_shadowPass.get()});
}
