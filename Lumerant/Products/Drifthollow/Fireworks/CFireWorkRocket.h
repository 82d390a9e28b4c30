#pragma once

#include <CSpline.h>

#include <OgrePrerequisites.h>
#include <OgreVector.h>

class CFireWorkTrail;
namespace OgreBASS
{
class CSound;
}

// One rocket of a firework: launched from a start towards a target, it flies
// a curve lifted above the straight line, speeding from its start speed to its
// end speed, turns its model along the way and leaves smoke in the trail.
// Idle -> flying -> arrived -> (the firework explodes it) idle. Render thread.
class CFireWorkRocket
{
public:
    static constexpr int kPathSamples = 10;

    CFireWorkRocket(Ogre::Entity* model, CFireWorkTrail* smoke, int smokeRate);

    // Idle, not flying, not arrived, no path, the model hidden.
    void Rest();
    // Starts the flight; a sound is placed at the start and played.
    void Launch(const Ogre::Vector3& start, const Ogre::Vector3& target, float startSpeed, float endSpeed,
                OgreBASS::CSound* launchSound);
    // Moves step seconds along the path; arrives at its end.
    void Update(float step);
    // The length of the path; 0 without one.
    float PathLength() const;
    bool InTheAir() const { return !arrived && !idle; }

    CSpline path{kPathSamples};
    float speed = 0.0f;
    float startSpeed = 0.0f;
    float endSpeed = 0.0f;
    float travelled = 0.0f;
    Ogre::Entity* entity = nullptr;
    bool arrived = false;
    Ogre::Vector3 target = Ogre::Vector3::ZERO;
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    bool flying = false;
    bool idle = true;
    CFireWorkTrail* trail = nullptr;
    int trailRate = 0;
    OgreBASS::CSound* sound = nullptr;
};
