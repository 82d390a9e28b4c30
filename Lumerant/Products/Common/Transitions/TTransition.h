#pragma once

#include <OgreVector.h>

#include <algorithm>
#include <cmath>

// A value eased from start to target over duration seconds with a cosine
// curve: slow at both ends, half way at half the time, exactly the target at
// the end. The owner asks for a new end by setting `to` and calling Restart
// (or MoveTo), and advances it with Update once a frame. The fields are the
// owner's to read and set; Value is float or Ogre::Vector3, compared whole
// (a vector differs when one component does).
template <typename Value>
struct TTransition
{
    explicit TTransition(const Value& rest, float seconds = 1.0f)
        : from(rest)
        , to(rest)
        , duration(seconds)
        , current(rest)
        , start(rest)
        , target(rest)
        , elapsed(seconds)
    {
    }

    // Heads for `to` from where the value is now, unless it is there already
    // or heading there.
    void Restart()
    {
        if (to != current && to != target)
        {
            start = current;
            target = to;
            elapsed = 0.0f;
        }
    }

    // Restart towards value.
    void MoveTo(const Value& value)
    {
        to = value;
        Restart();
    }

    // Puts the transition at rest at value; later moves take seconds.
    void Jump(const Value& value, float seconds)
    {
        from = to = current = start = target = value;
        duration = elapsed = seconds;
    }

    // Advances by dt seconds.
    void Update(float dt)
    {
        if (current == target)
            return;
        elapsed = std::min(elapsed + dt, duration);
        if (elapsed == duration)
        {
            current = target;
            return;
        }
        const float eased = (std::cos((1.0f - elapsed / duration) * -3.1415927f) + 1.0f) * 0.5f;
        current = start + (target - start) * eased;
    }

    Value from;
    Value to;
    float duration;
    Value current;
    Value start;
    Value target;
    float elapsed;
};

struct TFloatTransition : TTransition<float>
{
    TFloatTransition()
        : TTransition(0.0f)
    {
    }
};

struct TVector3Transition : TTransition<Ogre::Vector3>
{
    TVector3Transition()
        : TTransition(Ogre::Vector3::ZERO)
    {
    }
};
