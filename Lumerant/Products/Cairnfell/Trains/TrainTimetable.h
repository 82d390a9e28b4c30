#pragma once

#include "Cairnfell/Trains/TrainRecord.h"

#include "Common/Random/CRandomSelector.h"

#include <CTuningControlListener.h>
#include <LocalClock.h>

#include <OgrePrerequisites.h>

namespace OgreBASS
{
class CSound;
}

namespace Cairnfell3D
{
// The trains that cross the valley: every "Train_<n>_01" node makes a train
// of the nodes "Train_<n>_[0-9]+", with a smoke for each
// "Dummy_train_smoke_<n>_<m>" below its first node (tuned as
// "Train.Smoke<m>"). The first train leaves "Train.InitialTimeoutMin" to
// "...Max" seconds after set-up (30 to 60); each run is followed by a wait of
// its own length (at "Train.AnimSpeed") plus "Train.TimeoutMin" to "...Max"
// seconds. Two or more trains take turns, the least used first. The train
// sound swells as the last train comes nearer. Load thread (Create), then
// render thread.
class TrainTimetable : public CTuningControlListener
{
public:
    void Create(Ogre::SceneManager* sceneManager, TuningControl* tuning);
    // Advances the wait and starts the next train when it is over; then
    // ranges the sound by the last train's distance. Nothing without trains.
    void Update(OgreBASS::CSound* sound);

    const CRandomSelector<TrainRecord>& GetTrains() const { return m_Trains; }
    const TrainRecord* GetCurrentTrain() const { return m_Current; }
    // Seconds until the next train leaves are -GetTimer().
    float GetTimer() const { return m_Clock.elapsed; }

private:
    void AddTrain(Ogre::SceneManager* sceneManager, TuningControl* tuning, const std::string& name,
                  const std::string& number);
    void Start();
    // A random wait of from to to seconds, as the negative timer reading.
    static float Wait(float from, float to);
    void RangeSound(OgreBASS::CSound& sound) const;

    CRandomSelector<TrainRecord> m_Trains;
    TrainRecord* m_Current = nullptr;
    LocalClock m_Clock;
    bool m_StillSpeedLogged = false;
};
}
