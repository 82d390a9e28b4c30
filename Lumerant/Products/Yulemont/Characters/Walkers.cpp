#include "Yulemont/Characters/Walkers.h"

#include "Common/Lights/LightSystem.h"
#include "Common/Units/UnitShadowCasters.h"
#include "Common/Units/UnitSpeedLinks.h"

#include <CPath.h>
#include <CSceneLoader.h>
#include <CUnit.h>
#include <EngineLookups.h>
#include <MaterialCloning.h>
#include <SceneGraphUtil.h>
#include <UnitController.h>
#include <UnitManager.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>

#include <algorithm>

namespace Yulemont3D
{
namespace
{
const char* const kSkinTemplate = "DiffuseSkinPointLight8";
const char* const kLitTemplate = "DiffuseLighting";

void SetFactorIfDeclared(const Ogre::GpuProgramParametersSharedPtr& parameters, const char* name, float value)
{
    if (parameters->_findNamedConstantDefinition(name))
        parameters->setNamedConstant(name, value);
}
}

Walkers::Walkers(TuningControl* tuning)
    : CTuningControlListener(tuning)
{
}

Walkers::~Walkers()
{
    // The speed links hold the units: they go before the units do.
    ClearParameterLinks();
    m_Controller.reset();
}

void Walkers::Create(Ogre::SceneManager* sceneManager, LightSystem* lights)
{
    CSceneLoader().Load("units.SSS", sceneManager);
    m_Controller = std::make_unique<UnitController>();
    m_Controller->InitLuaState(sceneManager, m_TuningControl, "Units.lua", "UnitSurface.bin");
    for (Ogre::Entity* holder : FindEntities("Unit.*mat01", sceneManager))
        holder->setVisible(false);
    UnitManager* manager = m_Controller->GetUnitManager();
    if (!manager)
        return;
    for (CUnit* unit : manager->GetUnits())
        PrepareUnit(unit, lights);
    LinkUnitSpeeds(*this, manager->GetUnits(), {"Walk"});
}

void Walkers::PrepareUnit(CUnit* unit, LightSystem* lights)
{
    if (Ogre::Entity* entity = unit->GetEntity(); entity && entity->getNumSubEntities() > 0)
        CloneMaterial(kSkinTemplate, entity->getSubEntity(0)->getMaterialName(), "General");
    TUnitEntities record;
    record.unit = unit;
    if (Ogre::SceneNode* node = unit->GetSceneNode())
    {
        // The script shows a unit when it sets out.
        if (unit->GetEntity())
            unit->GetEntity()->setVisible(false);
        node->setVisible(false, true);
        record.CollectEntities(node);
    }
    for (Ogre::Entity* entity : record.entities)
    {
        if (entity->getNumSubEntities() == 0)
            continue;
        // Each figure fades on its own: its own copy of the material.
        Ogre::SubEntity* first = entity->getSubEntity(0);
        const std::string oldName = first->getMaterialName();
        const std::string newName = oldName + FormatString("%i", NextUniqueNameNumber());
        CloneMaterial(entity->hasSkeleton() ? kSkinTemplate : kLitTemplate, newName, "General");
        ReapplyCloneProperties(oldName, newName);
        first->setMaterialName(newName, "General");
        if (lights && lights->GetMovableObjectListener())
            entity->setListener(lights->GetMovableObjectListener());
    }
    m_Units.push_back(std::move(record));
}

void Walkers::Update()
{
    if (m_Controller)
        m_Controller->Update();
    for (const TUnitEntities& record : m_Units)
    {
        const float fade = FadeOf(record.unit);
        for (Ogre::Entity* entity : record.entities)
            ApplyFade(entity, fade);
    }
}

float Walkers::Fade(float pathLength, float travelled)
{
    const float fade = std::min({(pathLength - travelled) / kFadeDistance, travelled / kFadeDistance, 1.0f});
    return std::max(fade, 0.0f);
}

float Walkers::FadeOf(CUnit* unit)
{
    return Fade(unit->GetPath().GetLength(), unit->GetDistance());
}

void Walkers::ApplyFade(Ogre::Entity* entity, float fade)
{
    if (entity->getNumSubEntities() == 0)
        return;
    Ogre::Pass* pass = FindFirstPass(entity->getSubEntity(0)->getMaterial());
    if (!pass)
        return;
    if (pass->hasFragmentProgram())
    {
        const Ogre::GpuProgramParametersSharedPtr parameters = pass->getFragmentProgramParameters();
        SetFactorIfDeclared(parameters, "diffuseFactor", fade);
        SetFactorIfDeclared(parameters, "ambientFactor", fade);
        return;
    }
    pass->setDiffuse(fade, fade, fade, 1.0f);
    pass->setAmbient(fade, fade, fade);
}

std::vector<ProjectedShadowCaster> Walkers::ShadowCasters() const
{
    std::vector<CUnit*> units;
    for (const TUnitEntities& record : m_Units)
        units.push_back(record.unit);
    // A walker's shadow fades with it.
    return UnitShadowCasters(units, &Walkers::FadeOf);
}
}
