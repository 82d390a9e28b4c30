// The village's sounds: music, seven ambiences at named places, and the
// keys, knocking and doors that the people's and doors' animations play.
#include "Villages/Base/VillageBase.h"

#include "Common/Sound/PlaySoundAtObject.h"

#include <Object.h>
#include <ObjectManager.h>
#include <OgreBASSSound.h>
#include <SceneGraphUtil.h>
#include <util.h>

#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <regex>

namespace
{
const char* const kHands = "Unit_[mfk][0-9]{2,4}_Bip01 R Hand";
const char* const kDoors = "Door[0-9]{2}";

bool FileExists(const std::string& file)
{
    return Ogre::ResourceGroupManager::getSingleton().resourceExistsInAnyGroup(file);
}

struct Ambience
{
    const char* node;
    const char* file;
    const char* name;
    const char* range;
};

const Ambience kAmbiences[] = {
    {"Lighthouse01", "wind.ogg", "wind", "Sounds.Wind"},
    {"Church01", "church01.ogg", "church", "Sounds.Church"},
    {"Bank01", "bank01.ogg", "bank", "Sounds.Bank"},
    {"Postoffice01", "post01.ogg", "post", "Sounds.Post"},
    {"School01", "school01.ogg", "school", "Sounds.School"},
    {"Dummy_seashore01", "seashore01.ogg", "seashore", "Sounds.Seashore"},
    {"Water_fountain01", "fountain01.ogg", "fountain", "Sounds.Fountain"},
};
}

void VillageBase::InitSounds()
{
    if (!initSoundManager())
        return;
    music = FileExists(m_musicFile) ? LoadSound("music", m_musicFile, true, false) : nullptr;
    for (const Ambience& ambience : kAmbiences)
    {
        if (!sceneManager->hasSceneNode(ambience.node) || !FileExists(ambience.file))
            continue;
        OgreBASS::CSound* sound = LoadSound(ambience.name, ambience.file, true, true);
        if (!sound)
            continue;
        const std::string range = ambience.range;
        sound->Set3DPositionAndRange(sceneManager->getSceneNode(ambience.node)->_getDerivedPosition(),
                                     GetParameter(range + "MinDist", 0.0f), GetParameter(range + "MaxDist", 0.0f));
        sounds.push_back(sound);
    }
    // A village without people has no event sounds.
    if (GetParameter(FormatString("Units.People.NumPeople_%i", 5), 0.0f) <= 0.0f)
        return;
    struct Trigger
    {
        const char* objects;
        float frame;
        EventSounds list;
        const char* name;
        const char* file;
        const char* range;
    };
    const Trigger triggers[] = {
        {kHands, 81.0f, EventSounds::Keys, "keys_dooropen", "keys_dooropen.ogg", "Sounds.KeysDoorOpen"},
        {kDoors, 1.0f, EventSounds::DoorOpening, "door_open", "door_open_01.ogg", "Sounds.Door"},
        {kDoors, 11.0f, EventSounds::DoorClosing, "door_close", "door_close_01.ogg", "Sounds.Door"},
        {kHands, 152.0f, EventSounds::Knocking, "knocking", "knocking_01.ogg", "Sounds.Knocking"},
    };
    for (const Trigger& trigger : triggers)
    {
        CRandomSelector<OgreBASS::CSound*>& list = GetEventSounds(trigger.list);
        // Scene objects are made on first request: make the doors' and hands' before looking for them.
        for (Ogre::SceneNode* node : FindSceneNodes(trigger.objects, nullptr, sceneManager))
            ObjectManager::getSingleton().GetNodeObject(node);
        for (Object* object : ObjectManager::getSingleton().FindObjects(std::regex(trigger.objects)))
        {
            // With sounds off the trigger still picks (and counts) a sound and moves it, silently.
            object->AddTimedCallback(trigger.frame * object->GetFrameDuration(), [this, &list](void*, Object* owner, float) {
                PlaySoundAtObject(list, *owner, SoundPlacement::World, soundsEnabled);
            });
        }
        if (!FileExists(trigger.file))
            continue;
        const std::string range = trigger.range;
        for (int index = 0; index < 2; ++index)
        {
            OgreBASS::CSound* sound = LoadSound(FormatString("%s%i", trigger.name, index), trigger.file, false, true);
            // A sound that could not be made is left out, so a pick never meets an empty entry.
            if (!sound)
                continue;
            sound->Set3DPositionAndRange(Ogre::Vector3::ZERO, GetParameter(range + "MinDist", 0.0f),
                                         GetParameter(range + "MaxDist", 0.0f));
            list.Add(sound);
        }
    }
}

std::vector<CRandomSoundGroup*> VillageBase::getSoundGroups()
{
    return {&m_soundGroups[0], &m_soundGroups[1]};
}

void VillageBase::setSoundsVolume(float volume)
{
    LMBaseApplication::setSoundsVolume(volume);
    for (const CRandomSelector<OgreBASS::CSound*>& list : m_eventSounds)
        for (OgreBASS::CSound* sound : list.m_Items)
            if (sound)
                sound->SetVolume(volume);
}
