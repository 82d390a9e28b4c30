#pragma once

#include <OgreVector.h>

class CUnit;

// A meeting of two units that the unit manager's collision pass predicted and
// now settles; A comes before B in the manager's order.
struct SimpleCollision
{
    enum State : int
    {
        New = 0,
        Waiting = 1,
        Stopped = 2,
    };

    CUnit* A = nullptr;
    CUnit* B = nullptr;
    Ogre::Vector3 MeetingPoint = Ogre::Vector3::ZERO;
    State CollisionState = New;
    // Clock time of the pass when the meeting was settled, and how long it lasts.
    float StartTime = 0.0f;
    float Duration = 0.0f;
};
