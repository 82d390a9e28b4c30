// The snowy walk's rabbits: their Lua units, the lights they alone see and
// their soft shadows projected from "Camera_shadow_01".
#include "Walks/Dornhallow/Dornhallow.h"

#include <EngineLog.h>
#include <MaterialCloning.h>
#include <SceneGraphUtil.h>
#include <UnitController.h>

#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

namespace
{
const char* const kRabbits = "Rabbit_[0-9]+";
const char* const kReceiverList = "shadowed.txt";

ProjectedShadowPass::Settings ShadowSettings()
{
    ProjectedShadowPass::Settings settings;
    settings.camera = "Camera_shadow_01";
    settings.cameraPrefix = "Shadow.";
    settings.linkOrthoWindow = true;
    settings.defaultSize = 1024.0f;
    settings.colourScope = "Dornhallow";
    settings.skipHiddenEntities = true;
    return settings;
}
}

void Dornhallow::InitUnits()
{
    for (Ogre::Entity* rabbit : FindEntities(kRabbits, sceneManager))
    {
        if (!rabbit->hasSkeleton() || rabbit->getNumSubEntities() == 0)
            continue;
        Ogre::SubEntity* skin = rabbit->getSubEntity(0);
        const std::string material = skin->getMaterialName();
        CloneMaterial("DiffuseSkinBump", material, "General");
        skin->setMaterialName(material);
        const Ogre::MaterialPtr& cloned = skin->getMaterial();
        if (cloned && cloned->getNumTechniques() > 0 && cloned->getTechnique(0)->getNumPasses() > 0)
            cloned->getTechnique(0)->getPass(0)->setLightMask(kRabbitLights);
    }
    if (!m_UnitsEnabled)
        return;
    m_UnitController = std::make_unique<UnitController>();
    m_UnitController->InitLuaState(sceneManager, &tuning, "Units.lua", "UnitSurface.bin");
}

void Dornhallow::InitProjectionShadows()
{
    if (!m_ProjectionShadowsEnabled)
        return;
    m_ShadowCasters = FindEntities(kRabbits, sceneManager);
    m_ShadowPass = std::make_unique<ProjectedShadowPass>(sceneManager, camera, &tuning, ShadowSettings());
    if (!m_ShadowPass->IsActive())
        return;
    const std::string list = ProjectedShadowReceivers::FindListFile(kReceiverList);
    if (list.empty())
        LogEngineMessage(std::string("Dornhallow: no ") + kReceiverList + "; nothing receives the rabbits' shadows.");
    else
        m_ShadowReceivers.MakeTwins(sceneManager, list, ProjectedShadowReceivers::Visibility::Shown);
}

void Dornhallow::RenderProjectionShadows()
{
    if (!m_ProjectionShadowsEnabled || !m_ShadowPass || !m_ShadowPass->IsActive())
        return;
    m_ShadowPass->Render({{m_ShadowCasters, nullptr}});
    m_ShadowReceivers.Project({m_ShadowPass.get()});
}
