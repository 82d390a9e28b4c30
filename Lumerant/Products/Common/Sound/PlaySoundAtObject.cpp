#include "Common/Sound/PlaySoundAtObject.h"

#include <Object.h>
#include <OgreBASSSound.h>

OgreBASS::CSound* PlaySoundAtObject(CRandomSelector<OgreBASS::CSound*>& sounds, const Object& object,
                                    SoundPlacement placement, bool play)
{
    OgreBASS::CSound* sound = sounds.Next();
    if (!sound)
        return nullptr;
    sound->Set3DPosition(placement == SoundPlacement::World ? object.GetWorldPosition() : object.GetPosition());
    if (play)
        sound->Play(false);
    return sound;
}
