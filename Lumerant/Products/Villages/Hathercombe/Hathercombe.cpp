#include "Villages/Hathercombe/Hathercombe.h"

#include "Villages/Shared/TransRotNoise.h"

#include <SceneGraphUtil.h>

#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreTechnique.h>

namespace
{
Ogre::Pass* HathercombeFirstPassOf(const Ogre::MaterialPtr& material)
{
    if (!material || material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
        return nullptr;
    return material->getTechnique(0)->getPass(0);
}
}

Hathercombe::Hathercombe()
{
    m_sceneFile = "hathercombe.SSS";
}

bool Hathercombe::createScene()
{
    if (!VillageBase::createScene())
        return false;
    if (Ogre::Pass* backdrop = HathercombeFirstPassOf(Ogre::MaterialManager::getSingleton().getByName("Back 01")))
        backdrop->setLightingEnabled(false);
    for (const Ogre::MaterialPtr& glass : FindMaterials("Lamp_glass.*"))
        if (Ogre::Pass* pass = HathercombeFirstPassOf(glass))
            pass->setSceneBlending(Ogre::SBF_ONE, Ogre::SBF_ONE);
    return true;
}

bool Hathercombe::InitScene()
{
    if (!VillageBase::InitScene())
        return false;
    InitYachts();
    return true;
}

void Hathercombe::InitYachts()
{
    for (const char* yacht : {"Yacht01", "Yacht02"})
        if (sceneManager->hasSceneNode(yacht))
            Villages::AddTransRotModifiers(*this, sceneManager->getSceneNode(yacht), "Yacht");
}
