#pragma once

#include <atomic>

class BaseApplication;
class CBASSSoundManager;

namespace OgreBASS
{
class CSound;
}

namespace Pellucine3D
{
class CFlipClockPanels;
class ClockSystem;

// The desk's three sounds: the looping music, the looping mechanical sound
// while blocks slide (as loud as the fastest block moves) and the flap of
// the flip cards. The host switches them through the enabled flags and
// volumes; the scene calls Update once a frame, with the listener at the
// camera. Without a sound manager every call does nothing.
class PellucineSounds
{
public:
    // The sound-effect volume factor, and the music's.
    static constexpr float kEffectsVolumeFactor = 0.8f;
    static constexpr float kMusicVolumeFactor = 0.8f;

    explicit PellucineSounds(BaseApplication& app);

    // Loads the sounds of a running sound manager and hooks the mechanical
    // sound to the blocks' moves and the flap to the cards; false without one.
    bool Init(ClockSystem& clockSystem, CFlipClockPanels& flipPanels);
    // Once a frame: the music's first start, the two effect volumes and the listener.
    void Update(ClockSystem& clockSystem);
    // The music's volume (0..1), times its factor.
    void SetMusicVolume(float volume);

    // A block starts (true) or ends (false) a move; answers whether the
    // mechanical sound was started or paused.
    bool OnBlockMoving(bool moving);
    void OnFlip();

    OgreBASS::CSound* m_Music = nullptr;
    OgreBASS::CSound* m_MovingSound = nullptr;
    OgreBASS::CSound* m_FlipSound = nullptr;
    // Blocks moving now, as the moves report.
    int m_MovingCount = 0;
    // The host's sound channels switch these on the render thread, between
    // two frames.
    std::atomic<bool> m_MusicEnabled{true};
    std::atomic<bool> m_MovingEnabled{true};
    std::atomic<bool> m_FlipEnabled{true};
    bool m_MusicStartPending = true;

private:
    BaseApplication& m_App;
};
}
