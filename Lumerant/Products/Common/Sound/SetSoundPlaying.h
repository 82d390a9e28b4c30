#pragma once

namespace OgreBASS
{
class CSound;
}

// Lets a looping sound follow its channel: plays it on from where it paused
// when on, pauses it when off; a sound already in that state, or none, is
// left as it is.
void SetSoundPlaying(OgreBASS::CSound* sound, bool on);
