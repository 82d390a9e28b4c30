#pragma once

#include "Shoalmere/Wave/FoamBatches.h"
#include "Shoalmere/Wave/OceanWaveOptions.h"
#include "Shoalmere/Wave/WaveShape.h"

#include <CRandomSelector.h>
#include <CTuningControlListener.h>
#include <LocalClock.h>

#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <memory>
#include <string>
#include <vector>

namespace Shoalmere3D
{
// One wave cycle of the beach: a phase that grows with the wave's own clock
// (engine seconds times "CoastMoveSpeed") through a quarter rise, a hold at
// the top, a fall, a hold at the bottom and a rise back (WaveShape). It moves
// its coast node up and down by "CoastMoveAmplitude" and, while it falls,
// spawns foam pieces at its dummy nodes, drawn by its FoamBatches. Its phase
// and the flags of the update in which it started falling or rising drive
// the foam layer, the water, the caustics and the wave sounds. Set up on the
// load thread, updated once per frame on the render thread.
class OceanWave : public CTuningControlListener
{
public:
    static constexpr size_t kPiecesPerBatch = FoamBatches::kPiecesPerBatch;

    // Links prefix + "CoastMoveAmplitude" and "CoastMoveSpeed" and the
    // options, and makes the foam batches in the scene manager.
    void AddToTuningControl(const std::string& prefix, TuningControl& tuning, Ogre::SceneManager* sceneManager);
    // The node the wave moves (its position now is the base) or null.
    void SetCoastNode(Ogre::SceneNode* node);
    // The spawn points: the direct children of parent named "Dummy_foam"
    // and two digits, in child order; the reference node scales pieces by
    // their spawn point's distance from it.
    void SetDummies(Ogre::SceneNode* parent, Ogre::SceneNode* reference);
    // Makes as many slots as the wave spawns in one fall (none below 1).
    void MakeSlotsForOneFall();

    // Per frame: the phase, the coast node, the spawning and the pieces.
    void Update();
    // Advances the clock; the phase in [0, 2 holdTime + 2 pi).
    float GetPhase();
    // A warm-up step: 0.01 s more for the wave and its live pieces, unscaled.
    void AdvanceWarmUp();
    void AddPieceSlot();

    FoamBatches& Foam() { return *m_Foam; }
    const FoamBatches& Foam() const { return *m_Foam; }
    const OceanWaveOptions& Options() const { return m_Options; }
    WavePhase Phase() const { return m_Phase; }
    // UpdateWaterMotion's reading of the phase.
    void SetPhase(WavePhase phase) { m_Phase = phase; }
    bool FallStarted() const { return m_FallStarted; }
    bool RiseStarted() const { return m_RiseStarted; }
    float HoldTime() const { return m_HoldTime; }
    float Time() const { return m_Clock.elapsed; }
    const Ogre::Vector3& GetBasePosition() const { return m_BasePosition; }
    float Speed() const { return m_Clock.speed; }
    const std::vector<size_t>& FreeSlots() const { return m_FreeSlots; }
    const std::vector<size_t>& ActiveSlots() const { return m_ActiveSlots; }
    const CRandomSelector<Ogre::SceneNode*>& Dummies() const { return m_Dummies; }

private:
    // Spawns n pieces, taking the slot freed last and the least-used dummy.
    void Spawn(int count);

    LocalClock m_Clock;
    float m_LastSpawnTime = 0.0f;
    Ogre::SceneNode* m_CoastNode = nullptr;
    Ogre::Vector3 m_BasePosition = Ogre::Vector3::ZERO;
    float m_Amplitude = 0.0f;
    float m_HoldTime = 1.0f;
    // No pieces spawn in the last seconds of a fall.
    float m_SpawnStopMargin = 2.0f;
    CRandomSelector<Ogre::SceneNode*> m_Dummies;
    Ogre::SceneNode* m_ReferenceDummy = nullptr;
    std::vector<size_t> m_FreeSlots;
    std::vector<size_t> m_ActiveSlots;
    OceanWaveOptions m_Options;
    std::unique_ptr<FoamBatches> m_Foam;
    WavePhase m_Phase = WavePhase::Holding;
    WavePhase m_PreviousPhase = WavePhase::Holding;
    bool m_FallStarted = false;
    bool m_RiseStarted = false;
};
}
