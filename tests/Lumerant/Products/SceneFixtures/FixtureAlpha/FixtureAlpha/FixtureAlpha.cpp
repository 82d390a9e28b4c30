#include "FixtureAlpha/FixtureAlpha/FixtureAlpha.h"

#include <CSceneLoader.h>

#include <OgreEntity.h>
#include <OgreFrameListener.h>
#include <OgreLight.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

FixtureAlpha::FixtureAlpha()
{
    // The sky is the scene's own backdrop.
    m_SkyboxFile.clear();
}

bool FixtureAlpha::LoadScene()
{
    CSceneLoader loader;
    loader.Load("FixtureAlpha.SSS", sceneManager);
    // Without its kit the scene has nothing to show: it stays on its loading screen.
    return sceneManager->hasEntity("Beacon");
}

bool FixtureAlpha::InitScene()
{
    Ogre::Entity* lamp = sceneManager->getEntity("Beacon");
    m_LampNode = lamp->getParentSceneNode();
    lamp->setRenderQueueGroupAndPriority(lamp->getRenderQueueGroup(), kLampPriority);
    lamp->setLightMask(kLampLightMask);
    if (sceneManager->hasLight("LampLight"))
        sceneManager->getLight("LampLight")->setLightMask(kLampLightMask);
    if (sceneManager->hasEntity("Halo"))
        sceneManager->getEntity("Halo")->setVisibilityFlags(kHaloVisibilityFlags);
    return true;
}

void FixtureAlpha::UpdateScene(const Ogre::FrameEvent& event)
{
    m_LampNode->rotate(Ogre::Vector3::UNIT_Z, Ogre::Degree(kLampTurnSpeed * event.timeSinceLastFrame),
                       Ogre::Node::TS_WORLD);
}
