// The village's sounds: music, wind and bells, the people's keys, knocking
// and doors played by their animations, the skis, dogs and birds of the
// random sound groups, and the sounds handed to the firework.
#include "Drifthollow/Drifthollow/Drifthollow.h"

#include "Common/Sound/PlaySoundAtObject.h"

#include <Boid.h>
#include <BoidArea.h>
#include <EngineLog.h>
#include <Object.h>
#include <ObjectManager.h>
#include <SceneGraphUtil.h>
#include <OgreBASSSound.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <regex>

namespace
{
const char* const kHands = "Unit_[mfk][0-9]{2,4}_Bip01 R Hand";
const char* const kDoors = "Door[0-9]{2}";
}

Ogre::SceneNode* Drifthollow::FindSoundNode(const std::string& name) const
{
    if (sceneManager->hasSceneNode(name))
        return sceneManager->getSceneNode(name);
    LogEngineMessage("Drifthollow: no node " + name + "; its sound is left out.");
    return nullptr;
}

OgreBASS::CSound* Drifthollow::LoadPlacedSound(const std::string& name, const std::string& file,
                                               const std::string& rangeKey)
{
    OgreBASS::CSound* sound = LoadSound(MakeUniqueName(name), file, false, true);
    if (!sound)
    {
        LogEngineMessage("Drifthollow: the sound " + file + " did not load; it is left out.");
        return nullptr;
    }
    sound->Set3DPositionAndRange(Ogre::Vector3::ZERO, GetParameter(rangeKey + "MinDist", 0.0f),
                                 GetParameter(rangeKey + "MaxDist", 0.0f));
    return sound;
}

void Drifthollow::LoadSoundList(SoundList list, int count, const std::string& name, const std::string& file,
                                const std::string& rangeKey)
{
    for (int i = 0; i < count; ++i)
        if (OgreBASS::CSound* sound = LoadPlacedSound(name, file, rangeKey))
            m_SoundLists[static_cast<size_t>(list)].Add(sound);
}

void Drifthollow::AddSoundTrigger(const char* pattern, float frame, SoundList list)
{
    CRandomSelector<OgreBASS::CSound*>& sounds = m_SoundLists[static_cast<size_t>(list)];
    // Scene objects are made on first request, and at set-up nothing has asked
    // for the doors' and hands' yet: make them here, or the triggers find none.
    for (Ogre::SceneNode* node : FindSceneNodes(pattern, nullptr, sceneManager))
        ObjectManager::getSingleton().GetNodeObject(node);
    for (Object* object : ObjectManager::getSingleton().FindObjects(std::regex(pattern)))
    {
        // Sounds off, the trigger still picks (and counts) a sound, silently.
        object->AddTimedCallback(frame * object->GetFrameDuration(), [this, &sounds](void*, Object* owner, float) {
            PlaySoundAtObject(sounds, *owner, SoundPlacement::World, soundsEnabled);
        });
    }
}

void Drifthollow::InitSounds()
{
    if (!initSoundManager())
        return;
    music = LoadSound("music", "tallowick_v2.ogg", true, false);
    const struct
    {
        const char* name;
        const char* file;
        const char* node;
        const char* range;
    } loops[] = {{"wind", "wind.ogg", "Lighthouse01", "Sounds.Wind"},
                 {"bells", "bells01.ogg", "X_tree_stvol01", "Sounds.Bells"}};
    for (const auto& loop : loops)
    {
        Ogre::SceneNode* node = FindSoundNode(loop.node);
        if (!node)
            continue;
        if (OgreBASS::CSound* sound = LoadSound(loop.name, loop.file, true, true))
        {
            sound->Set3DPositionAndRange(node->_getDerivedPosition(),
                                         GetParameter(std::string(loop.range) + "MinDist", 0.0f),
                                         GetParameter(std::string(loop.range) + "MaxDist", 0.0f));
            sounds.push_back(sound);
        }
    }
    if (GetParameter(FormatString("Units.People.NumPeople_%i", m_HardwareLevel + 1), 0.0f) > 0.0f)
        InitPeopleSounds();
    // The skaters' key is the top level's whatever the hardware.
    if (GetParameter(FormatString("Units.Skaters.NumSkaters_%i", 5), 0.0f) > 0.0f)
        InitSkiSounds();
    InitFireworkSounds();
    InitDogSounds();
    InitBirdSounds();
}

void Drifthollow::InitPeopleSounds()
{
    AddSoundTrigger(kHands, 176.0f, SoundList::Keys);
    LoadSoundList(SoundList::Keys, 2, "keys_dooropen", "keys_dooropen.ogg", "Sounds.KeysDoorOpen");
    AddSoundTrigger(kDoors, 1.0f, SoundList::DoorOpening);
    AddSoundTrigger(kDoors, 11.0f, SoundList::DoorClosing);
    LoadSoundList(SoundList::DoorOpening, 2, "door_open", "door_open_01.ogg", "Sounds.Door");
    LoadSoundList(SoundList::DoorClosing, 2, "door_close", "door_close_01.ogg", "Sounds.Door");
    AddSoundTrigger(kHands, 240.0f, SoundList::Knocking);
    LoadSoundList(SoundList::Knocking, 2, "knocking", "knocking_01.ogg", "Sounds.Knocking");
}

void Drifthollow::InitSkiSounds()
{
    for (const char* file : {"skis_1_01.ogg", "skis_1_02.ogg", "skis_1_03.ogg"})
        m_Skis.AddSound(LoadPlacedSound("ski", file, "Sounds.Skis."));
    for (Ogre::Entity* skate : FindEntities("Unit_s[0-9]{2,4}_skate01", sceneManager))
        if (skate->getParentSceneNode())
            m_Skis.AddPosition(skate->getParentSceneNode());
    m_Skis.m_minLoops = static_cast<int>(GetParameter("Sounds.Skis.MinLoop", 0.0f));
    m_Skis.m_maxLoops = static_cast<int>(GetParameter("Sounds.Skis.MaxLoop", 0.0f));
    m_Skis.m_minTime = GetParameter("Sounds.Skis.MinTime", 0.0f);
    m_Skis.m_maxTime = GetParameter("Sounds.Skis.MaxTime", 0.0f);
    m_Skis.SetVoiceCount(static_cast<int>(GetParameter("Sounds.Skis.NumSimultaneousSounds", 0.0f)));
}

void Drifthollow::InitFireworkSounds()
{
    LoadSoundList(SoundList::Launch, 5, "firework", "firework_fly_2_1.ogg", "Sounds.Launch");
    const char* const explosions[][2] = {
        {"firework_13.ogg", "firework_14.ogg"}, {"firework_10.ogg", "firework_8_01.ogg"},
        {"firework_2_01.ogg", "firework_11.ogg"}};
    const SoundList lists[] = {SoundList::Explosion1, SoundList::Explosion2, SoundList::Explosion3};
    for (int kind = 0; kind < 3; ++kind)
        for (const char* file : explosions[kind])
            LoadSoundList(lists[kind], 1, "firework", file, "Sounds.Explosion");
    m_FireWork.SetLaunchSounds(GetSoundList(SoundList::Launch));
    for (int kind = 0; kind < 3; ++kind)
        m_FireWork.AddExplosionSoundGroup(FormatString("SoundGroup%i", kind + 1), GetSoundList(lists[kind]));
}

void Drifthollow::InitDogSounds()
{
    for (const char* file : {"dogs_1.ogg", "dogs_3.ogg"})
        m_Dogs.AddSound(LoadPlacedSound("dog", file, "Sounds.Dogs."));
    for (const char* node : {"Dummy_dog01", "Dummy_dog02"})
        if (Ogre::SceneNode* found = FindSoundNode(node))
            m_Dogs.AddPosition(found);
    m_Dogs.m_minTime = GetParameter("Sounds.Dogs.MinTime", 0.0f);
    m_Dogs.m_maxTime = GetParameter("Sounds.Dogs.MaxTime", 0.0f);
    m_Dogs.SetVoiceCount(static_cast<int>(GetParameter("Sounds.Dogs.NumSimultaneousSounds", 0.0f)));
}

void Drifthollow::InitBirdSounds()
{
    for (int i = 0; i < 4; ++i)
        m_Birds.AddSound(LoadPlacedSound("bird", "birds_01.ogg", "Sounds.Birds."));
    if (m_Boids)
    {
        for (const std::shared_ptr<Boid>& boid : m_Boids->GetBoids())
            m_Birds.AddPosition(boid->GetNode());
    }
    else
    {
        const std::regex perches("Dummy_birdsound.*");
        for (Ogre::Node* child : sceneManager->getRootSceneNode()->getChildren())
            if (std::regex_match(child->getName(), perches))
                m_Birds.AddPosition(static_cast<Ogre::SceneNode*>(child));
    }
    m_Birds.m_minLoops = static_cast<int>(GetParameter("Sounds.Birds.MinLoop", 0.0f));
    m_Birds.m_maxLoops = static_cast<int>(GetParameter("Sounds.Birds.MaxLoop", 0.0f));
    m_Birds.m_minTime = GetParameter("Sounds.Birds.MinTime", 0.0f);
    m_Birds.m_maxTime = GetParameter("Sounds.Birds.MaxTime", 0.0f);
    m_Birds.SetVoiceCount(static_cast<int>(GetParameter("Sounds.Birds.NumSimultaneousSounds", 0.0f)));
}

std::vector<CRandomSoundGroup*> Drifthollow::getSoundGroups()
{
    return {&m_Skis, &m_Dogs, &m_Birds};
}

void Drifthollow::setSoundsVolume(float volume)
{
    SnowSceneApplication::setSoundsVolume(volume);
    const SoundList order[] = {SoundList::DoorOpening, SoundList::DoorClosing, SoundList::Knocking, SoundList::Keys,
                               SoundList::Launch,      SoundList::Explosion1,  SoundList::Explosion2,
                               SoundList::Explosion3};
    for (SoundList list : order)
        for (OgreBASS::CSound* sound : GetSoundList(list).m_Items)
            sound->SetVolume(volume);
}
