#include "Common/Modifiers/BoatRocking.h"

#include "Common/Modifiers/NoiseStrength.h"

#include <EngineLookups.h>
#include <MaterialCloning.h>
#include <SceneGraphUtil.h>

#include <OgreEntity.h>
#include <OgrePass.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>

namespace
{
constexpr Ogre::uint8 kWaterClipQueue = 51;
}

BoatRocking::Setup BoatRocking::Setup::Cottages()
{
    Setup setup;
    setup.rotationPrefix = "Boat.Noise.Rotation.";
    setup.translationPrefix = "Boat.Noise.Translation.";
    setup.clipTemplate = "__none__";
    return setup;
}

BoatRocking::Setup BoatRocking::Setup::Vantscroft()
{
    Setup setup;
    setup.boats = "Boat[0-9]+";
    setup.seedPerBoat = true;
    setup.clipTemplate = "__none__";
    setup.clipWithoutBoats = true;
    return setup;
}

void BoatRocking::Create(Ogre::SceneManager* sceneManager, TuningControl* tuning)
{
    Create(sceneManager, tuning, Setup());
}

void BoatRocking::Create(Ogre::SceneManager* sceneManager, TuningControl* tuning, const Setup& setup)
{
    SetTuningControl(tuning);
    const std::vector<Ogre::SceneNode*> boats = FindSceneNodes(setup.boats, nullptr, sceneManager);
    for (Ogre::SceneNode* boat : boats)
    {
        const std::string seedName = setup.seedPerBoat ? boat->getName() : std::string();
        CNoiseRotation& rotation = m_Modifiers.Add<CNoiseRotation>(boat);
        CNoiseTranslation& translation = m_Modifiers.Add<CNoiseTranslation>(boat);
        LinkNoise(rotation, setup.rotationPrefix, seedName);
        LinkNoise(translation, setup.translationPrefix, seedName);
        boat->setInitialState();
        m_Rotations.push_back(&rotation);
        m_Translations.push_back(&translation);
    }
    if (!boats.empty() || setup.clipWithoutBoats)
        SetUpWaterClips(sceneManager, setup.clipTemplate);
}

void BoatRocking::LinkNoise(CNoiseCoord& noise, const std::string& prefix, const std::string& seedName)
{
    LinkNoiseFrequencyAndStrength(*this, noise, prefix);
    CNoiseCoord* target = &noise;
    if (!seedName.empty())
        AddParameterLink(prefix + "Seed." + seedName,
                         [target](float seed) { target->m_StartPhase = Ogre::Vector3(seed, seed, seed); });
}

void BoatRocking::SetUpWaterClips(Ogre::SceneManager* sceneManager, const std::string& clipTemplate)
{
    for (Ogre::Entity* clip : FindEntities(".*_waterclip.*", sceneManager))
    {
        clip->setRenderQueueGroup(kWaterClipQueue);
        if (clip->getNumSubEntities() == 0)
            continue;
        const std::string material = clip->getSubEntity(0)->getMaterialName();
        CloneMaterial(clipTemplate, material, Ogre::RGN_DEFAULT);
        if (Ogre::Pass* pass = FindFirstPass(clip->getSubEntity(0)->getMaterial()))
        {
            pass->setCullingMode(Ogre::CULL_NONE);
            pass->setColourWriteEnabled(false);
        }
    }
}
