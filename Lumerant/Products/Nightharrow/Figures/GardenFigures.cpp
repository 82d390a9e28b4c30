#include "Nightharrow/Figures/GardenFigures.h"

#include <Common/Figures/ScriptedNodes.h>
#include <Common/Skeleton/FindAttachmentBone.h>
#include <Common/Units/UnitSpeedLinks.h>

#include <CSceneLoader.h>
#include <CUnit.h>
#include <EngineLog.h>
#include <MaterialCloning.h>
#include <NodeObject.h>
#include <ObjectManager.h>
#include <SceneGraphUtil.h>
#include <UnitManager.h>
#include <util.h>

#include <OgreBone.h>
#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>

#include <string>

namespace Nightharrow3D
{
namespace
{
const char* const kAnimatedFigures = "(Unit_(Little_)?(witch|imp)|Spider_(fat_mesh|BlackWidow)_)\\d\\d";

// Draws the sub-entity with a copy of the template over its own material;
// without the template it keeps its material, and the log says so.
void DressSubEntity(const Ogre::Entity& entity, Ogre::SubEntity* subEntity, const std::string& templateName)
{
    const std::string material = subEntity->getMaterialName();
    if (!CloneMaterial(templateName, material, Ogre::RGN_DEFAULT))
        LogEngineMessage(FormatString("GardenFigures: no material %s to dress %s with; it keeps %s.",
                                      templateName.c_str(), entity.getName().c_str(), material.c_str()));
}

// A figure without parts is logged and left as it is.
void DressFirst(Ogre::Entity* entity, const std::string& templateName)
{
    if (!entity)
        return;
    if (entity->getNumSubEntities() == 0)
    {
        LogEngineMessage(FormatString("GardenFigures: %s has no parts to dress with %s.", entity->getName().c_str(),
                                      templateName.c_str()));
        return;
    }
    DressSubEntity(*entity, entity->getSubEntity(0), templateName);
}

void DressAll(Ogre::SceneManager* sceneManager, const std::string& pattern, const std::string& templateName)
{
    for (Ogre::Entity* entity : FindEntities(pattern, sceneManager))
        for (size_t index = 0; index < entity->getNumSubEntities(); ++index)
            DressSubEntity(*entity, entity->getSubEntity(index), templateName);
}
}

void GardenFigures::InitUnits(Ogre::SceneManager* sceneManager, TuningControl* tuning)
{
    CSceneLoader().Load("units.SSS", sceneManager);
    m_unitController = std::make_unique<UnitController>();
    m_unitController->InitLuaState(sceneManager, tuning, "Units.lua", "UnitSurface.bin");
    sceneManager->getRootSceneNode()->createChildSceneNode("UnitMatrixObject");
    SetTuningControl(tuning);
    const std::vector<CUnit*> units =
        m_unitController->GetUnitManager() ? m_unitController->GetUnitManager()->GetUnits() : std::vector<CUnit*>();
    for (CUnit* unit : units)
        DressFirst(unit->GetEntity(), "DiffuseSkin");
    LinkUnitSpeeds(*this, units);
    // Every unit starts hidden; its script shows it.
    for (CUnit* unit : units)
    {
        if (!unit->GetEntity())
            continue;
        unit->GetEntity()->setVisible(false);
        if (unit->GetSceneNode())
            unit->GetSceneNode()->setVisible(false, true);
    }
    DressAll(sceneManager,
             "(Hat_witch|Witch_book|Cook01|Glasses01|Basket01|Hat_Little_witch|Skeleton02\\.003|Lantern_\\d\\d).*",
             "DiffuseLighting");
    DressAll(sceneManager, "Wolf(_growl)?_01", "JXDiffuseBumpSkin");
}

void GardenFigures::InitSkeletonAnimations(Ogre::SceneManager* sceneManager, TuningControl* tuning)
{
    for (Ogre::Entity* skeleton : FindEntities("Skeleton\\d\\d", sceneManager))
    {
        DressFirst(skeleton, "JXDiffuseSkinLight");
        const std::string rig = skeleton->getName() + "_metarig";
        if (!sceneManager->hasSceneNode(rig))
            continue;
        NodeObject* object = ObjectManager::getSingleton().GetNodeObject(sceneManager->getSceneNode(rig));
        object->StartAnimation(object->GetAnimationStart(), object->GetAnimationEnd(), 0.0f, 1.0f, -1, true, false);
    }
    for (Ogre::SceneNode* node : FindSceneNodes("Skeleton\\d\\d_metarig#spine\\.004", nullptr, sceneManager))
    {
        Head head;
        head.modifier =
            std::make_unique<CRotateToCameraModifier>(Ogre::Vector3::UNIT_Z, Ogre::Vector3::UNIT_X);
        head.modifier->AddToTuningControl(
            tuning, node->getName() == "Skeleton05_metarig#spine.004" ? "LighthouseSkeletonHead" : "SkeletonHeads");
        head.node = node;
        head.bone = FindAttachmentBone(sceneManager, node);
        m_attachedModifiers.push_back(std::move(head));
    }
}

void GardenFigures::InitUnitAnimations(Ogre::SceneManager* sceneManager)
{
    for (Ogre::Entity* figure : FindEntities(kAnimatedFigures, sceneManager))
        DressFirst(figure, figure->getName().compare(0, 7, "Spider_") == 0 ? "JXDiffuseSkin" : "JXDiffuseSkinLight");
    // The figures are dressed above, each with its own template.
    SetUpScriptedNodes(m_objectAnimations, sceneManager,
                       {kAnimatedFigures, "",
                        "(Unit_(Little_)?(witch|imp)|Spider)\\d\\d_(Bip01|armature#Spider\\d\\dHub)|"
                        "(Spider_fat_armature_\\d\\d)",
                        "UnitAnimations.txt"});
}

void GardenFigures::Update(Ogre::Camera* camera)
{
    if (m_unitController)
        m_unitController->Update();
    for (CObjectAnimation& animation : m_objectAnimations)
        animation.Update();
    for (Head& head : m_attachedModifiers)
    {
        const NodeObject* object = ObjectManager::getSingleton().GetNodeObject(head.node);
        if (object && !object->IsAnimationStarted(true))
            head.node->resetToInitialState();
        head.modifier->SetCamera(camera);
        head.modifier->Modify(head.node);
        if (head.bone)
            head.bone->setOrientation(head.node->getOrientation());
    }
}
}
