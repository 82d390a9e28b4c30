// The mill wheel with its baked lighting held still, and the rocking boat.
#include "Villages/Watermill/WatermillBase.h"

#include "Villages/Watermill/WheelLightmapFrames.h"

#include <EngineLookups.h>
#include <MaterialCloning.h>
#include <SceneGraphUtil.h>

#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTextureUnitState.h>

#include <cmath>
#include <limits>

namespace
{
const char* const kWheel = "Wheel01";
constexpr float kTwoPi = 6.2831855f;
// A shorter period than this turns at its speed.
constexpr float kShortestPeriod = 0.0001f;

Ogre::Pass* WatermillWheelPassOf(Ogre::SubEntity* subEntity)
{
    return FindFirstPass(subEntity->getMaterial());
}

Ogre::TextureUnitState* Unit(Ogre::Pass* pass, const char* name)
{
    return pass ? pass->getTextureUnitState(name) : nullptr;
}

void SetFragmentConstant(Ogre::Pass* pass, const char* name, float value)
{
    if (!pass->hasFragmentProgram())
        return;
    const Ogre::GpuProgramParametersSharedPtr parameters = pass->getFragmentProgramParameters();
    if (parameters && parameters->_findNamedConstantDefinition(name))
        parameters->setNamedConstant(name, value);
}

void CloneOntoOwnMaterials(Ogre::Entity* entity, const std::string& templateName)
{
    for (Ogre::SubEntity* subEntity : entity->getSubEntities())
        CloneMaterialDefaultGroup(templateName, subEntity->getMaterialName());
}
}

void WatermillBase::InitWheel()
{
    if (!sceneManager->hasSceneNode(kWheel))
        return;
    Ogre::SceneNode* node = sceneManager->getSceneNode(kWheel);
    node->setInitialState();
    m_wheelRotation.m_Axis = CRotationModifier::AxisZ;
    m_wheelRotation.m_Space = CRotationModifier::Local;
    GetParameter("Wheel.RotationPeriod", -8.0f);
    CRotationModifier* rotation = &m_wheelRotation;
    AddParameterLink("Wheel.RotationPeriod", [rotation](float period) {
        if (std::fabs(period) < kShortestPeriod)
            period = kShortestPeriod;
        const float speed = kTwoPi / period;
        rotation->m_Clock.speed = speed;
        rotation->m_Clock.savedSpeed = speed;
        rotation->m_Paused = std::fabs(speed) < std::numeric_limits<float>::epsilon();
    });

    if (sceneManager->hasEntity(kWheel))
        m_wheelEntity = sceneManager->getEntity(kWheel);
    m_wheelSideEntities = FindEntities("Wheel_side[0-9]+", sceneManager);
    for (Ogre::Entity* side : m_wheelSideEntities)
        CloneOntoOwnMaterials(side, "Diffuse-LightmapAnimated");
    if (m_wheelEntity)
        CloneOntoOwnMaterials(m_wheelEntity, "Watermill/DiffuseLightmapAnim");
}

void WatermillBase::UpdateWheel()
{
    if (!m_wheelEntity)
        return;
    m_wheelRotation.Modify(m_wheelEntity->getParentSceneNode());
    const float angle = m_wheelRotation.m_Angle;

    // The sides' lightmap turns back as far as the wheel turned.
    for (Ogre::Entity* side : m_wheelSideEntities)
    {
        for (Ogre::SubEntity* subEntity : side->getSubEntities())
        {
            if (Ogre::TextureUnitState* lightmap = Unit(WatermillWheelPassOf(subEntity), "Lightmap"))
                lightmap->setTextureRotate(Ogre::Radian(-angle));
        }
    }

    // The rim steps through its flipbook of lightmaps.
    if (m_wheelEntity->getNumSubEntities() == 0)
        return;
    const Ogre::TextureUnitState* first = Unit(WatermillWheelPassOf(m_wheelEntity->getSubEntity(0)), "Lightmap");
    if (!first)
        return;
    const Villages::WheelLightmapFrames frames =
        Villages::WheelLightmapFrames::At(angle, static_cast<uint32_t>(first->getNumFrames()));
    for (Ogre::SubEntity* subEntity : m_wheelEntity->getSubEntities())
    {
        Ogre::Pass* pass = WatermillWheelPassOf(subEntity);
        if (!pass)
            continue;
        // A sub-entity with a shorter flipbook keeps its frame.
        Ogre::TextureUnitState* lightmap = Unit(pass, "Lightmap");
        if (lightmap && frames.current < lightmap->getNumFrames())
        {
            lightmap->setCurrentFrame(frames.current);
            Ogre::TextureUnitState* next = Unit(pass, "NextLightmap");
            if (next && frames.next < lightmap->getNumFrames())
                next->setTextureName(lightmap->getFrameTextureName(frames.next));
        }
        SetFragmentConstant(pass, "TextureAnimFactor", frames.factor);
    }
}

void WatermillBase::InitBoat()
{
    BoatRocking::Setup setup;
    // The water clips draw depth only ("__none__").
    setup.clipTemplate = "__none__";
    m_boat.Create(sceneManager, &tuning, setup);
}
