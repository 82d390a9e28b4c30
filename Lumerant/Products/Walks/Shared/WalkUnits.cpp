#include "Walks/Shared/WalkUnits.h"

#include <CSceneLoader.h>
#include <CUnit.h>
#include <MaterialCloning.h>
#include <TuningControl.h>
#include <UnitController.h>
#include <UnitManager.h>
#include <lua_Proxy.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>

const char* const Walks::kUnitsPack = "units.SSS";

std::unique_ptr<UnitController> Walks::InitUnits(Ogre::SceneManager* sceneManager, TuningControl& tuning,
                                                 const std::string& skinTemplate, const char* unitsPack)
{
    if (unitsPack)
        CSceneLoader().Load(unitsPack, sceneManager);
    auto controller = std::make_unique<UnitController>();
    controller->InitLuaState(sceneManager, &tuning, "Units.lua", "UnitSurface.bin");
    if (!controller->IsInitialized())
        return controller;
    // One empty change makes the script see every control value at once.
    lua_Proxy* proxy = controller->GetLuaProxy();
    proxy->AddChangedValue("");
    proxy->UpdateCtrlValues(controller->GetLuaState());
    for (CUnit* unit : controller->GetUnitManager()->GetUnits())
    {
        Ogre::Entity* entity = unit->GetEntity();
        if (!entity || entity->getNumSubEntities() == 0)
            continue;
        Ogre::SubEntity* skin = entity->getSubEntity(0);
        const std::string name = skin->getMaterialName();
        CloneMaterialDefaultGroup(skinTemplate, name);
        skin->setMaterialName(name);
    }
    return controller;
}

bool Walks::UnitsEnabledByValues(TuningControl& tuning)
{
    return tuning.GetParameter("Units.Enable", 0.0f).Value > 0.0f;
}

const std::vector<std::string>& Walks::WoodlandWildlife()
{
    static const std::vector<std::string> wildlife = {"Snegir_big01", "Snegir_big02", "Squirrel01", "Deer01"};
    return wildlife;
}

void Walks::HideEntities(Ogre::SceneManager* sceneManager, const std::vector<std::string>& names)
{
    for (const std::string& name : names)
    {
        if (sceneManager->hasEntity(name))
            sceneManager->getEntity(name)->setVisible(false);
    }
}

std::unique_ptr<UnitController> Walks::SetUpWoodlandUnits(Ogre::SceneManager* sceneManager, TuningControl& tuning,
                                                          bool& enabled, const char* unitsPack)
{
    if (!enabled)
    {
        HideEntities(sceneManager, WoodlandWildlife());
        return nullptr;
    }
    std::unique_ptr<UnitController> controller = InitUnits(sceneManager, tuning, "DiffuseSkin", unitsPack);
    // The controller exists either way; the values file decides whether the units move.
    enabled = UnitsEnabledByValues(tuning);
    return controller;
}
