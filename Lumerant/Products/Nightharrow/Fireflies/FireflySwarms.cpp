#include "Nightharrow/Fireflies/FireflySwarms.h"

#include <Common/Effects/Fireflies/CFireflies.h>

#include <CSceneLoader.h>
#include <SceneGraphUtil.h>

#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTextureManager.h>

namespace Nightharrow3D
{
namespace
{
const char* const kTemplate = "Fireflies.Dummy_Firefly01";
const char* const kSuffixes[] = {".Color.r",         ".Color.g",         ".Color.b", ".Color.a",  ".Size.x",
                                 ".Size.y",          ".Size.z",          ".FireflySizeMin", ".FireflySizeMax",
                                 ".Speed",           ".Scale1",          ".Scale2",  ".Strength1", ".Strength2",
                                 ".NumFirefliesMin", ".NumFirefliesMax"};
constexpr float kAreaSize = 1000.0f;

Ogre::TexturePtr LoadGlow()
{
    std::string resolved;
    CSceneLoader loader;
    if (!loader.LoadTexture("Firefly.tga", resolved))
        return Ogre::TexturePtr();
    return Ogre::TextureManager::getSingleton().getByName(resolved, Ogre::RGN_AUTODETECT);
}
}

FireflySwarms::FireflySwarms() = default;

FireflySwarms::~FireflySwarms() = default;

void FireflySwarms::Create(Ogre::SceneManager* sceneManager, TuningControl* tuning)
{
    SetTuningControl(tuning);
    const Ogre::TexturePtr glow = LoadGlow();
    for (Ogre::SceneNode* dummy : FindSceneNodes("Dummy_Firefly\\d+", nullptr, sceneManager))
    {
        const std::string prefix = "Fireflies." + dummy->getName();
        if (prefix == kTemplate)
            continue;
        for (const char* suffix : kSuffixes)
            GetParameter(prefix + suffix, GetParameter(std::string(kTemplate) + suffix, 0.0f));
        auto swarm = std::make_unique<CFireflies>();
        swarm->sceneManager = sceneManager;
        swarm->AddToTuningControl(tuning, prefix);
        swarm->additive = true;
        if (glow)
            swarm->SetTexture(glow);
        const Ogre::Vector3 size(GetParameter(prefix + ".Size.x", kAreaSize), GetParameter(prefix + ".Size.y", kAreaSize),
                                 GetParameter(prefix + ".Size.z", kAreaSize));
        swarm->AddArea(dummy->_getDerivedPosition(), size);
        m_Swarms.push_back(std::move(swarm));
    }
}

void FireflySwarms::Update(Ogre::Camera* camera)
{
    for (const std::unique_ptr<CFireflies>& swarm : m_Swarms)
        swarm->Update(camera);
}
}
