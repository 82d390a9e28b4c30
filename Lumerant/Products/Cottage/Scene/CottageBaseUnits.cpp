// The cottages' people: their Lua units and the soft shadows that they and
// the two ropes cast from "Cam_shadow01" onto the objects of "shadowed.txt".
#include "Cottage/Scene/CottageBase.h"

#include "Common/Lights/LightSystem.h"
#include "Common/Units/UnitSpeedLinks.h"

#include <CSceneLoader.h>
#include <CUnit.h>
#include <EngineLog.h>
#include <MaterialCloning.h>
#include <ProgramDefines.h>
#include <SceneGraphUtil.h>
#include <UnitController.h>
#include <UnitManager.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>

namespace Cottage
{
namespace
{
ProjectedShadowPass::Settings ShadowSettings()
{
    ProjectedShadowPass::Settings settings;
    settings.camera = "Cam_shadow01";
    settings.cameraPrefix = "Shadow.";
    settings.defaultSize = 1024.0f;
    // 16 bits with one alpha bit; where the render system cannot draw into
    // it the pass takes the nearest format it can.
    settings.format = Ogre::PF_A1R5G5B5;
    settings.colourScope = "Cottage";
    // A caster of no strength is drawn just short of the clear grey.
    settings.fadeGrey = 0.499f;
    return settings;
}

const std::vector<CUnit*>& UnitsOf(const UnitController* controller)
{
    static const std::vector<CUnit*> kNone;
    return controller && controller->GetUnitManager() ? controller->GetUnitManager()->GetUnits() : kNone;
}
}

void CottageBase::InitUnits()
{
    if (m_unitsDiffuseX2)
        AddProgramDefinesToMaterials("DiffuseSkinPointLight8", "DIFFUSE_X2=1", "", "");
    CSceneLoader loader;
    loader.Load("units.SSS", sceneManager);
    CreateUnits("UnitSurface.bin");
}

void CottageBase::CreateUnits(const std::string& surfaceFile)
{
    m_unitController = std::make_unique<UnitController>();
    m_unitController->InitLuaState(sceneManager, &tuning, "Units.lua", surfaceFile);

    Ogre::SceneNode* matrix = sceneManager->getRootSceneNode()->createChildSceneNode("UnitMatrixObject");
    matrix->setScale(0.01f, 0.01f, 0.01f);

    const std::vector<CUnit*>& units = UnitsOf(m_unitController.get());
    for (CUnit* unit : units)
    {
        Ogre::Entity* entity = unit->GetEntity();
        if (entity && entity->getNumSubEntities() > 0)
        {
            const std::string material = entity->getSubEntity(0)->getMaterialName();
            CloneMaterial(m_unitMaterial, material, Ogre::RGN_DEFAULT);
        }
        if (entity && m_LightSystem && m_LightSystem->GetMovableObjectListener())
            entity->setListener(m_LightSystem->GetMovableObjectListener());
        if (entity)
        {
            entity->setVisible(false);
            if (unit->GetSceneNode())
                unit->GetSceneNode()->setVisible(false, true);
        }
        TUnitEntities record;
        record.unit = unit;
        if (unit->GetSceneNode())
            record.CollectEntities(unit->GetSceneNode());
        m_unitEntities.push_back(record);
    }
    LinkUnitSpeeds(*this, units);
}

void CottageBase::UpdateUnits()
{
    if (m_unitController)
        m_unitController->Update();
}

void CottageBase::InitProjectionShadows()
{
    if (m_shadowCasters.empty())
    {
        for (CUnit* unit : UnitsOf(m_unitController.get()))
        {
            unit->SetUseFrustumCulling(false);
            TUnitEntities record;
            record.unit = unit;
            if (unit->GetSceneNode())
                record.CollectEntities(unit->GetSceneNode());
            m_shadowCasters.push_back(record);
        }
        for (const char* rope : {"Rope01", "Rope02"})
        {
            if (!sceneManager->hasSceneNode(rope))
                continue;
            TUnitEntities record;
            record.CollectEntities(sceneManager->getSceneNode(rope));
            m_shadowCasters.push_back(record);
        }
    }
    if (!m_unitShadowsEnabled)
        return;
    if (m_shadowPass)
    {
        // Switched on again: the texture and the twins stand, the camera's links return.
        m_shadowPass->LinkCamera();
        for (Ogre::Entity* twin : m_shadowReceivers.Twins())
            twin->setVisible(true);
        return;
    }
    m_shadowPass = std::make_unique<ProjectedShadowPass>(sceneManager, camera, &tuning, ShadowSettings());
    // A texture the render system refused leaves no blur and no twins to draw on.
    if (!m_shadowPass->IsActive())
        return;
    const std::string list = ProjectedShadowReceivers::FindListFile("shadowed.txt");
    if (list.empty())
        LogEngineMessage("Cottage: no shadowed.txt; nothing receives the people's shadows.");
    else
        m_shadowReceivers.MakeTwins(sceneManager, list, ProjectedShadowReceivers::Visibility::Shown);
}

void CottageBase::UpdateProjectionShadows()
{
    if (!m_shadowPass || !m_shadowPass->IsActive())
        return;
    std::vector<ProjectedShadowCaster> casters;
    casters.reserve(m_shadowCasters.size());
    const float strength = 1.0f - m_shadowFade;
    const bool withVolumes = static_cast<bool>(m_shadowVolumes);
    for (const TUnitEntities& record : m_shadowCasters)
    {
        if (record.entities.empty())
            continue;
        float f = 1.0f;
        if (record.unit)
        {
            Ogre::Entity* entity = record.unit->GetEntity();
            const bool visible = entity && entity->isVisible();
            if (withVolumes)
                f = (visible ? 1.0f : 0.0f) * (record.shadowVolumeRecord ? record.shadowVolumeRecord->diffuseFactor : 1.0f);
            else if (!visible)
                continue;
        }
        else if (!record.entities.front()->isVisible())
            continue;
        casters.push_back({record.entities, [value = f * strength]() { return value; }});
    }
    m_shadowPass->Render(casters);
    m_shadowReceivers.Project({m_shadowPass.get()});
}

void CottageBase::SetUnitShadowsEnabled(bool on)
{
    if (on == m_unitShadowsEnabled)
        return;
    m_unitShadowsEnabled = on;
    if (on)
    {
        InitProjectionShadows();
        return;
    }
    if (m_shadowPass)
        m_shadowPass->ClearParameterLinks();
    for (Ogre::Entity* entity : FindEntities(".*", sceneManager))
    {
        const std::string& name = entity->getName();
        if (name.size() >= 8 && name.compare(name.size() - 7, 7, "_shadow") == 0)
            entity->setVisible(false);
    }
}
}
