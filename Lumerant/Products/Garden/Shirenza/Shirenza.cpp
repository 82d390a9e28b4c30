#include "Garden/Shirenza/Shirenza.h"

#include <EngineLookups.h>

#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

bool Shirenza::InitScene()
{
    GardenBase::InitScene();
    // The pagodas' eaves are cut out of their texture.
    if (Ogre::MaterialPtr pagoda = Ogre::MaterialManager::getSingleton().getByName("Pagoda01_Pagoda02", Ogre::RGN_AUTODETECT))
        if (Ogre::Pass* pass = FindFirstPass(pagoda))
            pass->setAlphaRejectValue(127);
    if (sceneManager->hasSceneNode("Skybox01"))
    {
        Ogre::SceneNode* sky = sceneManager->getSceneNode("Skybox01");
        sky->setInitialState();
        AddParameterLink("Skybox.RotationAngle", [sky](float angle) {
            sky->resetToInitialState();
            sky->roll(Ogre::Radian(angle));
        });
    }
    return true;
}
