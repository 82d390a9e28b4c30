#pragma once

#include "Town/Sound/PositionalSource.h"

#include <CTuningControlListener.h>

#include <OgrePrerequisites.h>

#include <cstddef>
#include <map>
#include <vector>

namespace OgreBASS
{
class CSound;
}

namespace Town3D
{
// A town's music: background tracks played one after another (from a random
// first one) and positional music at nodes, which plays while the camera is a
// sound camera within a source's range. Near a source the background music
// gives way over the band "Sounds.MusicCrossfadeLength" inside the range; the
// positional music fades with the shot (the scene writes m_cameraFade every
// frame). Sounds belong to the scene's sound manager. Render thread, set up
// on the load thread.
class TownSoundSystem : public CTuningControlListener
{
public:
    explicit TownSoundSystem(TuningControl* tuning);
    ~TownSoundSystem() override;

    // Adds the sound to the node's source ("Sounds.<node>.MinDist", ".MaxDist",
    // ".Enable" set its range), at a random place of it; nothing for a null one.
    void Add3DMusic(Ogre::SceneNode* node, OgreBASS::CSound* sound);
    void Update(Ogre::Camera* camera, bool inSoundCamera);
    void EnableMusic(bool on);
    // The volume of every track and every source's sounds.
    void SetVolume(float volume);
    // The positional music's fade t seconds into a shot of the given length:
    // rising over the fade duration at its start, falling over it at its end,
    // in between the previous fade passed through the curve again; always on
    // a quarter sine.
    static float ShotFade(float t, float shotLength, float fadeDuration, float previous);

    bool m_musicEnabled = false;
    float m_fadeoutDistance = 10.0f;
    float m_crossfadeLength = 5.0f;
    float m_fadeDuration = 2.0f;
    float m_musicMaxVolume = 1.0f;
    float m_positionalMaxVolume = 1.0f;
    float m_cameraFade = 0.0f;
    bool m_musicPlaying = false;
    std::size_t m_currentTrack = 0;
    std::vector<OgreBASS::CSound*> m_tracks;
    std::map<Ogre::SceneNode*, PositionalSource> m_sources;

private:
    void PauseSources();
};
}
