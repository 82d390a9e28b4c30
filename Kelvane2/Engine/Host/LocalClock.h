#pragma once

// A clock that an object embeds to keep its own time on top of the engine
// clock (CGlobalTimer), running at its own speed. It can be paused (its speed
// set aside) and restarted at any reading. Made before the engine clock
// exists, it starts counting at its first Advance once the engine clock does.
struct LocalClock
{
    LocalClock();

    // Adds the engine time since the last advance, times speed, to elapsed.
    void Advance();
    // Starts again at value (seconds) from the engine clock's current total.
    void Restart(float value = 0.0f);
    // The same, running at newSpeed from now on.
    void Restart(float value, float newSpeed);
    // Stops the clock: the speed is set aside and becomes 0. Pausing again
    // does nothing, unless the owner gave the paused clock a new speed: that
    // one is set aside then.
    void Pause();
    // Runs on at the speed set aside, counting from now: the time while paused
    // is skipped. Does nothing unless paused.
    void Resume();

    double lastGlobal = 0.0;
    float elapsed = 0.0f;
    float speed = 1.0f;
    float savedSpeed = 1.0f;
    bool sampled = false;
    bool paused = false;

private:
    // Takes the engine clock's total as the last reading; without the engine
    // clock the next Advance takes it.
    void Resample();
};
