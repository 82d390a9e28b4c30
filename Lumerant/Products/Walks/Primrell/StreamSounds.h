#pragma once

#include <CRandomSoundGroup.h>

#include <vector>

class BaseApplication;
class TuningControl;

namespace Walks
{
// The sounds of a walk by a stream: the music, an ambient loop, two river
// sounds and a waterfall fixed to their dummy nodes ("Dummy_sound_river01",
// "Dummy_sound_river02", "Dummy_sound_waterfall01", each required: the
// node lookup throws and ends the load), woodpeckers and a cuckoo at
// random places, and the roll-off of 3D attenuation. The tuning values
// ("Sounds.*") are read once, here. A kit without a sound's file plays
// without that sound. Load thread.
class StreamSounds
{
public:
    // Does nothing when the scene's audio output does not start.
    void Init(BaseApplication& scene);
    // Woodpeckers, cuckoo.
    std::vector<CRandomSoundGroup*> Groups();
    // The groups' timing and the roll-off ("Sounds.RolloffFactor", default 1).
    void InitSoundGroupParameters(TuningControl& tuning);

    CRandomSoundGroup m_woodpeckers;
    CRandomSoundGroup m_cuckoo;
};
}
