#pragma once

#include <vector>

namespace OgreBASS
{
class CSound;
}

// A group of one-shot 3D samples played at random positions of a scene; the
// scene that owns the group decides when and where each sample plays.
class CRandomSoundGroup
{
public:
    virtual ~CRandomSoundGroup() = default;

    // One step of the group, once per frame.
    virtual void Update() = 0;

    // The group's samples; the scene application sets their volume.
    std::vector<OgreBASS::CSound*> samples;
};
