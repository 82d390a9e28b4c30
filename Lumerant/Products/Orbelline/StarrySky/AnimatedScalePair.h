#pragma once

namespace Orbelline3D
{
// Two eased scale factors, the planets' and the moon's, that move together
// from where they stand to new targets over 1 / speed seconds of the global
// timer; a plain retarget jumps.
struct AnimatedScalePair
{
    struct Pair
    {
        float planets = 1.0f;
        float moon = 1.0f;
    };

    AnimatedScalePair();

    // New targets; animated ones are reached by Step, others at once.
    void Retarget(const Pair& target, bool animated);
    // Advances by the global timer's time since the last step.
    void Step();

    Pair current;
    Pair target;
    Pair start;
    float lastTime = 0.0f;
    float progress = 1.0f;
    float speed = 1.0f;
    bool lastTimeValid = false;

private:
    void TakeTime();
};
}
