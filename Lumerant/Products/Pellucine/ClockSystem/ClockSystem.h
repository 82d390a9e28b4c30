#pragma once

#include "Pellucine/ClockSystem/ClockBlock.h"

#include <CRandomSelector.h>
#include <CTuningControlListener.h>
#include <LocalClock.h>

#include <array>
#include <atomic>
#include <string>

namespace Pellucine3D
{
// The desk's three positions (hour, minute, second), each showing one of
// its candidate blocks. After the interval of idle time the blocks switch
// faces: all three to one face (mode 0) or one position at a time to a face
// the other two do not show (mode 1).
class ClockSystem : public CTuningControlListener
{
public:
    enum Position
    {
        Hour,
        Minute,
        Second,
    };

    ClockSystem();

    // Links the values under the prefix (".HighPoint", ".Oscillation.Mass", ...).
    void AddToTuningControl(const std::string& prefix, TuningControl& tuning);
    // Once a frame.
    void Update();
    // Puts a candidate on every position at once (mode 0: one face for all).
    void InitialShuffle();
    // The hold of the system and of every block (no switching while set);
    // the host sets it without the frame mutex.
    void SetHold(bool hold);
    // Counts the idle time before the next switch from now (a face was added).
    void RestartIdleClock() { m_IdleClock.Restart(); }

    std::array<ClockBlock, 3>& Blocks() { return m_Blocks; }
    NodeExtents& Extents() { return m_Extents; }

    // Idle seconds before a switch; the host sets it.
    float m_Interval = 0.0f;
    int m_Mode = 0;
    MoveCallback m_MoveCallback;

private:
    LocalClock m_IdleClock;
    CRandomSelector<int> m_UnitSelector;
    NodeExtents m_Extents;
    std::array<ClockBlock, 3> m_Blocks;
    bool m_FirstUpdate = true;
    std::atomic<bool> m_Hold{false};
};
}
