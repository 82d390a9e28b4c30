#include "Orbelline/StarrySky/AnimatedScalePair.h"

#include <CGlobalTimer.h>

namespace Orbelline3D
{
AnimatedScalePair::AnimatedScalePair()
{
    if (CGlobalTimer::getSingletonPtr())
        TakeTime();
}

void AnimatedScalePair::TakeTime()
{
    lastTime = static_cast<float>(CGlobalTimer::getSingleton().total);
    lastTimeValid = true;
}

void AnimatedScalePair::Retarget(const Pair& newTarget, bool animated)
{
    target = newTarget;
    if (!animated)
        current = target;
    start = current;
    if (CGlobalTimer::getSingletonPtr())
        TakeTime();
    progress = 0.0f;
}

void AnimatedScalePair::Step()
{
    if (!CGlobalTimer::getSingletonPtr())
        return;
    if (!lastTimeValid)
        TakeTime();
    const float now = static_cast<float>(CGlobalTimer::getSingleton().total);
    const float elapsed = now - lastTime;
    lastTime = now;
    progress += elapsed * speed;
    if (progress >= 1.0f)
    {
        current = target;
        return;
    }
    current.planets = target.planets * progress + start.planets * (1.0f - progress);
    current.moon = target.moon * progress + start.moon * (1.0f - progress);
}
}
