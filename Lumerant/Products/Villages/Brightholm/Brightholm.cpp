#include "Villages/Brightholm/Brightholm.h"

#include "Common/Shadows/CShadowVolumes.h"

#include <CGlowOgre.h>
#include <CUnit.h>
#include <EngineLookups.h>
#include <MaterialCloning.h>
#include <SceneGraphUtil.h>
#include <UnitController.h>
#include <UnitManager.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>

#include <algorithm>

namespace
{
template <class List>
void EraseFirst(List& list, Ogre::Entity* entity)
{
    const auto found = std::find(list.begin(), list.end(), entity);
    if (found != list.end())
        list.erase(found);
}
}

const char* const Brightholm::kBoatObjects[21] = {
    "Unit_w03",    "Unit_w04", "Waterbike02", "Boat03",   "Veslo03",     "Unit_b03",          "Unit_b04",
    "Veslo04",     "Boat04",   "Waterbike01", "Unit_w01", "Unit_w02",    "Waterbike_pedal01", "Waterbike_pedal02",
    "Boat01",      "Veslo01",  "Unit_b01",    "Boat02",   "Veslo02",     "Unit_b02",          "Unit_w_walk01"};

Brightholm::Brightholm()
{
    m_sceneFile = "brightholm.SSS";
    m_musicFile = "chronelle_v2.mp3";
}

// The boats go before the village they float in.
Brightholm::~Brightholm() = default;

bool Brightholm::createScene()
{
    if (!Hathercombe::createScene())
        return false;
    for (const Ogre::MaterialPtr& glass : FindMaterials("Lamp_glass.*"))
        if (Ogre::Pass* pass = FindFirstPass(glass))
            pass->setSceneBlending(Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE_MINUS_SOURCE_ALPHA);
    return true;
}

bool Brightholm::InitScene()
{
    if (!VillageBase::InitScene())
        return false;
    InitYachts();
    InitBoats();
    return true;
}

void Brightholm::UpdateScene(const Ogre::FrameEvent& event)
{
    VillageBase::UpdateScene(event);
    if (m_boatUnits)
        m_boatUnits->Update();
}

void Brightholm::InitBoats()
{
    if (!m_boatsEnabled)
    {
        for (const char* name : kBoatObjects)
            RemoveObject(name);
        return;
    }
    m_boatUnits = std::make_unique<UnitController>();
    // A script that fails leaves a controller without units.
    m_boatUnits->InitLuaState(sceneManager, &tuning, "UnitsBoat.lua", "UnitSurfaceBoats.bin");
    UnitManager* manager = m_boatUnits->GetUnitManager();
    if (!manager)
        return;
    for (CUnit* unit : manager->GetUnits())
    {
        Ogre::Entity* entity = unit->GetEntity();
        if (entity && entity->getNumSubEntities() > 0)
            if (Ogre::Pass* pass = FindFirstPass(entity->getSubEntity(0)->getMaterial()))
                pass->setLightingEnabled(false);
    }
    for (CUnit* unit : manager->GetUnits())
    {
        Ogre::Entity* entity = unit->GetEntity();
        if (entity && entity->hasSkeleton() && entity->getNumSubEntities() > 0)
            CloneMaterial("DiffuseSkin", entity->getSubEntity(0)->getMaterialName(), "General");
    }
}

void Brightholm::RemoveObject(const std::string& name)
{
    if (sceneManager->hasEntity(name))
    {
        Ogre::Entity* entity = sceneManager->getEntity(name);
        for (std::vector<Ogre::Entity*>* list :
             {&m_underwaterEntities, &m_abovewaterEntities, &m_specularObjects, &m_specularOccluders})
            EraseFirst(*list, entity);
        m_pond.RemoveDepthObject(entity);
        // No silhouette, glow occluder or shaded object is drawn from a destroyed entity.
        for (TUnitEntityList& record : m_unitEntityLists)
        {
            EraseFirst(record.entities, entity);
            if (record.shadowVolumeRecord && record.shadowVolumeRecord->entity == entity)
                record.shadowVolumeRecord = nullptr;
        }
        if (m_glow)
            m_glow->RemoveObject(entity);
        if (m_shadowVolumes)
            m_shadowVolumes->RemoveEntity(entity);
        if (Ogre::SceneNode* parent = entity->getParentSceneNode())
            parent->detachObject(entity);
        sceneManager->destroyEntity(entity);
    }
    if (sceneManager->hasSceneNode(name))
    {
        Ogre::SceneNode* node = sceneManager->getSceneNode(name);
        if (Ogre::SceneNode* parent = node->getParentSceneNode())
            parent->removeAndDestroyChild(node);
        else
            sceneManager->destroySceneNode(node);
    }
}
