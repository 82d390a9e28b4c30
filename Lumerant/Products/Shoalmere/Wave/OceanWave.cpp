#include "Shoalmere/Wave/OceanWave.h"

#include <CGlobalTimer.h>
#include <TruncateToInt.h>
#include <util.h>

#include <OgreSceneNode.h>

#include <algorithm>
#include <cmath>
#include <regex>

namespace Shoalmere3D
{
namespace
{
constexpr float kWarmUpStep = 0.01f;
constexpr float kSmallestRate = 0.001f;
}

void OceanWave::AddToTuningControl(const std::string& prefix, TuningControl& tuning,
                                   Ogre::SceneManager* sceneManager)
{
    SetTuningControl(&tuning);
    AddParameterLink(prefix + "CoastMoveAmplitude", [this](float value) { m_Amplitude = value; });
    AddParameterLink(prefix + "CoastMoveSpeed", [this](float value) { m_Clock.speed = value; });
    m_Options.AddToTuningControl(prefix, tuning);
    m_Foam = std::make_unique<FoamBatches>(sceneManager, &m_Options);
}

void OceanWave::SetCoastNode(Ogre::SceneNode* node)
{
    m_CoastNode = node;
    if (node)
        m_BasePosition = node->getPosition();
}

void OceanWave::SetDummies(Ogre::SceneNode* parent, Ogre::SceneNode* reference)
{
    const std::regex dummyName = MakeTextRegex("Dummy_foam\\d\\d");
    m_Dummies = CRandomSelector<Ogre::SceneNode*>();
    for (Ogre::Node* child : parent->getChildren())
    {
        if (std::regex_match(child->getName(), dummyName))
            m_Dummies.Add(static_cast<Ogre::SceneNode*>(child));
    }
    m_ReferenceDummy = reference;
}

void OceanWave::MakeSlotsForOneFall()
{
    const int slotCount = TruncateToInt((kPi / m_Clock.speed - m_SpawnStopMargin) * m_Options.numPerSeconds);
    for (int i = 0; i < slotCount; ++i)
        AddPieceSlot();
}

float OceanWave::GetPhase()
{
    m_Clock.Advance();
    return std::fmod(m_Clock.elapsed, 2.0f * m_HoldTime + kTwoPi);
}

void OceanWave::Update()
{
    const float p = GetPhase();
    const float h = m_HoldTime;
    const WaveShape shape = ShapeAt(p, h);
    m_Phase = shape.phase;
    m_FallStarted = m_Phase != m_PreviousPhase && m_Phase == WavePhase::Falling;
    m_RiseStarted = m_Phase != m_PreviousPhase && m_Phase == WavePhase::Rising;
    m_PreviousPhase = m_Phase;

    if (m_CoastNode)
        m_CoastNode->setPosition(m_BasePosition.x, m_BasePosition.y, m_BasePosition.z + shape.offset * m_Amplitude);

    const float interval = m_Options.numPerSeconds > kSmallestRate ? 1.0f / m_Options.numPerSeconds : 1.0f;
    if (m_Phase == WavePhase::Falling)
    {
        m_Clock.Advance();
        // The fall lasts pi / speed seconds; the phase it has passed is compared without conversion.
        const float fallLeft = kPi / m_Clock.speed - (p - (h + kHalfPi));
        if (m_Clock.elapsed - m_LastSpawnTime > interval && fallLeft > m_SpawnStopMargin)
        {
            const float frameTime = CGlobalTimer::getSingleton().delta;
            Spawn(std::max(1, TruncateToInt(m_Clock.speed * frameTime / interval)));
            m_Clock.Advance();
            m_LastSpawnTime = m_Clock.elapsed;
        }
    }

    for (size_t slot : m_ActiveSlots)
        m_Foam->UpdatePiece(slot);
    const auto ended = std::stable_partition(m_ActiveSlots.begin(), m_ActiveSlots.end(),
                                             [this](size_t slot) { return m_Foam->GetPiece(slot).active; });
    m_FreeSlots.insert(m_FreeSlots.end(), ended, m_ActiveSlots.end());
    m_ActiveSlots.erase(ended, m_ActiveSlots.end());
}

void OceanWave::Spawn(int count)
{
    if (m_Dummies.m_Items.empty())
        return;
    for (int i = 0; i < count; ++i)
    {
        if (m_FreeSlots.empty())
            AddPieceSlot();
        const size_t slot = m_FreeSlots.back();
        m_FreeSlots.pop_back();
        m_ActiveSlots.push_back(slot);
        Ogre::SceneNode* dummy = m_Dummies.m_Items[static_cast<size_t>(m_Dummies.NextIndex())];
        m_Foam->SpawnPiece(slot, dummy, m_ReferenceDummy ? m_ReferenceDummy : dummy);
    }
}

void OceanWave::AdvanceWarmUp()
{
    m_Clock.Advance();
    m_Clock.elapsed += kWarmUpStep;
    for (size_t slot : m_ActiveSlots)
        m_Foam->AdvancePiece(slot, kWarmUpStep);
}

void OceanWave::AddPieceSlot()
{
    m_FreeSlots.push_back(m_Foam->AddSlot());
}
}
