#include "Common/Sound/SetSoundPlaying.h"

#include <OgreBASSSound.h>

void SetSoundPlaying(OgreBASS::CSound* sound, bool on)
{
    if (!sound)
        return;
    if (on && !sound->IsPlaying())
        sound->Play(false);
    else if (!on && sound->IsPlaying())
        sound->Pause();
}
