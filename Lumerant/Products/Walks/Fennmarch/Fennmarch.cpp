#include "Walks/Fennmarch/Fennmarch.h"

#include "Walks/Shared/WalkMaterials.h"
#include "Walks/Shared/WalkUnits.h"

#include "Common/TextFiles/EntityListFile.h"

#include <CSceneLoader.h>
#include <CUnit.h>
#include <EngineLookups.h>
#include <MaterialCloning.h>
#include <ProgramDefines.h>
#include <SceneGraphUtil.h>
#include <UnitController.h>
#include <UnitManager.h>

#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreStringConverter.h>
#include <OgreSubEntity.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>

namespace
{
const char* const kPointLightSkin = "DiffuseSkinPointLight";
const char* const kRabbitMaterials[] = {"Rabbit_blue",   "Rabbit_green",  "Rabbit_orange",
                                        "Rabbit_pink",   "Rabbit_velvet", "Rabbit_yellow"};
// Backgrounds draw before the scene's own groups.
constexpr Ogre::uint8 kBackgroundQueue = 20;

void RemoveMaterial(const std::string& name)
{
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    if (materials.resourceExists(name, Ogre::RGN_AUTODETECT))
        materials.remove(name, Ogre::RGN_AUTODETECT);
}
}

Fennmarch::Fennmarch()
{
    m_scenePack = "Fennmarch.SSS";
}

Fennmarch::~Fennmarch()
{
    // The shadows draw the units: they go before the units do.
    m_shadows.reset();
}

bool Fennmarch::createScene()
{
    RemoveMaterial("Grass");
    RemoveMaterial("ProjShadowSolid");
    CloneMaterialDefaultGroup("ProjShadowSolidJT", "ProjShadowSolid");
    const auto option = options.find("EnableShadows");
    m_enableShadows = option != options.end() && Ogre::StringConverter::parseBool(option->second, false);
    if (!Primrell::createScene())
        return false;
    for (Ogre::Entity* entity : FindEntities(".*underwater.*", sceneManager))
        entity->setVisible(false);
    ApplySceneSize();
    return true;
}

void Fennmarch::ApplySceneSize()
{
    const float sceneSize = GetParameter("Scene.SceneSize", 0.0f);
    for (const Ogre::MaterialPtr& material : FindMaterials(".*"))
    {
        Ogre::Pass* pass = FindFirstPass(material);
        if (!pass)
            continue;
        if (pass->hasVertexProgram())
        {
            const Ogre::GpuProgramParametersSharedPtr parameters = pass->getVertexProgramParameters();
            if (parameters->_findNamedConstantDefinition("SceneSize"))
                parameters->setNamedConstant("SceneSize", sceneSize);
        }
        if (!pass->hasFragmentProgram())
            pass->setLightMask(0);
    }
}

bool Fennmarch::LoadScene()
{
    CSceneLoader units;
    units.Load("fennmarch_rabbit.SSS", sceneManager);
    units.Load("fennmarch_chicks.SSS", sceneManager);
    CSceneLoader().Load(m_scenePack.c_str(), sceneManager);
    return true;
}

bool Fennmarch::InitScene()
{
    InitUnits();
    InitWaterfall();
    InitBackgrounds();
    m_sun.Init(sceneManager);
    if (m_enableShadows)
        m_shadows = std::make_unique<FennmarchNS::UnitShadows>(sceneManager, camera, &tuning);
    return true;
}

void Fennmarch::InitUnits()
{
    if (!m_enableUnits)
        return;
    InitUnitColours();
    m_unitController = Walks::InitUnits(sceneManager, tuning, kPointLightSkin);
    for (const char* rabbit : kRabbitMaterials)
        CloneMaterialDefaultGroup(kPointLightSkin, rabbit);
    m_enableUnits = Walks::UnitsEnabledByValues(tuning);
    m_shadowCasters.clear();
    if (UnitManager* units = m_unitController->GetUnitManager())
    {
        for (CUnit* unit : units->GetUnits())
        {
            if (unit->GetEntity())
                m_shadowCasters.push_back(unit->GetEntity());
        }
    }
}

void Fennmarch::InitUnitColours()
{
    std::string resolved;
    if (!CSceneLoader().LoadTexture("Unitcolors01.dds", resolved) ||
        !Ogre::TextureManager::getSingleton().resourceExists(resolved, Ogre::RGN_AUTODETECT))
        return;
    AddProgramDefinesToMaterials(kPointLightSkin, "USE_LIGHT_MASK=1", "", "");
    Ogre::Pass* pass = FindFirstPass(Ogre::MaterialManager::getSingleton().getByName(kPointLightSkin, Ogre::RGN_AUTODETECT));
    if (Ogre::TextureUnitState* mask = pass ? pass->getTextureUnitState("LightMask") : nullptr)
        mask->setTextureName(resolved);
}

void Fennmarch::InitBackgrounds()
{
    EntityListFile("Backgrounds.txt").ForEachEntity(sceneManager, [](Ogre::Entity* entity, const std::string&) {
        entity->setRenderQueueGroup(kBackgroundQueue);
        for (Ogre::SubEntity* subEntity : entity->getSubEntities())
        {
            if (Ogre::Pass* pass = FindFirstPass(subEntity->getMaterial()))
                Walks::ExcludeFromFog(pass);
        }
    });
}

void Fennmarch::UpdateScene(const Ogre::FrameEvent& event)
{
    Primrell::UpdateScene(event);
    m_sun.Update(*this, m_CurrentCamera);
    if (m_shadows)
        m_shadows->Render(m_shadowCasters);
}
