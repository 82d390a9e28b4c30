#pragma once

#include <LocalClock.h>

#include <OgreColourValue.h>
#include <OgrePrerequisites.h>
#include <OgreVector.h>

namespace Pellucine3D
{
// The elasticity, mass and acceleration of the blocks' overshoot, shared
// by every clock system of the program (1 each at start).
struct Oscillation
{
    float elasticity = 1.0f;
    float mass = 1.0f;
    float acceleration = 1.0f;
};
Oscillation& SharedOscillation();

// One move of a block along a straight line: eased in over 1 / speed
// seconds, then (for an arrival) a damped swing of at most 5% of the travel
// around the end; the light inside the block fades in or out with it.
class BlockMotion
{
public:
    enum LightMode
    {
        LightUnchanged,
        LightFadeIn,
        LightFadeOut,
    };

    // Where the move stands at elapsed seconds: 0 at the start, 1 at the end.
    static float Weight(float elapsed, float speed, bool overshoot, const Oscillation& oscillation);

    // Starts the move now, on the engine clock.
    void Start();
    // Once a frame while the block is busy: moves the node, fades the light
    // and ends the move after three frames within 0.001 of the end.
    void Update();
    // Ends the move where it stands, the light back at its colour (a light
    // left faded would pass its faded colour on as the full one to the next move).
    void Stop();

    Ogre::SceneNode* m_Node = nullptr;
    Ogre::Vector3 m_From = Ogre::Vector3::ZERO;
    Ogre::Vector3 m_To = Ogre::Vector3::ZERO;
    LocalClock m_Clock;
    float m_Speed = 1.0f;
    bool m_Active = false;
    int m_SettleCount = 0;
    bool m_Overshoot = false;
    Ogre::ColourValue m_LightColour = Ogre::ColourValue::White;
    Ogre::Light* m_Light = nullptr;
    LightMode m_LightMode = LightUnchanged;
    // The light's share of its colour now; the desk's sounds read it.
    float m_MotionFactor = 1.0f;
};
}
