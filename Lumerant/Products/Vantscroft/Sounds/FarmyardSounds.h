#pragma once

#include <CRandomSoundGroup.h>
#include <CTuningControlListener.h>

#include <OgrePrerequisites.h>

#include <vector>

class BaseApplication;

namespace OgreBASS
{
class CSound;
}

namespace Vantscroft3D
{
// The croft's sounds: the music, a squeak looping at each of the mill
// rotors "Rotor01" and "Rotor04", and four groups that call at random: the
// rooster at "Cicken_Dummy_anim01", the chickens at the other
// "Cicken_Dummy_animNN", the ducks at "Duck_DummyNN" and the swans at
// "Swan_DummyNN". Every group calls at its first update, then waits between
// "Sounds.<Group>.TimeMin" and ".TimeMax" (read once, here), heard in full
// up to ".MinDist". "Sounds.RolloffFactor" sets the audio library's roll-off.
// A missing file leaves its sound out. Load on the load thread; the
// application updates the groups every frame.
class FarmyardSounds : public CTuningControlListener
{
public:
    // Nothing when the scene's audio output does not start.
    void Load(BaseApplication& scene);
    // Every frame: keeps the squeaks looping while the scene's sounds are on,
    // also when they were switched on before the squeaks were loaded.
    void Update(bool soundsEnabled);
    // Rooster, chickens, ducks, swans.
    std::vector<CRandomSoundGroup*> Groups() { return {&m_Rooster, &m_Chickens, &m_Ducks, &m_Swans}; }
    const std::vector<OgreBASS::CSound*>& GetSqueaks() const { return m_Squeaks; }

    CRandomSoundGroup m_Rooster;
    CRandomSoundGroup m_Chickens;
    CRandomSoundGroup m_Ducks;
    CRandomSoundGroup m_Swans;

private:
    void AddSqueaks(BaseApplication& scene);
    void AddPositions(Ogre::SceneManager* sceneManager);
    void AddSamples(BaseApplication& scene);

    std::vector<OgreBASS::CSound*> m_Squeaks;
};
}
