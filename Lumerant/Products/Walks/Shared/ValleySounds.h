#pragma once

#include <CRandomSoundGroup.h>

#include <string>
#include <vector>

class BaseApplication;

namespace Walks
{
// The sounds of a river valley or a watermill: the music and an ambient
// loop, three river loops and the waterfall's loop heard where their dummy
// nodes stand, and two random groups, woodpeckers knocking at
// "Dummy_sound_woodpeckerNN" and a cuckoo calling at "Dummy_sound_birdsNN"
// one to "Sounds.Cuckoo.MaxLoopRange" times in a row. Every value
// ("Sounds.<Loop>.MaxDistance", then "MinDistance", ...) is read once, at
// loading; a missing file or node leaves its sound out. The scene loads them
// from its InitSounds (load thread) and returns Groups from getSoundGroups;
// the application updates the groups once a frame.
class ValleySounds
{
public:
    struct Files
    {
        std::string ambient = "ambient_3.ogg";
        std::string waterfall = "Waterfall2020.ogg";
    };

    // Nothing when the scene's audio output does not start.
    void Load(BaseApplication& scene, const Files& files);
    void Load(BaseApplication& scene) { Load(scene, Files()); }
    // The woodpeckers, then the cuckoo.
    std::vector<CRandomSoundGroup*> Groups() { return {&m_Woodpeckers, &m_Cuckoo}; }

    const CRandomSoundGroup& Woodpeckers() const { return m_Woodpeckers; }
    const CRandomSoundGroup& Cuckoo() const { return m_Cuckoo; }

private:
    CRandomSoundGroup m_Woodpeckers;
    CRandomSoundGroup m_Cuckoo;
};
}
