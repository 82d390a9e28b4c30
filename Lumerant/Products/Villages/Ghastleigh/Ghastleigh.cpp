#include "Villages/Ghastleigh/Ghastleigh.h"

#include "Common/Effects/FlipbookFlames.h"
#include "Common/Lights/LightSystem.h"
#include "Common/Modifiers/NoiseStrength.h"

#include <CNoiseRotation.h>
#include <CUnit.h>
#include <EngineLookups.h>
#include <ProgramDefines.h>
#include <RandomGenerators.h>
#include <SceneGraphUtil.h>
#include <UnitController.h>
#include <UnitManager.h>

#include <OgreEntity.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>

#include <regex>

namespace
{
// The raven's three clips, in frames of its 180-frame animation; clip 0 croaks.
constexpr int kRavenClips[][2] = {{0, 55}, {55, 115}, {115, 180}};
// Where in its noise a rope starts swinging, drawn anew with every change of the values.
constexpr float kRopePhaseSpan = 1000.0f;
}

Ghastleigh::Ghastleigh()
{
    m_sceneFile = "ghastleigh.SSS";
    m_unitSkinMaterial = "DiffuseSkinPointLight8";
    m_glowAllowed = true;
    // The lamps are tuned by their groups (the light system), not one by one.
    m_LinkLightSettings = false;
}

bool Ghastleigh::createScene()
{
    // Before the pack loads: every plain textured material cloned from the
    // template takes its material's colour too.
    AddProgramDefinesToMaterials("Diffuse", "USE_MATERIAL_DIFFUSE_COLOR=1", "", "");
    if (!VillageBase::createScene())
        return false;
    // The foliage stays in front of what stands behind it at the same depth.
    for (Ogre::Entity* leaves : FindEntities(".*leaves.*", sceneManager))
        if (leaves->getNumSubEntities() > 0)
            if (Ogre::Pass* pass = FindFirstPass(leaves->getSubEntity(0)->getMaterial()))
                pass->setDepthBias(10.0f, 0.0f);
    AddProgramDefinesToMaterials("(Back|Bat|Raven).*", "ENABLE_AMBIENT=1", "", "");
    return true;
}

bool Ghastleigh::InitScene()
{
    if (!VillageBase::InitScene())
        return false;
    InitFlames();
    InitRopeRotations();
    InitRaven();
    InitLights();
    return true;
}

void Ghastleigh::UpdateScene(const Ogre::FrameEvent& event)
{
    VillageBase::UpdateScene(event);
    m_ravenAnimation.Update();
}

void Ghastleigh::InitFlames()
{
    FlipbookFlames(sceneManager, *this, FlipbookFlames::VillageFlames());
}

void Ghastleigh::InitRopeRotations()
{
    const std::regex ropes("Rope.*");
    for (Ogre::Node* child : sceneManager->getRootSceneNode()->getChildren())
    {
        if (!std::regex_match(child->getName(), ropes))
            continue;
        child->setInitialState();
        auto* sway = new CNoiseRotation();
        // The node modifiers own it from here on.
        nodeModifiers.emplace_back(child, sway);
        AddParameterLink("RopeRotation.Frequency", "RopeRotation.Strength", [sway](float frequency, float strength) {
            // A swing to both sides about the rope's own z axis only.
            SetNoiseStrength(*sway, Ogre::Vector3(0.0f, 0.0f, strength));
            sway->m_Frequency = Ogre::Vector3(frequency);
            sway->m_StartPhase = Ogre::Vector3(RandomFloat(0.0f, kRopePhaseSpan));
            sway->m_Phase = sway->m_StartPhase;
        });
    }
}

void Ghastleigh::InitRaven()
{
    if (sceneManager->hasEntity("Raven01"))
        m_ravenAnimation.SetRavenObject(sceneManager->getEntity("Raven01"));
    for (const auto& clip : kRavenClips)
        m_ravenAnimation.AddAnimation(clip[0], clip[1]);
    m_ravenAnimation.AddToTuningControl(&tuning, "RavenAnimation.");
}

void Ghastleigh::InitLights()
{
    m_LightSystem = std::make_unique<LightSystem>(&tuning, sceneManager, true);
    UnitManager* units = m_unitController ? m_unitController->GetUnitManager() : nullptr;
    if (!units)
        return;
    for (CUnit* unit : units->GetUnits())
        if (Ogre::Entity* entity = unit->GetEntity())
            entity->setListener(m_LightSystem->GetMovableObjectListener());
}
