#pragma once

#include <CRandomSelector.h>

#include <map>
#include <string>

namespace OgreBASS
{
class CSound;
}

namespace Nightharrow3D
{
// One entry of a turning action's sound table: a copy of one of the scene's
// sound groups (its own use counts from then on) and the tuning key of the
// turn progress after which the sound plays.
struct TInteractionSound
{
    CRandomSelector<OgreBASS::CSound*> sounds;
    std::string delayKey;
};

// Node name to its sound, in byte-wise name order.
using TInteractionSoundMap = std::map<std::string, TInteractionSound>;
}
