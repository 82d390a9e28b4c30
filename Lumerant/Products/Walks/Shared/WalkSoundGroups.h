#pragma once

#include <CRandomSoundGroup.h>

#include <string>
#include <vector>

class BaseApplication;
class TuningControl;

namespace Walks
{
// A looped water sound heard at a node: its sound name, file, node and the
// prefix of its range values (prefix + "MinDistance", "MaxDistance").
struct WaterSound
{
    const char* name;
    const char* file;
    const char* node;
    const char* prefix;
};

// The sounds of a woodland walk, a part its scene class derives from: the
// music, an ambient loop, a river, and four random sound groups placed at
// the scene's dummy nodes (woodpeckers at the parents of
// "Dummy_sound_woodpeckerNN", the cuckoo and the birds at
// "Dummy_sound_birdsNN", crickets at "Dummy_sound_cricketsNN"). Their
// tuning values ("Sounds.<Group>.*") are read once, here. A group without
// places or samples stays silent. The scene calls InitSoundGroups from its
// InitSounds (load thread) and returns SoundGroups from getSoundGroups.
class WalkSoundGroups
{
public:
    // What a walk has of the woodland's sounds besides the music, the
    // woodpeckers, the cuckoo and the birds.
    struct Extras
    {
        // The ambient loop and the river.
        bool ambience = true;
        bool crickets = true;
    };

    // Does nothing when the scene's audio output does not start. A walk
    // without an extra leaves its sounds (or group) empty, whatever its kit holds.
    void InitSoundGroups(BaseApplication& scene, const Extras& extras);
    void InitSoundGroups(BaseApplication& scene) { InitSoundGroups(scene, Extras()); }
    // Woodpeckers, cuckoo, birds, crickets.
    std::vector<CRandomSoundGroup*> SoundGroups();
    // The four groups' timing from their values (the last step of InitSoundGroups).
    void InitSoundGroupParameters(TuningControl& tuning);

    CRandomSoundGroup m_woodpeckers;
    CRandomSoundGroup m_cuckoo;
    CRandomSoundGroup m_birds;
    CRandomSoundGroup m_crickets;
};

// The music ("music01.ogg", looped) and the ambient loop at its master volume
// "Sounds.Ambient.MaxVolume" (percent), which a kit may leave out.
void LoadMusicAndAmbient(BaseApplication& scene, const std::string& ambientFile);

// The woodpeckers knock at the parents of the nodes "Dummy_sound_woodpeckerNN"
// ("woodpecker01.ogg" to "woodpecker04.ogg"), the cuckoo calls at the nodes
// "Dummy_sound_birdsNN" ("cuckoo01.ogg"); positional, not looped.
void AddWoodpeckers(BaseApplication& scene, CRandomSoundGroup& group);
void AddCuckoo(BaseApplication& scene, CRandomSoundGroup& group);

// The timing of one group from the values under prefix (every value 0 when
// missing): its samples' full-volume distance ".MinDistance" (silent at
// 1000000), the delay bounds ".MinTime" and ".MaxTime", the voices
// ".NumSimultaneousSounds" and, for a group that repeats its samples, the
// repeat range 1 to ".MaxLoopRange" (whole numbers, truncated).
void SetUpSoundGroup(CRandomSoundGroup& group, TuningControl& tuning, const std::string& prefix, bool repeats);
}
