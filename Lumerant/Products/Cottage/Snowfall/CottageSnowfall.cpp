#include "Cottage/Snowfall/CottageSnowfall.h"

#include "Cottage/Snowfall/CSnowfallParticleSystem.h"

#include "Common/Effects/Snowfall/TSnowfallParticle.h"

#include <CSceneLoader.h>
#include <MaterialCloning.h>

#include <OgreMaterialManager.h>
#include <OgreSceneManager.h>
#include <OgreTextureManager.h>

namespace Cottage3D
{
namespace
{
const char* const kMaterial = "SnowfallParticle";
const char* const kTexture = "SnowParticle.tga";
}

bool SetUpCottageSnowfall(CSnowfallParticleSystem& snowfall, Ogre::SceneManager* sceneManager,
                          TuningControl* tuning, Ogre::Camera* camera)
{
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    if (const Ogre::MaterialPtr old = materials.getByName(kMaterial, Ogre::RGN_AUTODETECT))
        materials.remove(old);
    CloneMaterial("CottageSnow", kMaterial, "General");

    CSceneLoader loader;
    std::string texture = kTexture;
    if (!loader.LoadTexture(kTexture, texture))
        return false;
    snowfall.renderer.SetTexture(Ogre::TextureManager::getSingleton().getByName(texture, Ogre::RGN_AUTODETECT));
    snowfall.renderer.DestroyGeometry();
    snowfall.renderer.sceneManager = sceneManager;
    snowfall.emitter.direction = Ogre::Vector3(0.0f, 0.0f, -1.0f);
    snowfall.emitter.node = sceneManager->getSceneNode("Dummy_Snow01");
    snowfall.options.rateDivisor = 1.0f;
    snowfall.emitter.AddToTuningControl("Snowfall", tuning);
    Snow::SnowfallCamera() = camera;
    SnowfallAcceleration() = Ogre::Vector3::ZERO;
    return true;
}
}
