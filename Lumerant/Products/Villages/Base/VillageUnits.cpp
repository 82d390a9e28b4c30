// The village's Lua units (swans, ducks, people), its clock hands, its
// chimney smoke and the lens flares of its sun.
#include "Villages/Base/VillageBase.h"

#include "Common/Effects/NoiseSmoke/NoiseSmoke.h"
#include "Common/Effects/SunFlare.h"

#include <CSceneLoader.h>
#include <CUnit.h>
#include <EngineLog.h>
#include <LensFlaresSystem.h>
#include <MaterialCloning.h>
#include <SceneGraphUtil.h>
#include <UnitController.h>
#include <UnitManager.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRenderSystem.h>
#include <OgreRenderSystemCapabilities.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <map>

namespace
{
const char* const kSurface = "Unit_walk01";
constexpr Ogre::uint8 kSunQueue = 51;
constexpr int kFlareCount = 9;

Ogre::Pass* VillageUnitsFirstPassOf(const Ogre::MaterialPtr& material)
{
    if (!material || material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
        return nullptr;
    return material->getTechnique(0)->getPass(0);
}

void SetAllMaterials(Ogre::Entity* entity, const Ogre::MaterialPtr& material)
{
    for (Ogre::SubEntity* subEntity : entity->getSubEntities())
        subEntity->setMaterial(material);
}
}

void VillageBase::InitUnits()
{
    CSceneLoader loader;
    loader.Load("Swans&ducks.SSS", sceneManager);
    loader.Load("units.SSS", sceneManager);
    Ogre::Entity* surface = sceneManager->hasEntity(kSurface) ? sceneManager->getEntity(kSurface) : nullptr;
    if (surface)
        surface->setVisible(false);
    m_unitController = new UnitController();
    // The surface file is read from the resource groups by the surface's (fixed) name.
    std::string surfaceFile;
    if (surface)
    {
        m_unitController->SetSurfaceObject(surface);
        surfaceFile = surface->getName() + ".bin";
    }
    else
    {
        LogEngineMessage("Village units: no walking surface Unit_walk01; the units stand still.");
    }
    m_unitController->InitLuaState(sceneManager, &tuning, "Units.lua", surfaceFile);
    for (Ogre::Entity* hat : FindEntities(R"(Unit_hat\d+_mat\d+)", sceneManager))
        hat->setVisible(false);

    std::map<std::string, Ogre::MaterialPtr> skins;
    UnitManager* manager = m_unitController->GetUnitManager();
    for (CUnit* unit : manager ? manager->GetUnits() : std::vector<CUnit*>())
    {
        Ogre::Entity* entity = unit->GetEntity();
        if (!entity || entity->getNumSubEntities() == 0)
            continue;
        const Ogre::MaterialPtr own = entity->getSubEntity(0)->getMaterial();
        const std::string name = own->getName();
        if (Ogre::Pass* pass = VillageUnitsFirstPassOf(own))
            pass->setLightingEnabled(false);
        const auto shared = skins.find(name);
        if (shared != skins.end())
        {
            SetAllMaterials(entity, shared->second);
        }
        else if (entity->hasSkeleton())
        {
            const std::string skinName = name + "_skin";
            if (CloneMaterial(m_unitSkinMaterial, skinName, "General"))
            {
                ReapplyCloneProperties(name, skinName);
                const Ogre::MaterialPtr skin = Ogre::MaterialManager::getSingleton().getByName(skinName, "General");
                SetAllMaterials(entity, skin);
                skins[name] = skin;
            }
        }
        else
        {
            LogEngineMessage(FormatString("%s has no skeleton.", entity->getName().c_str()));
        }
        unit->SetUseFrustumCulling(false);
        entity->setVisible(true);
        TUnitEntityList record;
        record.unit = unit;
        if (Ogre::SceneNode* start = TUnitEntityList::StartNode(*unit))
            record.CollectEntities(start);
        m_unitEntityLists.push_back(record);
    }
    // Every unskinned entity of a unit gets Phong materials of its own.
    for (const TUnitEntityList& record : m_unitEntityLists)
    {
        for (Ogre::Entity* entity : record.entities)
        {
            if (entity->hasSkeleton())
                continue;
            for (Ogre::SubEntity* subEntity : entity->getSubEntities())
            {
                const std::string material = subEntity->getMaterialName();
                const std::string ownName = material + FormatString("%i", NextUniqueNameNumber());
                if (!CloneMaterial("DiffusePhong", ownName, "General"))
                    continue;
                ReapplyCloneProperties(material, ownName);
                subEntity->setMaterialName(ownName, "OgreAutodetect");
            }
        }
    }
    AddGlowOccluders();
}

void VillageBase::InitClockArrows()
{
    m_clockHands.Create(sceneManager);
}

void VillageBase::InitNoiseSmoke()
{
    NoiseSmoke::Init(*this, NoiseSmoke::Opacity::Linked);
}

void VillageBase::InitLensFlares()
{
    for (const char* name : {"bb_Sun01", "bb_Sun02"})
    {
        if (!sceneManager->hasEntity(name))
            continue;
        Ogre::Entity* sun = sceneManager->getEntity(name);
        sun->setRenderQueueGroup(kSunQueue);
        if (sun->getNumSubEntities() == 0)
            continue;
        if (Ogre::Pass* pass = VillageUnitsFirstPassOf(sun->getSubEntity(0)->getMaterial()))
        {
            pass->setFog(true, Ogre::FOG_NONE);
            pass->setSceneBlending(Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE);
            pass->setDepthWriteEnabled(false);
        }
    }
    if (sceneManager->hasEntity("Specularsun01"))
    {
        Ogre::Entity* highlight = sceneManager->getEntity("Specularsun01");
        if (highlight->getNumSubEntities() > 0)
            if (Ogre::Pass* pass = VillageUnitsFirstPassOf(highlight->getSubEntity(0)->getMaterial()))
            {
                pass->setFog(true, Ogre::FOG_NONE);
                pass->setLightingEnabled(false);
            }
    }
    if (m_flaresEnabled)
    {
        LogEngineMessage("Init lens flares");
        CreateLensFlares();
    }
}

void VillageBase::CreateLensFlares()
{
    const Ogre::RenderSystem* renderer = Ogre::Root::getSingleton().getRenderSystem();
    const bool queries = renderer && renderer->getCapabilities() &&
                         renderer->getCapabilities()->hasCapability(Ogre::RSC_HWOCCLUSION);
    if (!queries || !sceneManager->hasSceneNode("bb_Sun01"))
        return;
    m_lensFlares =
        new LensFlaresSystem(sceneManager, sceneManager->getSceneNode("bb_Sun01")->_getDerivedPosition(), 0.0f, 0.0f);
    for (int i = 1; i <= kFlareCount; ++i)
    {
        const std::string sprite = FormatString("Flares/Flare%02i.jpg", i);
        SunFlare::LoadPicture(sprite);
        m_lensFlares->AddFlare(sprite, 0.0f, static_cast<float>(i) * 0.1f);
    }
    m_lensFlares->AddToTuningControl("LensFlares.", &tuning);
}
