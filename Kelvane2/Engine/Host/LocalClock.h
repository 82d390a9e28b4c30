#pragma once

// A clock that an object embeds to keep its own time on top of the engine
// clock (CGlobalTimer), running at its own speed.
struct LocalClock
{
    LocalClock();

    // Adds the engine time since the last advance, times speed, to elapsed.
    void Advance();
    // Starts again at 0 from the engine clock's current total.
    void Restart();

    double lastGlobal = 0.0;
    float elapsed = 0.0f;
    float speed = 1.0f;
    bool sampled = false;
};
