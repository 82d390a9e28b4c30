// The snowy town's pedestrians and skaters: their controllers, light masks,
// skin, heads that look at targets and the camera, and the pelvis nodes the
// blob shadows are drawn at.
#include "Town/Quessaly/Quessaly.h"

#include "Town/Scene/FirstPass.h"

#include <Common/Modifiers/CameraAwareTargetedHeadRotationModifier.h>
#include <Common/Skeleton/FindAttachmentBone.h>

#include <CSceneLoader.h>
#include <CUnit.h>
#include <MaterialCloning.h>
#include <SceneGraphUtil.h>
#include <SetNamedConstantIfExists.h>
#include <UnitController.h>
#include <UnitManager.h>

#include <OgreBone.h>
#include <OgreEntity.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>

namespace
{
constexpr const char* kMainSurface = "Unit_walk_01";
constexpr float kMainUnitAngle = 3.1415927f;

// The enclosed surfaces in order, and whether their units cast blob shadows.
const std::pair<const char*, bool> kEnclosedSurfaces[] = {
    {"Unit_walk_park_01", true},     {"Unit_walk_helipad_01", true},  {"Unit_walk_station_01", true},
    {"Unit_walk_station_02", false}, {"Unit_walk_station_03", false}, {"Unit_walk_station_04", false},
    {"Unit_walk_station_05", false}, {"Unit_walk_station_06", false},
};

// Calls action for each unit of the controller; the list is read again at
// every step, so units the action makes are visited too.
template <class Action>
void ForEachUnit(const UnitController& controller, Action action)
{
    const UnitManager* manager = controller.GetUnitManager();
    if (!manager)
        return;
    for (size_t i = 0; i < manager->GetUnits().size(); ++i)
    {
        if (CUnit* unit = manager->GetUnits()[i])
            action(unit);
    }
}

// Makes a controller on the surface entity (none: no navigation surface) and runs its script.
std::unique_ptr<UnitController> MakeController(Ogre::SceneManager* sceneManager, TuningControl* tuning,
                                               const std::string& script, const std::string& surface)
{
    auto controller = std::make_unique<UnitController>();
    if (surface.empty())
        controller->SetBuildSurface(false);
    else
        controller->SetSurfaceObject(sceneManager->getEntity(surface));
    controller->InitLuaState(sceneManager, tuning, script, surface.empty() ? std::string() : surface + ".bin");
    return controller;
}
}

void Quessaly::InitUnits()
{
    if (!m_unitsEnabled)
        return;
    CSceneLoader().Load("Units.SSS", sceneManager);
    if (!sceneManager->hasEntity(kMainSurface))
        return;
    const std::vector<Ogre::SceneNode*> targets = FindSceneNodes(".*UnitTarget.*", nullptr, sceneManager);
    m_mainUnitController = MakeController(sceneManager, &tuning, "Units.lua", kMainSurface);
    ForEachUnit(*m_mainUnitController, [&](CUnit* unit) {
        unit->SetUserAngleValue(2, kMainUnitAngle);
        InitUnit(unit, kUnitLightMask, targets, true);
    });
    AddParameterLink("Units.Ambient.r", "Units.Ambient.g", "Units.Ambient.b", [this](float r, float g, float b) {
        if (m_mainUnitController)
            m_mainUnitController->SetUnitsAmbient(Ogre::ColourValue(r, g, b, 1.0f));
    });
    for (const auto& [surface, collectPelvis] : kEnclosedSurfaces)
        InitEnclosedUnits(surface, collectPelvis);
    sceneManager->getEntity(kMainSurface)->setVisible(false);
    GetParameter("Units.UseAltPathFindingAlgorithm", 1.0f);
    AddParameterLink("Units.UseAltPathFindingAlgorithm", [](float) {});
    AddParameterLink("Units.UseAltCollisionAlgorithm", [](float value) { UnitAltCollisionMode = value > 0.1f; });
}

void Quessaly::InitEnclosedUnits(const std::string& surface, bool collectPelvis)
{
    if (!sceneManager->hasEntity(surface))
        return;
    std::unique_ptr<UnitController> controller = MakeController(sceneManager, &tuning, "EnclosedUnits.lua", surface);
    ForEachUnit(*controller, [&](CUnit* unit) { InitUnit(unit, kUnitLightMask, {}, collectPelvis); });
    UnitController* linked = controller.get();
    const std::string prefix = "Units.People." + surface + ".Ambient.";
    AddParameterLink(prefix + "r", prefix + "g", prefix + "b", [linked](float r, float g, float b) {
        linked->SetUnitsAmbient(Ogre::ColourValue(r, g, b, 1.0f));
    });
    m_additionalUnitControllers.push_back(std::move(controller));
}

void Quessaly::InitSkaters()
{
    m_skaterController = MakeController(sceneManager, &tuning, "IceRink.lua", std::string());
    ForEachUnit(*m_skaterController, [&](CUnit* unit) { InitUnit(unit, kIceLightMask, {}, true); });
    UnitController* skaters = m_skaterController.get();
    AddParameterLink("Units.Skaters.Ambient.r", "Units.Skaters.Ambient.g", "Units.Skaters.Ambient.b",
                     [skaters](float r, float g, float b) { skaters->SetUnitsAmbient(Ogre::ColourValue(r, g, b, 1.0f)); });
}

void Quessaly::InitUnit(CUnit* unit, uint32_t lightMask, const std::vector<Ogre::SceneNode*>& lookTargets,
                        bool collectPelvis)
{
    if (!unit)
        return;
    if (Ogre::Entity* entity = unit->GetEntity())
    {
        entity->setLightMask(lightMask);
        if (entity->getNumSubEntities() > 0)
        {
            const std::string skin = entity->getSubEntity(0)->getMaterialName();
            if (CloneMaterial("QYDiffuseSkin", skin, ""))
            {
                Ogre::Pass* pass = Town3D::FirstPass(Town3D::MaterialNamed(skin));
                if (pass && pass->hasFragmentProgram())
                    SetNamedConstantIfExists(pass->getFragmentProgramParameters(), "MaxLightStrength", 2.0f);
            }
        }
    }

    Ogre::SceneNode* viewDirection = nullptr;
    if (unit->GetSceneNode())
    {
        ForEachSceneNode(unit->GetSceneNode(), [&viewDirection](Ogre::SceneNode* node) {
            const std::string& name = node->getName();
            if (name.size() >= 19 && name.find("viewdirection_dummy") != std::string::npos)
                viewDirection = node;
        });
    }
    if (viewDirection && viewDirection->getParentSceneNode())
    {
        Ogre::SceneNode* head = viewDirection->getParentSceneNode();
        auto modifier = std::make_unique<CameraAwareTargetedHeadRotationModifier>(viewDirection);
        modifier->AddToTuningControl(&tuning, "Units.HeadRotation");
        for (Ogre::SceneNode* target : lookTargets)
            modifier->AddTarget(0, target);
        m_modifierBindings.push_back({std::move(modifier), head, FindAttachmentBone(sceneManager, head)});
    }

    if (collectPelvis)
    {
        if (const std::string* pelvis = unit->FindVariable("pelvisName"))
        {
            if (sceneManager->hasSceneNode(*pelvis))
                m_pelvisNodes.push_back(sceneManager->getSceneNode(*pelvis));
        }
    }
}
