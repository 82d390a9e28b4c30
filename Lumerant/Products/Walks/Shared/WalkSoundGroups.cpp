#include "Walks/Shared/WalkSoundGroups.h"

#include <BaseApplication.h>
#include <OgreBASSSound.h>
#include <SceneGraphUtil.h>
#include <TuningControl.h>

#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <cstdio>

namespace
{
// Where a sound is heard at no volume at all.
constexpr float kSilentDistance = 1000000.0f;

float Value(TuningControl& tuning, const std::string& name)
{
    return tuning.GetParameter(name, 0.0f).Value;
}

// One positional, not looped sample per name "<stem><n>" from "<stem><n>.ogg".
void AddSamples(BaseApplication& scene, CRandomSoundGroup& group, const std::string& stem, const char* numberFormat,
                int count)
{
    for (int n = 1; n <= count; ++n)
    {
        char number[8];
        std::snprintf(number, sizeof number, numberFormat, n);
        const std::string name = stem + number;
        group.AddSound(scene.LoadSound(name, name + ".ogg", false, true));
    }
}

void LoadMusic(BaseApplication& scene)
{
    scene.music = scene.LoadSound("music", "music01.ogg", true, false);
}

// The river heard where it flows; a kit without it plays without it.
void AddRiver(BaseApplication& scene)
{
    if (OgreBASS::CSound* river = scene.LoadSound("river", "river_flow_mono.ogg", true, true))
    {
        river->Set3DRange(Value(scene.tuning, "Sounds.River.MinDistance"), kSilentDistance);
        scene.sounds.push_back(river);
    }
}

void AddPlaces(CRandomSoundGroup& group, const std::vector<Ogre::SceneNode*>& nodes)
{
    for (Ogre::SceneNode* node : nodes)
        group.AddPosition(node);
}
}

void Walks::WalkSoundGroups::InitSoundGroups(BaseApplication& scene, const Extras& extras)
{
    if (!scene.initSoundManager())
        return;
    TuningControl& tuning = scene.tuning;
    // A kit without the ambient loop or the river plays without them.
    if (extras.ambience)
    {
        LoadMusicAndAmbient(scene, "ambient01.ogg");
        AddRiver(scene);
    }
    else
        LoadMusic(scene);

    Ogre::SceneNode* root = scene.sceneManager->getRootSceneNode();
    AddWoodpeckers(scene, m_woodpeckers);
    AddCuckoo(scene, m_cuckoo);
    AddPlaces(m_birds, FindSceneNodes("Dummy_sound_birds[0-9]{2}", root, scene.sceneManager));
    AddSamples(scene, m_birds, "bird_", "%d", 8);
    if (extras.crickets)
    {
        AddPlaces(m_crickets, FindSceneNodes("Dummy_sound_crickets[0-9]{2}", root, scene.sceneManager));
        AddSamples(scene, m_crickets, "cricket_", "%d", 6);
    }

    InitSoundGroupParameters(tuning);
}

void Walks::WalkSoundGroups::InitSoundGroupParameters(TuningControl& tuning)
{
    SetUpSoundGroup(m_woodpeckers, tuning, "Sounds.Woodpecker", false);
    SetUpSoundGroup(m_cuckoo, tuning, "Sounds.Cuckoo", true);
    SetUpSoundGroup(m_birds, tuning, "Sounds.Birds", true);
    SetUpSoundGroup(m_crickets, tuning, "Sounds.Crickets", true);
}

void Walks::LoadMusicAndAmbient(BaseApplication& scene, const std::string& ambientFile)
{
    LoadMusic(scene);
    if (OgreBASS::CSound* ambient = scene.LoadSound("ambient", ambientFile, true, false))
    {
        ambient->SetMasterVolume(Value(scene.tuning, "Sounds.Ambient.MaxVolume") * 0.01f);
        scene.sounds.push_back(ambient);
    }
}

void Walks::AddWoodpeckers(BaseApplication& scene, CRandomSoundGroup& group)
{
    // A woodpecker knocks on the tree its dummy hangs from.
    for (Ogre::SceneNode* dummy :
         FindSceneNodes("Dummy_sound_woodpecker[0-9]{2}", scene.sceneManager->getRootSceneNode(), scene.sceneManager))
        group.AddPosition(dummy->getParentSceneNode());
    AddSamples(scene, group, "woodpecker", "%02d", 4);
}

void Walks::AddCuckoo(BaseApplication& scene, CRandomSoundGroup& group)
{
    AddPlaces(group, FindSceneNodes("Dummy_sound_birds[0-9]{2}", scene.sceneManager->getRootSceneNode(),
                                    scene.sceneManager));
    AddSamples(scene, group, "cuckoo", "%02d", 1);
}

std::vector<CRandomSoundGroup*> Walks::WalkSoundGroups::SoundGroups()
{
    return {&m_woodpeckers, &m_cuckoo, &m_birds, &m_crickets};
}

void Walks::SetUpSoundGroup(CRandomSoundGroup& group, TuningControl& tuning, const std::string& prefix, bool repeats)
{
    const float minDistance = Value(tuning, prefix + ".MinDistance");
    for (OgreBASS::CSound* sample : group.m_sounds.m_Items)
        sample->Set3DPositionAndRange(Ogre::Vector3::ZERO, minDistance, kSilentDistance);
    group.m_minTime = Value(tuning, prefix + ".MinTime");
    group.m_maxTime = Value(tuning, prefix + ".MaxTime");
    group.SetVoiceCount(static_cast<int>(Value(tuning, prefix + ".NumSimultaneousSounds")));
    if (repeats)
    {
        group.m_minLoops = 1;
        group.m_maxLoops = static_cast<int>(Value(tuning, prefix + ".MaxLoopRange"));
    }
}
