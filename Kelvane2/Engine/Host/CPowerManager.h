#pragma once

#include "CPowerManagerObject.h"

#include <CTuningControlListener.h>

#include <OgreSingleton.h>

#include <vector>

// The globe scenes' power policy: the objects that may animate the picture
// (participants), the scene clock's time factor and whether the scene is
// active. One per process, made by the first globe scene and kept after it;
// a scene appends its participants and takes each out before deleting it,
// and leaves the tuning tree it gave to Init before that tree goes.
class CPowerManager : public Ogre::Singleton<CPowerManager>, public CTuningControlListener
{
public:
    // The engine's singleton assertion when an instance exists.
    CPowerManager();

    // Links "PowerManager.WaitTime" and "PowerManager.DecelerationSpeed" on
    // the tree (the links of an earlier tree are dropped).
    void Init(TuningControl* tuning);
    // Drops the links when they are on this tree.
    void Leave(TuningControl* tuning);

    // Appends the object unless it takes part already.
    void AddParticipant(CPowerManagerObject* object);
    // Takes the object out; nothing when it does not take part.
    void RemoveParticipant(CPowerManagerObject* object);
    const std::vector<CPowerManagerObject*>& GetParticipants() const { return m_Participants; }
    // Whether any participant changes the picture now.
    bool IsAnyAnimating() const;

    // Counts idle time from now: the reference becomes the engine clock's
    // time and the idle time 0; the scene is active at full speed again.
    void RestartIdleClock();
    // Once a frame, after the scene has written cameraMoving: the idle clock
    // restarts while a participant animates, else it counts the time since
    // its reference. Past waitTime the scene is inactive and the time factor
    // falls by decelerationSpeed a second of engine time, down to 0.
    void Update();

    // Seconds without input before the scene slows down.
    float waitTime = 300.0f;
    // How fast the time factor falls once the wait is over.
    float decelerationSpeed = 0.2f;
    // The scene clock's speed, 1 while active.
    float timeFactor = 1.0f;
    // False pauses the planes and the ships.
    bool active = true;
    // Written by the scene every frame.
    bool cameraMoving = false;
    // The idle clock: the engine time it counts from and the seconds since.
    double idleReference = 0.0;
    float idleTime = 0.0f;

private:
    std::vector<CPowerManagerObject*> m_Participants;
    // Clear while no engine clock gave the reference yet.
    bool m_HasIdleReference = false;
};
