#include "Vantscroft/Units/CroftUnits.h"

#include "Common/Shadows/ProjectedShadowReceivers.h"

#include <CSceneLoader.h>
#include <CUnit.h>
#include <MaterialCloning.h>
#include <StartsWith.h>
#include <UnitController.h>
#include <UnitManager.h>

#include <OgreEntity.h>
#include <OgreSubEntity.h>

#include <string>

namespace Vantscroft3D
{
namespace
{
// Re-makes the sub-entity's material from the template under its own name.
void Dress(Ogre::SubEntity* subEntity, const std::string& templateName)
{
    const std::string name = subEntity->getMaterialName();
    CloneMaterialDefaultGroup(templateName, name);
    subEntity->setMaterialName(name);
}
}

CroftUnits::CroftUnits() = default;
CroftUnits::~CroftUnits() = default;

void CroftUnits::Init(Ogre::SceneManager* sceneManager, TuningControl* tuning)
{
    const std::string file = ProjectedShadowReceivers::FindListFile("Units.SSS");
    CSceneLoader().Load(file.empty() ? "Units.SSS" : file.c_str(), sceneManager);
    m_Controller = std::make_unique<UnitController>();
    m_Controller->InitLuaState(sceneManager, tuning, "Units.lua", "UnitSurface.bin");
    if (!m_Controller->IsInitialized())
        return;
    for (CUnit* unit : m_Controller->GetUnitManager()->GetUnits())
    {
        Ogre::Entity* entity = unit->GetEntity();
        if (StartsWith(unit->GetName(), "DuckArea") || StartsWith(unit->GetName(), "Bird") || !entity ||
            entity->getNumSubEntities() == 0)
            continue;
        Dress(entity->getSubEntity(0), "DiffuseSkinPointLight");
        TUnitEntityList record;
        record.unit = unit;
        if (Ogre::SceneNode* start = TUnitEntityList::StartNode(*unit))
            record.CollectEntities(start);
        m_EntityLists.push_back(std::move(record));
    }
    for (const TUnitEntityList& record : m_EntityLists)
    {
        for (Ogre::Entity* entity : record.entities)
        {
            if (entity->hasSkeleton())
                continue;
            for (Ogre::SubEntity* subEntity : entity->getSubEntities())
                Dress(subEntity, "DiffusePhong");
        }
    }
}

void CroftUnits::Update()
{
    if (m_Controller)
        m_Controller->Update();
}
}
