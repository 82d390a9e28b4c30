#include "Walks/Primrell/StreamSounds.h"

#include "Walks/Shared/WalkSoundGroups.h"

#include <BASSLibrary.h>
#include <BaseApplication.h>
#include <OgreBASSSound.h>
#include <TuningControl.h>

#include <OgreSceneManager.h>

namespace
{
float StreamSoundsValue(TuningControl& tuning, const std::string& name, float defaultValue = 0.0f)
{
    return tuning.GetParameter(name, defaultValue).Value;
}

const Walks::WaterSound kStreamSoundsWaterSounds[] = {
    {"river1", "wave01.ogg", "Dummy_sound_river01", "Sounds.River1."},
    {"river2", "wave01.ogg", "Dummy_sound_river02", "Sounds.River2."},
    {"waterfall", "river.ogg", "Dummy_sound_waterfall01", "Sounds.Waterfall."},
};
}

void Walks::StreamSounds::Init(BaseApplication& scene)
{
    if (!scene.initSoundManager())
        return;
    TuningControl& tuning = scene.tuning;
    LoadMusicAndAmbient(scene, "ambient_3.ogg");
    for (const Walks::WaterSound& water : kStreamSoundsWaterSounds)
    {
        // The node is required whether or not the kit has the sound.
        Ogre::SceneNode* node = scene.sceneManager->getSceneNode(water.node);
        OgreBASS::CSound* sound = scene.LoadSound(water.name, water.file, true, true);
        if (!sound)
            continue;
        const std::string prefix = water.prefix;
        sound->Set3DRange(StreamSoundsValue(tuning, prefix + "MinDistance"), StreamSoundsValue(tuning, prefix + "MaxDistance"));
        sound->SetNode(node);
        scene.sounds.push_back(sound);
    }
    AddWoodpeckers(scene, m_woodpeckers);
    AddCuckoo(scene, m_cuckoo);
    InitSoundGroupParameters(tuning);
}

void Walks::StreamSounds::InitSoundGroupParameters(TuningControl& tuning)
{
    SetUpSoundGroup(m_woodpeckers, tuning, "Sounds.Woodpecker", false);
    SetUpSoundGroup(m_cuckoo, tuning, "Sounds.Cuckoo", true);
    BASS_Set3DFactors(-1.0f, StreamSoundsValue(tuning, "Sounds.RolloffFactor", 1.0f), -1.0f);
    BASS_Apply3D();
}

std::vector<CRandomSoundGroup*> Walks::StreamSounds::Groups()
{
    return {&m_woodpeckers, &m_cuckoo};
}
