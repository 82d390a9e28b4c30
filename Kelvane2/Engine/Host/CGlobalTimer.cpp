#include "CGlobalTimer.h"

#include <OgreRoot.h>
#include <OgreTimer.h>

template <>
CGlobalTimer* Ogre::Singleton<CGlobalTimer>::msSingleton = nullptr;

namespace
{
// The engine timer restarts after an hour so that its float reading keeps its precision.
const float kTimerRestartSeconds = 3600.0f;
}

CGlobalTimer::CGlobalTimer(Ogre::Timer* engineTimer)
    : timer(engineTimer)
{
    last = Reading();
}

float CGlobalTimer::Reading() const
{
    return static_cast<float>(timer->getMilliseconds()) * 0.001f;
}

void CGlobalTimer::Update()
{
    if (fixedStep > 0.0f)
    {
        delta = fixedStep * speed;
        total += delta;
        return;
    }
    const float now = Reading();
    delta = (now - last) * speed;
    total += delta;
    last = now;
    if (now > kTimerRestartSeconds)
    {
        last = 0.0f;
        timer->reset();
        if (Ogre::Root* root = Ogre::Root::getSingletonPtr())
            root->clearEventTimes();
    }
}

float CGlobalTimer::SetTime(double t)
{
    total = t;
    delta = 0.0f;
    last = Reading();
    return last;
}
