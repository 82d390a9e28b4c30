#pragma once

#include "Common/Random/CRandomSelector.h"

#include <LocalClock.h>

#include <vector>

namespace Ogre
{
class Camera;
}

namespace Lotavane3D
{
// Chooses the pond camera to show: after every period of the engine clock
// the camera chosen in advance takes over and another one is chosen among
// the least shown, never the one just chosen while another exists.
class CPondCameraSelector
{
public:
    explicit CPondCameraSelector(const std::vector<Ogre::Camera*>& cameras);

    // Advances the timer; past the period the next camera becomes current.
    void Update(float period);

    int CurrentIndex() const { return m_Current; }
    int NextIndex() const { return m_Next; }
    const std::vector<Ogre::Camera*>& Cameras() const { return m_Cameras; }
    const std::vector<int>& UseCounts() const { return m_Indices.m_UseCounts; }

private:
    // A counted pick; 0 when there is nothing to pick.
    int Pick();

    LocalClock m_Timer;
    CRandomSelector<int> m_Indices;
    int m_Current = 0;
    int m_Next = 0;
    std::vector<Ogre::Camera*> m_Cameras;
};
}
