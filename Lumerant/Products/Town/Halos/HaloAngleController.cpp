#include "Town/Halos/HaloAngleController.h"

#include <EngineLog.h>
#include <MaterialCloning.h>
#include <SceneGraphUtil.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <algorithm>
#include <cmath>

namespace Town3D
{
namespace
{
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kFadeOff = 3.1415927f;

// The node's first attached object when it is an entity with a sub-entity.
Ogre::Entity* BillboardEntity(Ogre::SceneNode* node)
{
    if (node->numAttachedObjects() == 0)
        return nullptr;
    auto* entity = dynamic_cast<Ogre::Entity*>(node->getAttachedObject(0));
    return entity && entity->getNumSubEntities() > 0 ? entity : nullptr;
}

// How much of the billboard is seen: 1 up to the start angle, 0 from the end on.
float Visibility(const HaloAngleGroup& group, const HaloAngleItem& item)
{
    const Ogre::Vector3 current = item.node->_getDerivedOrientation().yAxis();
    const Ogre::Vector3 rest = (item.parent->_getDerivedOrientation() * item.node->getInitialOrientation()).yAxis();
    // Rounding may push the product past 1 on a billboard that faces its way.
    const float angle = std::acos(std::clamp(current.dotProduct(rest), -1.0f, 1.0f));
    const float fade = (angle - group.startDisappearAngle) / (group.endDisappearAngle - group.startDisappearAngle);
    return 1.0f - std::clamp(fade, 0.0f, 1.0f);
}
}

HaloAngleController::HaloAngleController() = default;

HaloAngleController::~HaloAngleController()
{
    if (Ogre::MaterialManager* materials = Ogre::MaterialManager::getSingletonPtr())
    {
        for (const Ogre::MaterialPtr& clone : m_Clones)
            materials->remove(clone);
    }
    ClearParameterLinks();
}

void HaloAngleController::AddGroup(const std::string& name, Ogre::SceneManager* sceneManager,
                                   const std::string& expression)
{
    HaloAngleGroup& group = m_Groups[name];
    for (Ogre::SceneNode* node : FindSceneNodes(expression, nullptr, sceneManager))
    {
        Ogre::Entity* entity = BillboardEntity(node);
        if (!entity)
        {
            LogEngineMessage(FormatString("HaloAngleController: %s has no entity to fade; left out.",
                                          node->getName().c_str()));
            continue;
        }
        node->setInitialState();
        Ogre::SubEntity* subEntity = entity->getSubEntity(0);
        const std::string source = subEntity->getMaterialName();
        const std::string clone = source + std::to_string(NextUniqueNameNumber());
        if (CloneMaterial(source, clone, Ogre::RGN_DEFAULT))
        {
            subEntity->setMaterialName(clone, Ogre::RGN_AUTODETECT);
            m_Clones.push_back(subEntity->getMaterial());
        }
        group.items.push_back(HaloAngleItem{node, node->getParent(), entity});
    }
}

void HaloAngleController::AddToTuning(TuningControl* tuning, const std::string& prefix)
{
    SetTuningControl(tuning);
    for (auto& [name, group] : m_Groups)
    {
        const std::string p = prefix + "." + name + ".";
        GetParameter(p + "StartDisappearAngle", group.startDisappearAngle * kDegreesPerRadian);
        GetParameter(p + "EndDisappearAngle", group.endDisappearAngle * kDegreesPerRadian);
        HaloAngleGroup* target = &group;
        AddParameterLink(p + "StartDisappearAngle", p + "EndDisappearAngle", [target](float start, float end) {
            target->startDisappearAngle = start * kRadiansPerDegree;
            target->endDisappearAngle = end * kRadiansPerDegree;
        });
    }
}

void HaloAngleController::Update()
{
    for (const auto& [name, group] : m_Groups)
    {
        if (group.startDisappearAngle >= kFadeOff || group.endDisappearAngle <= group.startDisappearAngle)
            continue;
        for (const HaloAngleItem& item : group.items)
        {
            if (!item.parent)
                continue;
            const float visibility = Visibility(group, item);
            const Ogre::MaterialPtr& material = item.entity->getSubEntity(0)->getMaterial();
            if (material && material->getNumTechniques() > 0 && material->getTechnique(0)->getNumPasses() > 0)
                material->getTechnique(0)->getPass(0)->setAmbient(Ogre::ColourValue(visibility, visibility, visibility, 1.0f));
        }
    }
}
}
