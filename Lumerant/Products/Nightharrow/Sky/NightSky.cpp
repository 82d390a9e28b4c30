#include "Nightharrow/Sky/NightSky.h"

#include <Common/Effects/Astronomy/AstronomicalTime.h>
#include <Common/Effects/MaterialConstants.h>
#include <Common/Starry Sky/StarrySky.h>

#include <EngineLog.h>
#include <EngineLookups.h>
#include <ProgramDefines.h>
#include <SetNamedConstantIfExists.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreMesh.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>

namespace Nightharrow3D
{
namespace
{
// The first pass of the entity's first material; null, logged with the
// entity's name and what it lacks, when the content gives none.
Ogre::Pass* FirstPassToSetUp(const Ogre::Entity* entity)
{
    if (entity->getNumSubEntities() == 0)
    {
        LogEngineMessage(FormatString("NightSky: %s has no parts to set up for the sky.", entity->getName().c_str()));
        return nullptr;
    }
    const Ogre::MaterialPtr& material = entity->getSubEntity(0)->getMaterial();
    Ogre::Pass* pass = FindFirstPass(material);
    if (!pass)
        LogEngineMessage(FormatString("NightSky: material %s of %s has no pass to set up for the sky.",
                                      material ? material->getName().c_str() : "", entity->getName().c_str()));
    return pass;
}
}

NightSky::NightSky() = default;

NightSky::~NightSky() = default;

void NightSky::Init(Ogre::SceneManager* sceneManager, TuningControl* tuning, Ogre::uint8 skyboxQueue)
{
    if (m_StarrySky)
        return;
    SetTuningControl(tuning);
    GetParameter("StarrySky.SpeedUpFactor", 0.0f);
    AddParameterLink("StarrySky.SpeedUpFactor", [](float factor) { GetAstronomicalTime().timerFactor = factor; });
    m_StarrySky = std::make_unique<CStarrySky>(sceneManager, tuning, false);
    m_StarrySky->Init();
    // The star sphere lies beyond the cameras' far plane; the skybox queue
    // draws it unclipped behind the moon and its glow.
    m_StarrySky->SetRenderQueueGroup(skyboxQueue);
    if (sceneManager->hasEntity("Skygradient_01"))
        SetUpGradient(sceneManager->getEntity("Skygradient_01"), skyboxQueue);
    if (sceneManager->hasEntity("Moon_01"))
        SetUpMoon(sceneManager->getEntity("Moon_01"), skyboxQueue);
    if (sceneManager->hasEntity("Moon_glow_01"))
        SetUpGlow(sceneManager->getEntity("Moon_glow_01"), skyboxQueue);
}

void NightSky::Update(float frameTime, Ogre::Camera* camera)
{
    if (m_StarrySky)
        m_StarrySky->Update(frameTime, camera);
}

void NightSky::SetUpGradient(Ogre::Entity* gradient, Ogre::uint8 skyboxQueue)
{
    gradient->setRenderQueueGroupAndPriority(skyboxQueue, kGradientPriority);
    if (Ogre::Pass* pass = FirstPassToSetUp(gradient))
        pass->setDepthWriteEnabled(false);
    m_SkyObjects.push_back(gradient);
}

void NightSky::SetUpMoon(Ogre::Entity* moon, Ogre::uint8 skyboxQueue)
{
    if (Ogre::Pass* pass = FloatInTheSky(moon))
        pass->setSceneBlending(Ogre::SBF_ONE, Ogre::SBF_ONE_MINUS_SOURCE_COLOUR);
    moon->setRenderQueueGroupAndPriority(skyboxQueue, kMoonPriority);
    LinkScale("Moon.scale", 1.0f, moon);
    m_SkyObjects.push_back(moon);
}

void NightSky::SetUpGlow(Ogre::Entity* glow, Ogre::uint8 skyboxQueue)
{
    if (glow->getNumSubEntities() > 0)
    {
        const Ogre::MaterialPtr material = glow->getSubEntity(0)->getMaterial();
        AddMaterialProgramDefines(material, "USE_OPACITY=1", "", "");
        // The new programs' constants exist once they are compiled.
        material->load();
    }
    if (Ogre::Pass* pass = FloatInTheSky(glow))
        pass->setSceneBlending(Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE);
    glow->setRenderQueueGroupAndPriority(skyboxQueue, kGlowPriority);
    LinkScale("Moon.Glow.scale", 10.0f, glow);
    GetParameter("Moon.Glow.alpha", 0.14f);
    AddParameterLink("Moon.Glow.alpha", [glow](float alpha) {
        if (glow->getNumSubEntities() > 0)
            SetNamedConstantIfExists(FirstPassFragmentParameters(glow->getSubEntity(0)->getMaterial()), "opacity",
                                     alpha);
    });
    m_SkyObjects.push_back(glow);
}

Ogre::Pass* NightSky::FloatInTheSky(Ogre::Entity* entity)
{
    entity->getMesh()->_setBounds(Ogre::AxisAlignedBox::BOX_INFINITE, false);
    if (Ogre::SceneNode* node = entity->getParentSceneNode())
        node->_updateBounds();
    Ogre::Pass* pass = FirstPassToSetUp(entity);
    if (!pass)
        return nullptr;
    pass->setFog(true, Ogre::FOG_NONE, Ogre::ColourValue::White, 0.001f, 0.0f, 1.0f);
    pass->setDepthCheckEnabled(false);
    pass->setDepthWriteEnabled(false);
    pass->setCullingMode(Ogre::CULL_NONE);
    return pass;
}

void NightSky::LinkScale(const std::string& key, float scale, Ogre::Entity* entity)
{
    GetParameter(key, scale);
    Ogre::SceneNode* node = entity->getParentSceneNode();
    if (node)
        AddParameterLink(key, [node](float value) { node->setScale(value, value, value); });
}
}
