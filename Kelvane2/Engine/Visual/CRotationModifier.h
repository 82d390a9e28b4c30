#pragma once

#include <LocalClock.h>
#include <ObjectModifier.h>

// Turns a node at a constant speed about one axis, away from its initial
// orientation (rotating skyboxes). Each modifier starts at its own random
// angle. The owning object calls Modify once per frame.
class CRotationModifier : public ObjectModifier
{
public:
    enum Axis : int
    {
        AxisX = 0,
        AxisY = 1,
        AxisZ = 2, // any other value turns about X
    };
    enum Space : int
    {
        Local = 0,
        World = 1,
        Parent = 2, // any other value keeps the initial orientation
    };

    CRotationModifier();

    void Modify(Ogre::Node* node) override;

    // m_Clock.speed is the speed in radians per second of engine time.
    LocalClock m_Clock;
    // The last angle applied, in (-2 pi, 2 pi).
    float m_Angle = 0.0f;
    int m_Axis = AxisZ;
    int m_Space = World;
    // Freezes the node; on resuming the angle catches up with the time that passed.
    bool m_Paused = false;
};
