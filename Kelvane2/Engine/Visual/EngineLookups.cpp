#include "EngineLookups.h"

#include <EngineException.h>
#include <util.h>

#include <OgreMaterial.h>
#include <OgreMaterialManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreTechnique.h>

bool SceneManagerExists(const Ogre::SceneManager* sceneManager)
{
    const Ogre::Root* root = Ogre::Root::getSingletonPtr();
    if (!root)
        return false;
    for (const auto& entry : root->getSceneManagers())
    {
        if (entry.second == sceneManager)
            return true;
    }
    return false;
}

Ogre::Camera* FirstCamera(const Ogre::SceneManager* sceneManager)
{
    if (!sceneManager || sceneManager->getCameras().empty())
        return nullptr;
    return sceneManager->getCameras().begin()->second;
}

Ogre::Pass* FirstPass(const Ogre::Material& material)
{
    return material.getTechniques().at(0)->getPasses().at(0);
}

Ogre::Pass* FindFirstPass(const Ogre::Material* material)
{
    if (!material || material->getNumTechniques() == 0)
        return nullptr;
    const Ogre::Technique* technique = material->getTechnique(0);
    return technique->getNumPasses() == 0 ? nullptr : technique->getPass(0);
}

Ogre::Pass* FindFirstPass(const Ogre::MaterialPtr& material)
{
    return FindFirstPass(material.get());
}

Ogre::MaterialPtr LoadedMaterial(const std::string& name, const char* source)
{
    Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_AUTODETECT);
    if (!material)
        ENGINE_EXCEPT(ENGINE_ERR_ITEM_NOT_FOUND, FormatString("Material %s not found.", name.c_str()), source);
    material->load();
    return material;
}
