#include "Nightharrow/Interactions/RotatePumpkinAction.h"

#include <EngineLog.h>
#include <MaterialCloning.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <algorithm>

namespace Nightharrow3D
{
namespace
{

// The entity attached first to the child, drawn with a copy of its material
// of its own; null, logged with the pumpkin's and the child's names, when the
// child holds no entity with a part to draw.
Ogre::Entity* OwnLight(const std::string& pumpkin, Ogre::SceneNode& child)
{
    auto* entity = child.numAttachedObjects() > 0 ? dynamic_cast<Ogre::Entity*>(child.getAttachedObject(0)) : nullptr;
    if (!entity || entity->getNumSubEntities() == 0)
    {
        LogEngineMessage(FormatString("RotatePumpkin '%s': %s holds no entity with a part to light; the pumpkin turns "
                                      "without it.",
                                      pumpkin.c_str(), child.getName().c_str()));
        return nullptr;
    }
    const std::string material = entity->getSubEntity(0)->getMaterialName();
    const std::string copy = MakeUniqueName(material);
    if (CloneMaterial(material, copy, Ogre::RGN_DEFAULT))
        entity->setMaterialName(copy);
    return entity;
}

// Sets the ambient colour of the first pass of the entity's first material.
void SetAmbient(Ogre::Entity* entity, float level)
{
    if (!entity || entity->getNumSubEntities() == 0)
        return;
    const Ogre::MaterialPtr& material = entity->getSubEntity(0)->getMaterial();
    if (!material || material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
        return;
    material->getTechnique(0)->getPass(0)->setAmbient(Ogre::ColourValue(level, level, level, 1.0f));
}
}

RotatePumpkinAction::RotatePumpkinAction(const nlohmann::json& object, Ogre::SceneManager* sceneManager,
                                         const TInteractionSoundMap& sounds)
    : RotateToCameraWithSoundsAction(object, sceneManager, sounds)
{
    if (!m_Node)
        return;
    for (Ogre::Node* node : m_Node->getChildren())
    {
        auto* child = static_cast<Ogre::SceneNode*>(node);
        if (child->getName().find("inside") != std::string::npos)
            m_Inside = OwnLight(m_Node->getName(), *child);
        else if (child->getName().find("Halo") != std::string::npos)
            m_Halo = OwnLight(m_Node->getName(), *child);
    }
}

void RotatePumpkinAction::ApplyAmbient(float level)
{
    level = std::clamp(level, 0.0f, 1.0f);
    SetAmbient(m_Inside, std::clamp(level + m_MinAmbient, 0.0f, 1.0f));
    SetAmbient(m_Halo, level);
}

bool RotatePumpkinAction::Start(bool active)
{
    const bool started = active && RotateToCameraAction::Start(true);
    Extinguish();
    return started;
}

bool RotatePumpkinAction::Update(bool active)
{
    const bool turning = RotateToCameraWithSoundsAction::Update(active);
    if (IgnitionRate() < kStill && TurnRampRate() > kStill)
        Ignite();
    if (IgnitionRate() > -kStill && TurnRampRate() < -kStill)
        FadeOut();
    ApplyAmbient(ReadIgnition());
    if (turning)
        return true;
    return ReadIgnition() > 0.0f;
}

void RotatePumpkinAction::Reset(Ogre::Camera* camera)
{
    RotateToCameraWithSoundsAction::Reset(camera);
    Extinguish();
}

void RotatePumpkinAction::AddToTuning(TuningControl* tuning, const std::string& prefix)
{
    RotateToCameraWithSoundsAction::AddToTuning(tuning, prefix);
    AmbientModifier::AddToTuning(tuning, prefix);
    RotateToCameraWithSoundsAction::GetParameter(prefix + ".MinHaloStrength", m_MinHaloStrength);
    RotateToCameraWithSoundsAction::AddParameterLink(prefix + ".MinHaloStrength",
                                                     [this](float strength) { m_MinHaloStrength = strength; });
}
}
