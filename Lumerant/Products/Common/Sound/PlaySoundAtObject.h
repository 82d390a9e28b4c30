#pragma once

#include <CRandomSelector.h>

class Object;
namespace OgreBASS
{
class CSound;
}

// Where a sound played at a scene object is placed.
enum class SoundPlacement
{
    // The object's position relative to its parent node, as the object reports it.
    Relative,
    // The object's position in the world.
    World
};

// One sound of the list for an object, as an animation trigger plays it:
// the counted pick of the list (least used, not the previous one) is placed
// at the object and, when play is set, played on from where it is. Answers
// the sound; null, with nothing played, when the list has none.
OgreBASS::CSound* PlaySoundAtObject(CRandomSelector<OgreBASS::CSound*>& sounds, const Object& object,
                                    SoundPlacement placement, bool play);
