#pragma once

#include <OgrePrerequisites.h>
#include <OgreSingleton.h>

// The engine clock that all animation reads: a running total and a per-frame
// delta in seconds of engine time, scaled by a speed factor. One instance,
// created by the scene application's init.
class CGlobalTimer : public Ogre::Singleton<CGlobalTimer>
{
public:
    explicit CGlobalTimer(Ogre::Timer* engineTimer);

    // Advances the clock by the engine timer's progress since the last update.
    void Update();
    // Jumps the clock to t with a zero delta; returns the timer reading now.
    float SetTime(double t);

    // Seconds of engine time since creation. Kept in double precision so that a
    // wallpaper running for weeks still advances by each frame's delta.
    double total = 0.0;
    float delta = 0.0f;
    // The engine timer's reading in seconds at the last update.
    float last = 0.0f;
    float speed = 1.0f;
    // Above 0: every Update advances by exactly this many seconds (before the
    // speed factor) instead of reading the timer, so that a run repeats.
    float fixedStep = 0.0f;
    Ogre::Timer* timer;

private:
    float Reading() const;
};
