// The scene's two loops, music and the bubbling of the water, without 3D
// placement; the sound library's listener stays at the scene camera. The
// host's "Music" and "Ambient" channels set, play and pause them from the GUI
// thread under the frame mutex.
#include "Finnavar/Finnavar/Finnavar.h"

#include <BASSSoundManager.h>
#include <OgreBASSSound.h>

#include <OgreCamera.h>

namespace Finnavar3D
{
namespace
{
void PlayFromStartWhen(OgreBASS::CSound* sound, bool on)
{
    if (sound && on)
        sound->Play(true);
}
}

bool CFinnavar::initSoundManager()
{
    if (!BaseApplication::initSoundManager())
        return false;
    LoadSound("Music", "Shark_loop.ogg", true, false);
    LoadSound("Bubbles", "ambient01.ogg", true, false);
    return true;
}

void CFinnavar::updateSoundGroups()
{
    if (!soundManager)
        return;
    if (soundStartPending)
    {
        PlayFromStartWhen(soundManager->GetSound("Bubbles"), ambientEnabled);
        PlayFromStartWhen(soundManager->GetSound("Music"), musicEnabled);
        soundStartPending = false;
    }
    soundManager->PlaceListener(camera->getDerivedPosition(), camera->getDerivedDirection(), camera->getDerivedUp());
    soundManager->Update();
}

void CFinnavar::setMusicVolume(float volume)
{
    if (!soundManager)
        return;
    if (OgreBASS::CSound* music = soundManager->GetSound("Music"))
        music->SetVolume(volume);
}
}
