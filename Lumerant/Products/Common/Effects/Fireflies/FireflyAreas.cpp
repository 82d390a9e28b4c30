#include "Common/Effects/Fireflies/FireflyAreas.h"

#include "Common/Effects/Fireflies/CFireflies.h"

#include <CSceneLoader.h>
#include <SceneGraphUtil.h>

#include <OgreSceneNode.h>
#include <OgreTextureManager.h>

namespace
{
constexpr float kAreaSize = 1000.0f;
}

void SetUpFireflyAreas(CFireflies& fireflies, Ogre::SceneManager* sceneManager, TuningControl* tuning, bool additive)
{
    fireflies.sceneManager = sceneManager;
    fireflies.additive = additive;
    fireflies.AddToTuningControl(tuning, "Fireflies");
    std::string resolved;
    CSceneLoader loader;
    if (loader.LoadTexture("Firefly.tga", resolved))
        fireflies.SetTexture(Ogre::TextureManager::getSingleton().getByName(resolved, Ogre::RGN_AUTODETECT));
    for (Ogre::SceneNode* node : FindSceneNodes("Dummy_Firefly\\d+", nullptr, sceneManager))
    {
        const std::string size = "Fireflies.GroupSizes." + node->getName();
        fireflies.AddArea(node->getPosition(),
                          Ogre::Vector3(fireflies.GetParameter(size + ".x", kAreaSize),
                                        fireflies.GetParameter(size + ".y", kAreaSize),
                                        fireflies.GetParameter(size + ".z", kAreaSize)));
    }
}
