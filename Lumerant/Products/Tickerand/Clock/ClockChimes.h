#pragma once

#include <atomic>
#include <ctime>

class BaseApplication;

namespace OgreBASS
{
class CSound;
}

namespace Tickerand3D
{
// The clock's chimes: at every full hour the melody ("Music") and then,
// one after another, a bell stroke ("Stroke") for each hour of the twelve;
// one stroke at half past. Played on the render thread; the host's Chimes
// channel turns them on and off and sets their volume from the GUI or the
// render thread.
class ClockChimes
{
public:
    // One stroke off the count when one is left: true then. The Chimes
    // channel may drop the count to 0 between a frame's look at it and its
    // decrease; the count never falls below 0, where it would strike on
    // without end once the chimes are back on.
    static bool TakeStroke(std::atomic<int>& strokesLeft);

    explicit ClockChimes(BaseApplication& app);

    // Every frame, with the local time of this frame and of the previous one.
    void Update(const std::tm& localTime, const std::tm& previousLocalTime);
    // Off stops the melody and the stroke that sound and drops the strokes left.
    void SetEnabled(bool enabled);
    void SetVolume(float volume);
    // Once the scene has made its sounds: melody and stroke take the volume
    // the channel set while the scene was still loading.
    void ApplyVolume();

    bool IsEnabled() const { return m_chimesEnabled; }
    int StrokesLeft() const { return m_strokesLeft; }

private:
    OgreBASS::CSound* Sound(const char* name) const;

    BaseApplication& m_App;
    std::atomic<bool> m_chimesEnabled{true};
    std::atomic<int> m_strokesLeft{0};
    // The channel's last volume; below 0 until it sets one.
    std::atomic<float> m_volume{-1.0f};
};
}
