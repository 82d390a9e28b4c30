#include "Drifthollow/Units/VillageUnits.h"

#include "Common/Lights/LightSystem.h"
#include "Common/Units/UnitShadowCasters.h"

#include <CSceneLoader.h>
#include <CUnit.h>
#include <EngineLog.h>
#include <EngineLookups.h>
#include <MaterialCloning.h>
#include <ProgramDefines.h>
#include <SceneGraphUtil.h>
#include <UnitController.h>
#include <UnitManager.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>

namespace Drifthollow3D
{
namespace
{
const char* const kSurface = "Unit_walk01";

void Listen(Ogre::Entity* entity, LightSystem* lights)
{
    if (lights && lights->GetMovableObjectListener())
        entity->setListener(lights->GetMovableObjectListener());
}
}

VillageUnits::VillageUnits(TuningControl* tuning)
    : CTuningControlListener(tuning)
{
}

VillageUnits::~VillageUnits() = default;

float VillageUnits::TakeCount(const char* levelKey, const char* key, int hardwareLevel)
{
    const float count = GetParameter(FormatString(levelKey, hardwareLevel + 1), 0.0f);
    if (m_TuningControl)
        m_TuningControl->SetParameter(key, count);
    return GetParameter(key, 0.0f);
}

void VillageUnits::Create(Ogre::SceneManager* sceneManager, int hardwareLevel, LightSystem* lights)
{
    const float people = TakeCount("Units.People.NumPeople_%i", "Units.People.NumPeople", hardwareLevel);
    const float skaters = TakeCount("Units.Skaters.NumSkaters_%i", "Units.Skaters.NumSkaters", hardwareLevel);
    LogEngineMessage(FormatString("InitUnits: NumPeople == %i", static_cast<int>(people)));
    LogEngineMessage(FormatString("InitUnits: NumSkaters == %i", static_cast<int>(skaters)));
    CSceneLoader().Load("units.SSS", sceneManager);
    if (!sceneManager->hasEntity(kSurface))
    {
        // The script's units walk this surface: there are none without it.
        LogEngineMessage("Drifthollow: no entity Unit_walk01; the village has no people or skaters.");
        return;
    }
    Ogre::Entity* surface = sceneManager->getEntity(kSurface);
    surface->setVisible(false);
    m_Controller = std::make_unique<UnitController>();
    m_Controller->SetSurfaceObject(surface);
    m_Controller->InitLuaState(sceneManager, m_TuningControl, "Units.lua", std::string(kSurface) + ".bin");
    if (UnitManager* manager = m_Controller->GetUnitManager())
    {
        for (CUnit* unit : manager->GetUnits())
        {
            Ogre::Entity* entity = unit->GetEntity();
            if (!entity)
                continue;
            if (entity->hasSkeleton())
            {
                for (size_t i = 0; i < entity->getNumSubEntities(); ++i)
                    CloneMaterial("DiffuseSkinPointLight8", entity->getSubEntity(i)->getMaterialName(), "General");
            }
            if (entity->getNumSubEntities() > 0)
                entity->getSubEntity(0)->getMaterial()->load();
            Listen(entity, lights);
        }
    }
    for (Ogre::Entity* prop : FindEntities("(Unit_hat|Paint roller|Inventory|Cup|Book).*", sceneManager))
    {
        if (prop->getNumSubEntities() == 0)
            continue;
        if (Ogre::Pass* pass = FindFirstPass(prop->getSubEntity(0)->getMaterial()))
            pass->setLightingEnabled(true);
        Listen(prop, lights);
    }
    AddProgramDefinesToMaterials("Unit_skate.*", "ENABLE_AMBIENT=1", "", "");
}

void VillageUnits::Update()
{
    if (m_Controller)
        m_Controller->Update();
}

std::vector<ProjectedShadowCaster> VillageUnits::ShadowCasters() const
{
    UnitManager* manager = m_Controller ? m_Controller->GetUnitManager() : nullptr;
    return manager ? UnitShadowCasters(manager->GetUnits()) : std::vector<ProjectedShadowCaster>();
}
}
