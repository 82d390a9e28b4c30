// What the thematic modes' load and unload operations share: the globe's
// detail around a low-detail mode, the mode's group and values, its pack
// loader, its letter billboards, its pick objects and its objects' fog.
#include "Orbelline/App/Orbelline.h"

#include "Orbelline/Entities/OrbellineEntitiesManager.h"
#include "Orbelline/Fog/PassFog.h"
#include "Orbelline/Lighting/OrbellineMaterialManager.h"
#include "Orbelline/Scene/OrbellineMapStates.h"
#include "Orbelline/Scene/OrbellineSceneLoader.h"

#include <ManualTextureLoader.h>
#include <SceneGraphUtil.h>

#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

namespace Orbelline3D
{
namespace
{
// Letters of a mode draw with the other letters, over the globe's surface.
constexpr Ogre::uint8 kLetterQueueGroup = 56;

// Every merged entity of every level, in level order; an entity that levels
// share is visited once for each of them.
template <typename Visit>
void ForEachMergedEntity(const OrbellineEntitiesManager& manager, Visit visit)
{
    for (const std::vector<Ogre::Entity*>& level : manager.GetLevels())
        for (Ogre::Entity* entity : level)
            if (entity)
                visit(*entity);
}
}

void COrbelline::EnterLowDetailGlobe()
{
    savedHighDetailGlobe = materialManager->m_nightLight;
    materialManager->m_nightLight = false;
    if (savedHighDetailGlobe)
        DestroyModeObjects();
    LoadModeValuesAndGlobe();
}

void COrbelline::LeaveLowDetailGlobe(const std::string& group)
{
    DestroyModeGroupAndValues(group);
    materialManager->m_nightLight = savedHighDetailGlobe;
    if (savedHighDetailGlobe)
        DestroyModeObjects();
}

void COrbelline::LoadModeValuesAndGlobe()
{
    LoadModeValues();
    if (!globeLoaded)
        LoadGlobe();
}

void COrbelline::DestroyModeGroupAndValues(const std::string& group)
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    if (groups.resourceGroupExists(group))
        groups.destroyResourceGroup(group);
    modeValues.reset();
}

void COrbelline::PrepareModeLoader(OrbellineSceneLoader& loader, const std::string& group)
{
    if (ManualTextureLoader* textureLoader = ManualTextureLoader::getSingletonPtr())
    {
        textureLoader->shrinkLargeTextures = !highTextures;
        textureLoader->maxTextureSize = 2048;
    }
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    if (!groups.resourceGroupExists(group))
        groups.createResourceGroup(group, true);
    loader.SetResourceGroup(group);
    loader.SetMapLetter(mapRecord->GetMapLetter());
    loader.SetModeCode(mapRecord->GetModeCode());
}

void COrbelline::AddLetterBillboard(Ogre::SceneNode* node)
{
    const std::string& name = node->getName();
    letterBillboardNames.push_back(name);
    if (sceneManager->hasEntity(name))
        sceneManager->getEntity(name)->setRenderQueueGroup(kLetterQueueGroup);
    billboards.Add(node, camera->getParentSceneNode(), CBillBoard::kTurnAboutAxis);
}

void COrbelline::RemoveLetterBillboards()
{
    for (const std::string& name : letterBillboardNames)
        billboards.Remove(name);
    letterBillboardNames.clear();
}

void COrbelline::PrepareModePickHelpers(const std::string& pattern, CObjectPicker::ObjectList& modePickObjects)
{
    if (!objectPicker)
    {
        for (Ogre::Entity* helper : FindEntities(pattern, sceneManager))
            helper->setVisible(false);
        return;
    }
    const CObjectPicker::ObjectList helpers = objectPicker->PrepareObjects(pattern, sceneManager, true);
    modePickObjects.insert(modePickObjects.end(), helpers.begin(), helpers.end());
}

void COrbelline::RemoveModePickObjects(CObjectPicker::ObjectList& modePickObjects)
{
    if (objectPicker)
    {
        for (const CObjectPicker::ObjectPtr& object : modePickObjects)
            objectPicker->RemoveObject(object);
        objectPicker->m_LastHits.clear();
    }
    modePickObjects.clear();
}

void COrbelline::ApplyEntitiesFog(const OrbellineEntitiesManager& manager, const OrbellineFogSettings& fog)
{
    const Ogre::ColourValue colour(fog.red, fog.green, fog.blue, fog.alpha);
    ForEachMergedEntity(manager, [&](Ogre::Entity& entity) {
        if (entity.getNumSubEntities() > 0)
            ApplyPassFog(entity.getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0), fog.start, fog.end,
                         colour);
    });
}

void COrbelline::ApplyFogToEntities(const OrbellineEntitiesManager& manager, const OrbellineFogSettings& fog)
{
    ForEachMergedEntity(manager, [&](Ogre::Entity& entity) { ApplyFogToEntity(entity, fog.start, fog.end, fog); });
}
}
