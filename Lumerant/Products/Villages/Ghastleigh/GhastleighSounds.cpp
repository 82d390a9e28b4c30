// The haunted village's own sounds over the village's: dogs barking at two
// places, birds calling from the flying bats (or their dummies without bats)
// and the crow croaking from the raven's perch when the raven's first clip starts.
#include "Villages/Ghastleigh/Ghastleigh.h"

#include "Villages/Base/VillageBats.h"

#include <Boid.h>
#include <OgreBASSSound.h>
#include <util.h>

#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <regex>

namespace
{
constexpr int kBirdSamples = 4;
const char* const kDogPlaces[] = {"Dummy_dog01", "Dummy_dog02"};
}

void Ghastleigh::InitSounds()
{
    VillageBase::InitSounds();
    if (!soundManager)
        return;
    InitDogs();
    InitBirds();
    InitCrow();
}

OgreBASS::CSound* Ghastleigh::LoadRangedSample(const std::string& prefix, const std::string& file,
                                               const std::string& range)
{
    OgreBASS::CSound* sample = LoadSound(MakeUniqueName(prefix), file, false, true);
    if (sample)
        sample->Set3DPositionAndRange(Ogre::Vector3::ZERO, GetParameter(range + "MinDist", 0.0f),
                                      GetParameter(range + "MaxDist", 0.0f));
    return sample;
}

void Ghastleigh::InitDogs()
{
    CRandomSoundGroup& dogs = GetDogs();
    // A sample that did not load, or a place the scene lacks, is left out.
    for (const char* file : {"dogs_1.ogg", "dogs_3.ogg"})
        dogs.AddSound(LoadRangedSample("dog", file, "Sounds.Dogs."));
    for (const char* place : kDogPlaces)
        if (sceneManager->hasSceneNode(place))
            dogs.AddPosition(sceneManager->getSceneNode(place));
    dogs.m_minTime = GetParameter("Sounds.Dogs.MinTime", 0.0f);
    dogs.m_maxTime = GetParameter("Sounds.Dogs.MaxTime", 0.0f);
    dogs.SetVoiceCount(static_cast<int>(GetParameter("Sounds.Dogs.NumSimultaneousSounds", 0.0f)));
}

void Ghastleigh::InitBirds()
{
    CRandomSoundGroup& birds = GetBirds();
    // Four samples of one call, so that up to four calls overlap.
    for (int i = 0; i < kBirdSamples; ++i)
        birds.AddSound(LoadRangedSample("bird", "birds_01.ogg", "Sounds.Birds."));
    if (m_boidArea)
    {
        for (const auto& bat : m_boidArea->GetBoids())
            birds.AddPosition(bat->GetNode());
    }
    else
    {
        const std::regex dummies("Dummy_birdsound.*");
        for (Ogre::Node* child : sceneManager->getRootSceneNode()->getChildren())
            if (auto* node = dynamic_cast<Ogre::SceneNode*>(child); node && std::regex_match(node->getName(), dummies))
                birds.AddPosition(node);
    }
    // A maximum below the minimum plays each call once (the group's rule).
    birds.m_minLoops = static_cast<int>(GetParameter("Sounds.Birds.MinLoop", 0.0f));
    birds.m_maxLoops = static_cast<int>(GetParameter("Sounds.Birds.MaxLoop", 0.0f));
    birds.m_minTime = GetParameter("Sounds.Birds.MinTime", 0.0f);
    birds.m_maxTime = GetParameter("Sounds.Birds.MaxTime", 0.0f);
    birds.SetVoiceCount(static_cast<int>(GetParameter("Sounds.Birds.NumSimultaneousSounds", 0.0f)));
}

void Ghastleigh::InitCrow()
{
    // Read once so that the values exist with their defaults before the link.
    GetParameter("Sounds.RavenMinDist", 4000.0f);
    GetParameter("Sounds.RavenMaxDist", 10000.0f);
    OgreBASS::CSound* crow = LoadSound(MakeUniqueName("crow"), "crow.ogg", false, true);
    // Without the sample or the perch the raven stays silent.
    if (!crow || !sceneManager->hasSceneNode("Raven_Dummy01"))
        return;
    Ogre::SceneNode* perch = sceneManager->getSceneNode("Raven_Dummy01");
    AddParameterLink("Sounds.RavenMinDist", "Sounds.RavenMaxDist", [crow, perch](float minDistance, float maxDistance) {
        crow->Set3DPositionAndRange(perch->_getDerivedPosition(), minDistance, maxDistance);
    });
    m_ravenAnimation.m_onFirstClip = [this, crow] {
        if (!soundsEnabled)
            return;
        // The crow follows the scene's sound volume.
        if (!sounds.empty())
            crow->SetVolume(sounds.front()->GetVolume());
        crow->Play(true);
    };
}
