#include "Common/Effects/Steam/CauldronSteam.h"

#include "Common/Effects/Steam/CSteamParticleSystem.h"

#include <CSceneLoader.h>

#include <OgreLogManager.h>
#include <OgreSceneManager.h>
#include <OgreTextureManager.h>

namespace Wraithmoor3D
{
namespace
{
constexpr int kWarmUpSeconds = 50;
}

bool SetUpCauldronSteam(CSteamParticleSystem& steam, Ogre::TexturePtr& texture, Ogre::SceneManager* sceneManager,
                        TuningControl* tuning, float appearTimeFactor)
{
    std::string resolved;
    CSceneLoader loader;
    if (!loader.LoadTexture("SteamParticle.tga", resolved))
        return false;
    // Without the cauldron's dummy the steam has nowhere to rise from: it stays off.
    if (!sceneManager->hasSceneNode("Dummy_cauldron01"))
    {
        Ogre::LogManager::getSingleton().logMessage("Error: no node Dummy_cauldron01, the cauldron does not steam.");
        return false;
    }
    texture = Ogre::TextureManager::getSingleton().getByName(resolved, Ogre::RGN_AUTODETECT);
    steam.renderer.SetTexture(texture);
    steam.renderer.DestroyGeometry();
    steam.renderer.sceneManager = sceneManager;
    steam.emitter.direction = Ogre::Vector3::UNIT_Z;
    steam.emitter.node = sceneManager->getSceneNode("Dummy_cauldron01");
    steam.options.appearTimeFactor = appearTimeFactor;
    steam.AddToTuningControl("Steam", tuning);
    for (int second = 0; second < kWarmUpSeconds; ++second)
        steam.Update(1.0f);
    return true;
}
}
