#include "Pellucine/ClockSystem/ClockSystem.h"

#include <Rand15.h>

namespace Pellucine3D
{
namespace
{
// ".Pause" above this stops the idle clock in practice.
const float kPaused = 0.01f;
const float kPausedTimeScale = 1e-7f;
}

ClockSystem::ClockSystem()
    : m_Blocks{{ClockBlock(m_Extents), ClockBlock(m_Extents), ClockBlock(m_Extents)}}
{
    for (int unit : {Hour, Minute, Second})
        m_UnitSelector.Add(unit);
    m_Blocks[Hour].SetOthers(&m_Blocks[Minute], &m_Blocks[Second]);
    m_Blocks[Minute].SetOthers(&m_Blocks[Hour], &m_Blocks[Second]);
    m_Blocks[Second].SetOthers(&m_Blocks[Hour], &m_Blocks[Minute]);
}

void ClockSystem::AddToTuningControl(const std::string& prefix, TuningControl& tuning)
{
    SetTuningControl(&tuning);
    const auto forBlocks = [this](auto apply) {
        for (ClockBlock& block : m_Blocks)
            apply(block);
    };
    AddParameterLink(prefix + ".HighPoint", [forBlocks](float value) {
        forBlocks([value](ClockBlock& block) { block.m_HighPoint = value; });
    });
    AddParameterLink(prefix + ".LowPoint", [forBlocks](float value) {
        forBlocks([value](ClockBlock& block) { block.m_LowPoint = value; });
    });
    AddParameterLink(prefix + ".BlockRange", [forBlocks](float value) {
        forBlocks([value](ClockBlock& block) { block.m_BlockRange = value; });
    });
    GetParameter(prefix + ".Oscillation.MoveSpeedFrom", 0.9f);
    GetParameter(prefix + ".Oscillation.MoveSpeedTo", 1.0f);
    AddParameterLink(prefix + ".Oscillation.MoveSpeedFrom", prefix + ".Oscillation.MoveSpeedTo",
                     [forBlocks](float from, float to) {
                         forBlocks([from, to](ClockBlock& block) {
                             block.m_MoveSpeedFrom = from;
                             block.m_MoveSpeedTo = to;
                         });
                     });
    AddParameterLink(prefix + ".Oscillation.Elasticity", prefix + ".Oscillation.Mass",
                     prefix + ".Oscillation.Acceleration", [](float elasticity, float mass, float acceleration) {
                         SharedOscillation() = {elasticity, mass, acceleration};
                     });
    AddParameterLink(prefix + ".Pause",
                     [this](float pause) { m_IdleClock.speed = pause > kPaused ? kPausedTimeScale : 1.0f; });
    AddParameterLink(prefix + ".Original", [forBlocks](float value) {
        forBlocks([value](ClockBlock& block) { block.m_RestZ = value; });
    });
}

void ClockSystem::SetHold(bool hold)
{
    m_Hold = hold;
    for (ClockBlock& block : m_Blocks)
        block.m_Hold = hold;
}

void ClockSystem::InitialShuffle()
{
    m_FirstUpdate = false;
    const bool direction = Rand15() & 1;
    int target = -1;
    if (m_Mode == 0)
    {
        ClockBlock& first = m_Blocks[static_cast<size_t>(Rand15() % 3)];
        first.RequestSwitch(direction, -1);
        target = first.m_TargetIndex;
    }
    for (ClockBlock& block : m_Blocks)
        block.RequestSwitch(direction, target);
}

void ClockSystem::Update()
{
    if (m_FirstUpdate)
        InitialShuffle();
    bool busy = false;
    for (const ClockBlock& block : m_Blocks)
        busy = busy || block.IsBusy();
    m_IdleClock.Advance();
    if (busy)
    {
        m_IdleClock.elapsed = 0.0f;
    }
    else if (m_IdleClock.elapsed > m_Interval && !m_Hold)
    {
        if (m_Mode == 1)
        {
            const int position = m_UnitSelector.NextIndex();
            m_Blocks[static_cast<size_t>(position)].RequestSwitch(Rand15() & 1, -1);
        }
        else
        {
            m_Blocks[Hour].RequestSwitch(Rand15() & 1, -1);
            m_Blocks[Minute].RequestSwitch(m_Blocks[Hour].m_Direction, m_Blocks[Hour].m_TargetIndex);
            m_Blocks[Second].RequestSwitch(m_Blocks[Hour].m_Direction, m_Blocks[Hour].m_TargetIndex);
        }
    }
    for (ClockBlock& block : m_Blocks)
        block.Update();
}
}
