#pragma once

#include <atomic>

class BaseApplication;

namespace OgreBASS
{
class CSound;
}

namespace Tickerand3D
{
// The pendulum ("Dummy01_anim") and the two centre wheels
// ("Wheel_center_g01_anim", "Wheel_center_g02_anim"): node animations of
// the scene file that loop once every 7 seconds through the application's
// animation map, and the tick ("Pendulum"), which starts where the pendulum
// stands within its second. Set up on the load thread, synced on the render
// thread; the host's Ticking channel turns the tick on and off from the GUI
// or the render thread.
class PendulumSwing
{
public:
    // Seconds of one swing cycle of every animation, whatever its length.
    static constexpr float kCycleSeconds = 7.0f;

    // Where an animation at that time position stands within its current
    // second of the cycle: 0 to 1.
    static float PlaceInSecond(float timePosition, float length);

    explicit PendulumSwing(BaseApplication& app);

    // The three animations run, looped (an engine exception when the scene
    // file lacks one).
    void Start();
    // Every frame: while ticking, a tick that is not playing starts at the
    // pendulum's place in its second, unless that is past 90% of the sound.
    void SyncTick();
    // The Ticking channel's volume: the tick's volume; silence stops it.
    void SetTickingVolume(float volume);
    // Once the scene has made its sounds: the tick takes the volume the
    // channel set while the scene was still loading.
    void ApplyTickingVolume();

    bool IsTicking() const { return m_tickingEnabled; }

private:
    OgreBASS::CSound* Tick() const;

    BaseApplication& m_App;
    std::atomic<bool> m_tickingEnabled{true};
    // The channel's last volume; below 0 until it sets one.
    std::atomic<float> m_tickingVolume{-1.0f};
};
}
